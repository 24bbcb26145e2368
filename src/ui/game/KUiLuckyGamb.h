// The lucky wheel: 22 prize cells, a highlight that runs over them until it stops on the cell that the server chose,
// and a prize to take. Each spin costs one spin item of the kind the server names. The animation counts heartbeats:
// it speeds down in phases and, when spinning all, repeats prize, wait and spin by itself. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class KUiLuckyGamb : public KGameWindow<KUiLuckyGamb, KWndMovingImage> {
public:
    static constexpr int kCells = 22;

    KUiLuckyGamb();

    static KUiLuckyGamb* OpenWindow();
    /// Gives back every display item and destroys the window.
    static void CloseWindow();

    void Show() override;
    void Breathe() override;
    void ItemArrive(const VDataItem* pData);
    void ResultArrive(const VDataItemRs* pResult);

    KWndLabeledButton m_OkBtn, m_OkAllBtn, m_AwardBtn;
    KWndButton m_CancelBtn;
    KWndImage m_AwardBG;
    KWndObjectBox m_AwardResult;
    std::array<KWndObjectBox, kCells> m_Box;
    KWndText128 m_InfoText;
    KWndText m_UseText;
    KWndImage m_Slider;
    KWndLabeledButton m_TimesBonusBtn;

    std::array<int, kCells> m_ItemIdx{};
    short m_CurPos = 0;
    uint8_t m_bEffect = 0; ///< 0 idle, 1 spinning once, 2 spinning all.
    short m_TempResult = 0;
    short m_Loop = 0;
    int m_SampleIdx = 0;
    VSampleItem m_SampleItem;
    std::string m_szSampleItem;

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnDestroy() override;
    void ReleaseItems();
    void Spin(uint8_t nEffect);
    void TakePrize();
    void PlaceSlider(int nCell);
    void StopOn(int nCell);
    void Say(std::string_view text) { m_InfoText.SetText(text); }
    void EnableSpins(bool bEnable);
};

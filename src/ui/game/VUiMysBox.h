// The mystery box: three closed chests, of which the player opens one and takes the prize; the server decides the
// prizes and says which state to show. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class VUiMysBox : public KGameWindow<VUiMysBox, KWndMovingImage> {
public:
    static constexpr int kChests = 3;

    VUiMysBox();

    static VUiMysBox* OpenWindow(const V3BoxDataItem* pData);
    /// Gives the prizes back; hides, or destroys with bDestroy.
    static void CloseWindow(bool bDestroy);
    void OnCancel() { CloseWindow(false); }
    void OnGetAward();
    void OnDeal(int i);
    void UpdateStatus(const V3BoxDataItem* pData);
    void Breathe() override;

    KWndLabeledButton m_AwardBtn;
    KWndButton m_CancelBtn;
    KWndText m_InfoText;
    std::array<KWndObjectBox, kChests> m_PriceBox;
    std::array<KWndButton, kChests> m_BtnBox;
    std::array<KWndImage, kChests> m_ImgBox;
    std::array<KWndImage, kChests> m_OpenEffect;
    std::array<int, kChests> m_nItemIdx{};
    int m_Loop = 0;
    int m_nSelCell = -1;
    int m_nUsedItem = 0;
    bool m_bShowEffect = false;
    bool m_bJustDeal = false;

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnDestroy() override;
    void ReleasePrizes();
    void MakePrizes(const V3BoxDataItem& data, bool bShow);
    void ShowChests(bool bClosed);
};

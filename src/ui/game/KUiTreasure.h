// The treasure pick: a board of 24 covered cells and six prize kinds. The player starts a draw and turns any five
// cells; the server says what each holds. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class KUiTreasure : public KGameWindow<KUiTreasure, KWndMovingImage> {
public:
    static constexpr int kKinds = 6;
    static constexpr int kCells = 24;
    static constexpr int kPicks = 5;

    KUiTreasure();

    static KUiTreasure* OpenWindow();
    static void CloseWindow();
    void OnCancel() { CloseWindow(); }

    /// Disables start and asks for the board.
    void Show() override;
    void PaintWindow() override;
    void OnPick(int nSel);
    void ItemArrive(const VDataItem* pData);
    void ResultArrive(const VDataItemRs* pResult);

    KWndLabeledButton m_OkBtn;
    KWndButton m_CancelBtn;
    KWndText m_InfoText;
    std::array<KWndObjectBox, kKinds> m_ItemKind;
    std::array<KWndImage, 15> m_MainItemImg;
    std::array<KWndImage, kCells> m_SelectItemImg;
    std::array<KWndButton, kCells> m_SelectBtn;
    std::array<KWndImage, kPicks> m_ResultItemImg;
    std::array<uint8_t, kCells> m_nHaveResult{};
    std::array<uint8_t, kPicks> m_nResult{};
    std::array<uint8_t, kKinds> m_nLight{};
    std::array<int, kKinds> m_ItemIdx{};
    int m_Step = 0;
    int m_Loop = 0;

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;
    void OnStart();
    /// Kind 1 to 6 found in a cell, as the draw's next result.
    void Turn(int nKind, int nCell);
    void ClearBoard();
    std::string KindPicture(int nKind) const;
};

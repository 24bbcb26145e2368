// The emoticon picker that the player bar's face button opens: 30 animated faces a page, the player's custom
// phrases and a button for the player's position. The chosen face goes back to the window that opened the picker as
// WND_N_DIALOG_RESULT with its parameter and a pointer to the KFaceItem. Engine thread only.
#pragma once

#include "ui/social/FaceText.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KWndRequester.h"

#include <array>

namespace host {
class Sprite;
class Widget;
} // namespace host

class KUiFaceSelector : public KGameWindow<KUiFaceSelector, KWndImage> {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 3;
    static constexpr int kCells = kColumns * kRows;

    KUiFaceSelector();

    static KUiFaceSelector* OpenWindow(KWndWindow* pCaller, uintptr_t uParam);
    static void CloseWindow(bool bDestroy);
    /// Destroys the picker and frees the face table.
    static void Clear();
    static void UpdateFollowCallerLayout();

    void Show() override;
    void Hide() override;
    void PaintWindow() override;

    void ShowPage(int nPage);
    int PageIndex() const { return m_nPageIndex; }
    int PageCount() const { return m_nPageCount; }
    /// The face in a cell, -1 for an empty one.
    int SlotFace(int nSlot) const { return m_nSlotFace[nSlot]; }
    /// The cell under a point of the grid's own space, -1 for none.
    int CellAt(host::Vec2 point) const;
    void OnFaceSlotClick(int nSlot);
    void OnSelFace();

protected:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void OnDestroy() override;

private:
    void EnsureFaceGrid();
    void LayoutFaceGrid();
    void ApplySlotFrame(int nSlot, int nFrame);
    void PumpFaceLoad(int nMax);
    void AdvanceFaceAnims();
    void ApplyPositionFromCaller();
    void EnsurePhraseList();
    void UpdateFaceTip(int nFace);
    void Report(int nFace);
    void InsertPhrase(int nRow);
    void InsertPosition();
    void OnGridTouchEnded(host::Vec2 worldPoint);

    KWndRequester m_Caller;
    KWndButton m_PrevBtn, m_NextBtn;
    KWndLabeledButton m_TextChatLabelBtn, m_Position;
    KWndMessageListBox m_ListChatBox;
    host::RefPtr<host::Node> m_pFaceGrid;
    host::RefPtr<host::Widget> m_pFaceHit;
    std::array<host::RefPtr<host::Sprite>, kCells> m_pFaceSpr;
    std::array<int, kCells> m_nSlotFace{};
    std::array<int, kCells> m_nSlotFrames{};
    std::array<int, kCells> m_nSlotCurFrame{};
    int m_nAnimTick = 0;
    int m_nLoadCursor = 0;
    int m_nFaceCellW = 55, m_nFaceCellH = 55;
    int m_nCurrIndex = -1;
    int m_nPageIndex = 0, m_nPageCount = 1;
    int m_nFaceAnchorOffX = 0, m_nFaceAnchorOffY = 0;
    bool m_bPhraseLoaded = false;
};

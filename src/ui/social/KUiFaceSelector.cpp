/*
 * Shows a pop-up grid of faces, page by page, beside the window that opened it, and sends the
 * chosen face back to that caller. OpenWindow notes the caller and Show then counts the pages,
 * fills the first one and places the window. A page is filled in portions: ShowPage starts it and
 * PaintWindow continues it and runs the animations. Cells hold indices into the shared face list,
 * checked again at each use. The picker can also put a custom phrase or the player's position into
 * the player bar.
 */
#include "ui/social/KUiFaceSelector.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "graphics/image/Kgetinidata.h"
#include "host/scene/Sprite.h"
#include "host/widget/Widget.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiChatPhrase.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/WndMessage.h"
#include "widgets/window/WndStation.h"

#include <algorithm>

namespace {

// ShowPage fills up to 6 cells at once and each paint up to 4 more: 6, then 10, then 14. This
// spreads the fetching of pictures over several paints.
constexpr int kFirstLoad = 6;
constexpr int kLoadPerPaint = 4;
constexpr int kDefaultCell = 55;
// Both values are above the 1 with which the face grid is attached, and the phrase list has the
// highest.
constexpr int kDrawOrderButtons = 2;
constexpr int kDrawOrderPhrases = 10;

} // namespace

KUiFaceSelector::KUiFaceSelector() : KGameWindow({.file = "UiFace.ini", .layer = WL_TOPMOST})
{
    // -1 marks a cell without a face. Report rejects it, so a click on an empty cell does nothing.
    m_nSlotFace.fill(-1);
    AddButton(m_PrevBtn, "BtnPrev", [this] {
        if (m_nPageIndex > 0)
            ShowPage(m_nPageIndex - 1);
    });
    AddButton(m_NextBtn, "BtnNext", [this] {
        if (m_nPageIndex + 1 < m_nPageCount)
            ShowPage(m_nPageIndex + 1);
    });
    AddButton(m_TextChatLabelBtn, "TextChatLabel", [this] {
        if (m_ListChatBox.IsVisible()) {
            m_ListChatBox.Hide();
            return;
        }
        EnsurePhraseList();
        m_ListChatBox.Show();
    });
    AddButton(m_Position, "Position", [this] { InsertPosition(); });
    AddControl(m_ListChatBox, "ChatListBox");
    On(WND_N_LIST_SELECT, m_ListChatBox, [this](intptr_t nRow) { InsertPhrase(static_cast<int>(nRow)); });
    // Forgets the last chosen face, so that OnSelFace has nothing to report until another one is
    // picked.
    On(WND_N_BUTTON_DBLCLICK, [this](uintptr_t, intptr_t, int) {
        m_nCurrIndex = -1;
        UpdateFaceTip(-1);
    });
}

KUiFaceSelector* KUiFaceSelector::OpenWindow(KWndWindow* pCaller, uintptr_t uParam)
{
    KUiFaceSelector* pSelf = Create();
    if (!pSelf)
        return nullptr;
    // Must come before Show, which reads the caller to place the window. The next paint would also
    // hide a picker that has no caller.
    pSelf->m_Caller = {pCaller, uParam};
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->Show();
    pSelf->BringToTop();
    return pSelf;
}

void KUiFaceSelector::CloseWindow(bool bDestroy)
{
    KGameWindow::CloseWindow(bDestroy);
}

void KUiFaceSelector::Clear()
{
    // The window goes before the list it reads. The pointer that Report sends also leads into this
    // list and must not be used after this call.
    CloseWindow(true);
    FaceText::FreeFaceList();
}

void KUiFaceSelector::Initialize()
{
    // Show needs the list to count the pages.
    FaceText::LoadFaceList();
    for (KWndWindow* pButton :
         std::initializer_list<KWndWindow*>{&m_PrevBtn, &m_NextBtn, &m_TextChatLabelBtn, &m_Position})
        pButton->SetZOrder(kDrawOrderButtons);
    m_ListChatBox.SetZOrder(kDrawOrderPhrases);
    EnsureFaceGrid();
}

void KUiFaceSelector::OnSchemeLoaded(const KIniFile& ini)
{
    m_nFaceAnchorOffX = ini.GetInteger("FaceAnchor", "OffsetX", 0);
    m_nFaceAnchorOffY = ini.GetInteger("FaceAnchor", "OffsetY", 0);
    m_nFaceCellW = ini.GetInteger("Face", "Width", kDefaultCell);
    m_nFaceCellH = ini.GetInteger("Face", "Height", kDefaultCell);
    // CellAt divides by both sizes, so zero must not get through. Negative values fall back to the
    // default as well.
    if (m_nFaceCellW < 1)
        m_nFaceCellW = kDefaultCell;
    if (m_nFaceCellH < 1)
        m_nFaceCellH = kDefaultCell;
    // On a first load the grid may not exist yet; EnsureFaceGrid then does the layout itself.
    // Later loads must move the existing cells to the new sizes.
    if (m_pFaceGrid)
        LayoutFaceGrid();
}

void KUiFaceSelector::OnDestroy()
{
    // Hide releases the capture on the normal way out. A window destroyed while visible has not
    // passed through there and would leave the capture on a dead window.
    if (IsVisible())
        Wnd_ReleaseCapture(this);
    KGameWindow::OnDestroy();
}

void KUiFaceSelector::Show()
{
    Wnd_SetCapture(this);
    KGameWindow::Show();
    if (host::Node* pBackground = FindChild("background"))
        pBackground->SetVisible(true);
    const int nFaces = static_cast<int>(FaceText::Faces().size());
    // Rounds up, so a partly filled last page counts: if a page had 10 cells, 21 faces would give
    // (21 + 9) / 10 = 3. The minimum of 1 keeps the range valid for the clamp in ShowPage when
    // there are no faces.
    m_nPageCount = std::max(1, (nFaces + kCells - 1) / kCells);
    m_PrevBtn.Show();
    m_NextBtn.Show();
    m_ListChatBox.Hide();
    EnsureFaceGrid();
    ShowPage(0);
    ApplyPositionFromCaller();
}

void KUiFaceSelector::Hide()
{
    Wnd_ReleaseCapture(this);
    KGameWindow::Hide();
}

// ---- The grid

void KUiFaceSelector::EnsureFaceGrid()
{
    // Built once, although both Initialize and Show ask for it.
    if (m_pFaceGrid)
        return;
    m_pFaceGrid = host::MakeRef<host::Node>();
    m_pFaceGrid->SetName("FACE_GRID");
    AttachChild(m_pFaceGrid, 1);
    for (auto& pSprite : m_pFaceSpr) {
        pSprite = host::MakeRef<host::Sprite>();
        pSprite->SetAnchor({0, 0});
        pSprite->SetVisible(false);
        m_pFaceGrid->AttachChild(pSprite);
    }
    // One touch area covers the whole grid, and CellAt works out the cell from the point. The
    // callback keeps a bare pointer to this window, so the area must not outlive it. A touch
    // counts when it ends, not when it begins.
    m_pFaceHit = host::MakeRef<host::Widget>();
    m_pFaceHit->SetAnchor({0, 0});
    m_pFaceHit->SetTouchEnabled(true);
    m_pFaceHit->SetSwallowTouches(true);
    m_pFaceHit->SetTouchCallback([this](host::TouchPhase phase, const host::Touch& touch) {
        if (phase == host::TouchPhase::Ended)
            OnGridTouchEnded(touch.location);
    });
    m_pFaceGrid->AttachChild(m_pFaceHit, 2);
    LayoutFaceGrid();
}

void KUiFaceSelector::LayoutFaceGrid()
{
    if (!m_pFaceGrid)
        return;
    const float fGridH = static_cast<float>(kRows * m_nFaceCellH);
    // Heights run upwards here, so this puts the top of the grid at the top of the window.
    m_pFaceGrid->SetPosition({0, static_cast<float>(m_Height) - fGridH});
    m_pFaceGrid->SetContentSize({static_cast<float>(kColumns * m_nFaceCellW), fGridH});
    m_pFaceHit->SetContentSize({static_cast<float>(kColumns * m_nFaceCellW), fGridH});
    m_pFaceHit->SetPosition({0, 0});
    for (int i = 0; i < kCells; ++i) {
        // Cells are numbered from the top left, but positions are lower left corners. If there
        // were 4 rows of 55, the grid would be 220 high, with the first row at 220 - 55 = 165 and
        // the last at 0.
        m_pFaceSpr[i]->SetPosition({static_cast<float>(m_nFaceCellW * (i % kColumns)),
                                    fGridH - static_cast<float>(m_nFaceCellH * (i / kColumns + 1))});
    }
}

int KUiFaceSelector::CellAt(host::Vec2 point) const
{
    const int nGridH = kRows * m_nFaceCellH;
    if (point.x < 0 || point.y < 0 || point.x >= kColumns * m_nFaceCellW || point.y >= nGridH)
        return -1;
    const int nColumn = static_cast<int>(point.x) / m_nFaceCellW;
    // Turns the upward height into a row from the top, the reverse of LayoutFaceGrid. With 4 rows
    // of 55, a point at height 100 gives (220 - 100) / 55 = 2, the third row.
    const int nRow = (nGridH - static_cast<int>(point.y)) / m_nFaceCellH;
    // A height below 1 truncates to 0 and yields row kRows, one past the end.
    if (nRow < 0 || nRow >= kRows)
        return -1;
    return nRow * kColumns + nColumn;
}

void KUiFaceSelector::OnGridTouchEnded(host::Vec2 worldPoint)
{
    // The touch arrives in world coordinates, while CellAt expects them relative to the grid.
    const int nSlot = CellAt(m_pFaceGrid->ToNodeSpace(worldPoint));
    if (nSlot >= 0)
        OnFaceSlotClick(nSlot);
}

void KUiFaceSelector::ShowPage(int nPage)
{
    m_nPageIndex = std::clamp(nPage, 0, m_nPageCount - 1);
    // Every cell is emptied first, since the new page may have fewer faces and the rest would go
    // on showing the old ones.
    for (int i = 0; i < kCells; ++i) {
        m_nSlotFace[i] = -1;
        m_nSlotFrames[i] = 0;
        m_nSlotCurFrame[i] = 0;
        if (m_pFaceSpr[i])
            m_pFaceSpr[i]->SetVisible(false);
    }
    LayoutFaceGrid();
    // The page index is already set at this point; PumpFaceLoad derives the face numbers from it
    // and the cursor.
    m_nLoadCursor = 0;
    PumpFaceLoad(kFirstLoad);
}

void KUiFaceSelector::PumpFaceLoad(int nMax)
{
    const int nFaces = static_cast<int>(FaceText::Faces().size());
    for (int n = 0; n < nMax && m_nLoadCursor < kCells; ++n, ++m_nLoadCursor) {
        const int nFace = m_nPageIndex * kCells + m_nLoadCursor;
        if (nFace >= nFaces) {
            // Past the last face the cursor jumps to the end, so later paints find nothing left to
            // load on this page.
            m_nLoadCursor = kCells;
            return;
        }
        m_nSlotFace[m_nLoadCursor] = nFace;
        ApplySlotFrame(m_nLoadCursor, 0);
    }
}

void KUiFaceSelector::ApplySlotFrame(int nSlot, int nFrame)
{
    host::Sprite& sprite = *m_pFaceSpr[nSlot];
    const int nFace = m_nSlotFace[nSlot];
    const std::span<const KFaceItem> faces = FaceText::Faces();
    if (nFace < 0 || nFace >= static_cast<int>(faces.size())) {
        sprite.SetVisible(false);
        // A count of 0 also keeps AdvanceFaceAnims away from this cell.
        m_nSlotFrames[nSlot] = 0;
        return;
    }
    const std::string_view path = FieldText(faces[nFace].szSpritePath);
    SPRFRAMSINFO info;
    host::Texture* pTexture = path.empty() ? nullptr : _getinidata.GetTexture(path, nFrame, &info);
    // The sizes are tested as well because they may become divisors below. A hidden cell is not
    // animated, so a missing picture is not tried again until the page is shown anew. The cell
    // keeps its face and can still be clicked.
    if (!pTexture || info.pFwidth == 0 || info.pFheight == 0) {
        sprite.SetVisible(false);
        return;
    }
    sprite.SetTexture(pTexture, {static_cast<float>(info.nLeft), static_cast<float>(info.nTop),
                                 static_cast<float>(info.pFwidth), static_cast<float>(info.pFheight)});
    // Scaled by the H size where there is one, so that frames of different F sizes keep one scale.
    // A cell of 55 and an H width of 110 give 0.5, and a frame 40 wide is drawn 20 wide. Width and
    // height are scaled separately, so the proportions may change.
    const float fWidth = info.pHwidth ? info.pHwidth : info.pFwidth;
    const float fHeight = info.pHheight ? info.pHheight : info.pFheight;
    sprite.SetScale(m_nFaceCellW / fWidth, m_nFaceCellH / fHeight);
    sprite.SetVisible(true);
    m_nSlotCurFrame[nSlot] = nFrame;
    m_nSlotFrames[nSlot] = std::max<int>(1, info.mFrams);
}

void KUiFaceSelector::AdvanceFaceAnims()
{
    for (int i = 0; i < kCells; ++i) {
        // Wraps around: with 4 frames, frame 3 is followed by 0. Cells with a single frame are
        // left alone.
        if (m_pFaceSpr[i] && m_pFaceSpr[i]->IsVisible() && m_nSlotFrames[i] > 1)
            ApplySlotFrame(i, (m_nSlotCurFrame[i] + 1) % m_nSlotFrames[i]);
    }
}

void KUiFaceSelector::PaintWindow()
{
    KGameWindow::PaintWindow();
    // A caller that went away takes the picker with it.
    if (!m_Caller.Get()) {
        Hide();
        return;
    }
    PumpFaceLoad(kLoadPerPaint);
    // Every second paint moves the animations on, so their speed follows the paint rate.
    if (++m_nAnimTick % 2 == 0)
        AdvanceFaceAnims();
}

// ---- Choosing

void KUiFaceSelector::Report(int nFace)
{
    const std::span<const KFaceItem> faces = FaceText::Faces();
    if (nFace < 0 || nFace >= static_cast<int>(faces.size()))
        return;
    m_nCurrIndex = nFace;
    // The message carries the address of the list entry, not a copy. An index out of range returns
    // earlier and leaves the picker open.
    m_Caller.Send(WND_N_DIALOG_RESULT, m_Caller.GetParam(), reinterpret_cast<intptr_t>(&faces[nFace]));
    Hide();
}

void KUiFaceSelector::OnFaceSlotClick(int nSlot)
{
    if (nSlot >= 0 && nSlot < kCells)
        Report(m_nSlotFace[nSlot]);
}

void KUiFaceSelector::OnSelFace()
{
    // Reports the last chosen face once more, or nothing after a double click has reset it.
    Report(m_nCurrIndex);
}

void KUiFaceSelector::UpdateFaceTip(int nFace)
{
    const std::span<const KFaceItem> faces = FaceText::Faces();
    if (nFace < 0 || nFace >= static_cast<int>(faces.size())) {
        g_MouseOver.CancelMouseHoverInfo();
        return;
    }
    // A tip "Smile" with the text "#1" is shown as "Smile(#1)".
    g_MouseOver.SetMouseHoverTitle(
        FormatText("%s(%s)", FieldText(faces[nFace].szFaceTip), FieldText(faces[nFace].szFaceText)));
}

void KUiFaceSelector::EnsurePhraseList()
{
    if (m_bPhraseLoaded)
        return;
    m_bPhraseLoaded = true;
    char phrase[KUiChatPhrase::kPhraseSize + 1];
    for (int i = 0; i < KUiChatPhrase::kNumPhrases; ++i) {
        const int nLen = g_UiChatPhrase.GetPhrase(i, phrase);
        // An empty phrase still gets a row, holding one space. This keeps row n equal to phrase n,
        // which InsertPhrase relies on.
        m_ListChatBox.AddLabelBtn(nLen > 0 ? std::string_view(phrase, nLen) : std::string_view(" "), i);
    }
}

void KUiFaceSelector::InsertPhrase(int nRow)
{
    KUiPlayerBar* pBar = KUiPlayerBar::GetIfVisible();
    char phrase[KUiChatPhrase::kPhraseSize + 1];
    const int nLen = g_UiChatPhrase.GetPhrase(nRow, phrase);
    // Without a visible bar the picker stays open. An empty phrase inserts nothing but does close
    // it.
    if (!pBar)
        return;
    if (nLen > 0)
        pBar->m_InputEdit.InsertPraseText(std::string_view(phrase, static_cast<size_t>(nLen)));
    m_ListChatBox.Hide();
    Hide();
}

void KUiFaceSelector::InsertPosition()
{
    KUiSceneTimeInfo info;
    // The address of a local goes out as a number, so the call has to fill the record before it
    // returns.
    if (g_pCoreShell)
        g_pCoreShell->SceneMapOperation(GSMOI_SCENE_TIME_INFO, reinterpret_cast<uintptr_t>(&info), 0);
    GetMovePos place;
    place.nMapIndex = info.nSceneId;
    place.nMapX = info.nScenePos0;
    place.nMapY = info.nScenePos1;
    SetField(place.szName, FieldText(info.szSceneName));
    KUiPlayerBar::SetPosMove(place);
    m_ListChatBox.Hide();
    Hide();
}

// ---- Placing

void KUiFaceSelector::ApplyPositionFromCaller()
{
    KWndWindow* pCaller = m_Caller.Get();
    if (!pCaller)
        return;
    tagPOINT anchor;
    // The player bar names its own anchor point. For another window the absolute position is
    // brought up to date from its parents before it is read.
    if (auto* pBar = dynamic_cast<KUiPlayerBar*>(pCaller)) {
        pBar->GetFaceAnchorForFaceSelector(anchor.x, anchor.y);
    } else {
        pCaller->SyncAbsoluteFromParentChain();
        anchor = pCaller->GetAbsolutePos();
    }
    SetPosition(anchor.x + m_nFaceAnchorOffX, anchor.y + m_nFaceAnchorOffY);
    LayoutFaceGrid();
}

void KUiFaceSelector::UpdateFollowCallerLayout()
{
    // For callers that move while the picker is open; a hidden picker is placed by its next Show
    // anyway.
    if (KUiFaceSelector* pSelf = GetIfVisible())
        pSelf->ApplyPositionFromCaller();
}

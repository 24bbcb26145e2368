/*
 * Plays a draw of five picks on a board of covered cells. Show asks the server for the board;
 * ItemArrive makes the kinds' items and rebuilds a draw in progress. Each pick then goes to the
 * server, and ResultArrive turns the cell it names. ItemArrive and ResultArrive both use Turn,
 * with m_Step counting the picks shown so far. Kinds count from 1, cells from 0.
 */
#include "ui/game/KUiTreasure.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "host/app/Clock.h"
#include "ui/game/GameItems.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr int kAskBoard = 4;
constexpr uint8_t kPickCommand = 2;
/// Entries 6 to 10 of the board's record are the picks of a draw in progress.
constexpr int kFirstPick = 6;

} // namespace

KUiTreasure::KUiTreasure() : KGameWindow({.file = "SelectTurn.ini", .layer = WL_TOPMOST})
{
    AddButton(m_CancelBtn, "btn_close", [] { CloseWindow(); });
    AddButton(m_OkBtn, "btn_begin", [this] { OnStart(); });
    AddControl(m_InfoText, "InfoText");
    for (int n = 0; n < kKinds; ++n) {
        AddControl(m_ItemKind[n], fmt::format("itemkind_{}", n));
        game::Accept(m_ItemKind[n]);
    }
    for (size_t n = 0; n < m_MainItemImg.size(); ++n)
        AddControl(m_MainItemImg[n], fmt::format("itemmain_{}", n));
    for (int n = 0; n < kCells; ++n) {
        AddControl(m_SelectItemImg[n], fmt::format("itemsel_{}", n));
        AddButton(m_SelectBtn[n], fmt::format("selbtn_{}", n), [this, n] { OnPick(n); });
    }
    for (int n = 0; n < kPicks; ++n)
        AddControl(m_ResultItemImg[n], fmt::format("itemresult_{}", n));
}

// The empty folder argument replaces the scheme folder, as for the lucky wheel.
std::unique_ptr<KIniFile> KUiTreasure::OpenScheme(std::string_view /*folder*/) const
{
    return Wnd_OpenScheme({}, "SelectTurn.ini");
}

void KUiTreasure::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    // Cells and covers stay hidden until OnStart or ClearBoard shows the covers.
    for (int n = 0; n < kCells; ++n) {
        m_SelectItemImg[n].Hide();
        m_SelectBtn[n].Hide();
    }
    for (KWndImage& result : m_ResultItemImg)
        result.Hide();
}

KUiTreasure* KUiTreasure::OpenWindow()
{
    KUiTreasure* pSelf = Create();
    if (!pSelf)
        return nullptr;
    game::Present(*pSelf);
    return pSelf;
}

void KUiTreasure::CloseWindow()
{
    KGameWindow::CloseWindow(true);
}

void KUiTreasure::OnDestroy()
{
    // The boxes let go of the items before these return to the shared pool.
    for (int n = 0; n < kKinds; ++n) {
        m_ItemKind[n].HoldObject(0, 0);
        game::Release(m_ItemIdx[n]);
    }
    KGameWindow::OnDestroy();
}

void KUiTreasure::Show()
{
    // The button stays disabled until ItemArrive finds no draw in progress or a draw's fifth
    // result arrives.
    m_OkBtn.Enable(false);
    KGameWindow::Show();
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_GETDATA_FROMSV, 0, kAskBoard);
}

void KUiTreasure::PaintWindow()
{
    KGameWindow::PaintWindow();
    ++m_Loop;
}

// Only sends the cell's number. The cell stays covered until ResultArrive brings its kind.
void KUiTreasure::OnPick(int nSel)
{
    if (g_pCoreShell)
        g_pCoreShell->Send2Dword2Server(kPickCommand, static_cast<uint32_t>(nSel), 0);
}

std::string KUiTreasure::KindPicture(int nKind) const
{
    std::string picture;
    // Kind 3 reads m_ItemIdx[2]. A kind out of range, or no core, gives an empty picture name.
    if (g_pCoreShell && nKind >= 1 && nKind <= kKinds)
        g_pCoreShell->GetGameData(GDI_CHAT_ITEM_IMAGE, ParamOf(picture), m_ItemIdx[nKind - 1]);
    return picture;
}

// Puts the covers back and sets m_Step to 0, so that Turn fills the result row from its first
// place again.
void KUiTreasure::ClearBoard()
{
    for (int n = 0; n < kCells; ++n) {
        m_SelectItemImg[n].Hide();
        m_SelectBtn[n].Show();
    }
    for (KWndImage& result : m_ResultItemImg)
        result.Hide();
    m_nHaveResult.fill(0);
    m_nResult.fill(0);
    m_nLight.fill(0);
    m_Step = 0;
}

void KUiTreasure::ItemArrive(const VDataItem* pData)
{
    if (!pData)
        return;
    for (int n = 0; n < kKinds; ++n) {
        // The pool is shared with real items: the old kinds go back before the new ones are made.
        game::Release(m_ItemIdx[n]);
        m_ItemIdx[n] = game::MakeItem(pData->item[n]);
        game::Show(m_ItemKind[n], m_ItemIdx[n]);
    }
    // KindPicture reads m_ItemIdx, so this has to follow the loop that makes the new items.
    const std::string kind0 = KindPicture(1);
    for (KWndImage& picture : m_MainItemImg)
        picture.SetImage(kind0);
    // A zero genre in the first pick entry means that no draw is under way, and the board waits
    // for the start button.
    if (pData->item[kFirstPick].genre == 0) {
        m_InfoText.SetText("Hãy nhấn nút 'Bắt đầu' để chơi."_tcvn);
        m_OkBtn.Enable(true);
        return;
    }
    // A draw in progress is rebuilt from the start, so that a reopening shows each pick once.
    ClearBoard();
    for (int n = kFirstPick; n < kFirstPick + kPicks; ++n) {
        const sTeskDataItem& pick = pData->item[n];
        // In a pick entry genre is the kind and detail the cell: genre 3 with detail 10 turns cell
        // 10 to kind 3. Entries out of range are skipped, since Turn indexes with them unchecked.
        if (pick.genre >= 1 && pick.genre <= kKinds && pick.detail >= 0 && pick.detail < kCells)
            Turn(pick.genre, pick.detail);
    }
    m_OkBtn.SetLabel("Đang chọn..."_tcvn);
    m_InfoText.SetText("Hãy lật 5 ô bất kỳ."_tcvn);
}

// Starting sends nothing to the server; the first pick is the first message of the draw.
void KUiTreasure::OnStart()
{
    m_OkBtn.SetLabel("Đang chọn..."_tcvn);
    m_OkBtn.Enable(false);
    // After a finished draw the old pictures and results are still on show and m_Step is at its
    // limit, so the board is cleared before new picks.
    if (m_Step >= kPicks)
        ClearBoard();
    for (int n = 0; n < kCells; ++n)
        m_SelectBtn[n].Show();
    m_nHaveResult.fill(0);
    m_InfoText.SetText("Hãy lật 5 ô bất kỳ."_tcvn);
}

// The caller must ensure that nCell is on the board and m_Step is below kPicks, as both index
// arrays here. m_Step rises last because it is the place in the result row that this pick fills.
void KUiTreasure::Turn(int nKind, int nCell)
{
    const std::string picture = KindPicture(nKind);
    m_SelectItemImg[nCell].SetImage(picture);
    m_SelectItemImg[nCell].Show();
    m_SelectBtn[nCell].Hide();
    m_nHaveResult[nCell] = 1;
    m_ResultItemImg[m_Step].SetImage(picture);
    m_ResultItemImg[m_Step].Show();
    m_nResult[m_Step] = static_cast<uint8_t>(nKind);
    ++m_Step;
}

void KUiTreasure::ResultArrive(const VDataItemRs* pResult)
{
    // The board has 24 cells and a draw five results; anything else is not believed.
    if (!pResult || pResult->ret < 1 || pResult->ret > kKinds || pResult->times < 0 || pResult->times >= kCells ||
        m_Step >= kPicks)
        return;
    // In this record ret is the kind and times the cell, unlike the wheel's, where times is the
    // number of spins.
    Turn(pResult->ret, pResult->times);
    if (m_Step == kPicks) {
        m_OkBtn.SetLabel("Bắt đầu"_tcvn);
        m_OkBtn.Enable(true);
        for (int n = 0; n < kCells; ++n) {
            m_SelectBtn[n].Hide();
            if (!m_nHaveResult[n]) {
                // The cells that were not picked get random kinds, drawn here for display only;
                // the remainder plus 1 keeps them from 1 to kKinds.
                m_SelectItemImg[n].SetImage(KindPicture(1 + host::Random() % kKinds));
                m_SelectItemImg[n].Show();
            }
        }
        m_InfoText.SetText("Hãy nhấn nút 'Bắt đầu' để chơi."_tcvn);
        const auto nFirstKind = std::ranges::count(m_nResult, 1);
        m_nLight.fill(0);
        // Exactly one light is set, by how many picks were of kind 1: five light entry 0, three
        // light entry 2, none lights entry 5.
        m_nLight[static_cast<size_t>(kPicks - nFirstKind)] = 1;
    }
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
}

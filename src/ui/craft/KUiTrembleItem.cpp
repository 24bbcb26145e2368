/*
 * Runs the gem assembling window as a small state machine that the heartbeat drives. The assemble
 * button only marks the start; Breathe() then plays the shaking, closes the window and sends the
 * answer, one state after another. One table, Boxes(), ties the boxes to their cells of the
 * put-item room and is read both ways: from the box of a drag to the cell in the request, and from
 * the cell in a report to the box. A drag changes no box itself; the boxes change when a report
 * comes in through OnObjectChanged().
 */
#include "ui/craft/KUiTrembleItem.h"

#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr int kShakes = 50;
constexpr int kStoneColumn = 2;

void AnswerQuestion(int nAnswer)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 1, nAnswer);
}

} // namespace

KUiTrembleItem::KUiTrembleItem() : KGameWindow({.file = R"(\Ui\Ui3\UiTrembleItem.ini)"})
{
    AddControl(m_GemSpirit, "GemSpirit");
    AddControl(m_GemWater, "GemWater");
    AddControl(m_GemEarth, "GemEarth");
    AddControl(m_GemLevel, "GemLevel");
    AddControl(m_GemFire, "GemFire");
    AddControl(m_GemGold, "GemGold");
    AddControl(m_GemWood, "GemWood");
    AddControl(m_Item, "Item");
    AddButton(m_Confirm, "Assemble", [this] { OnAssemble(); });
    AddButton(m_Cancel, "Close", [this] { OnClose(); });
    AddControl(m_TrembleEffect, "Effect");
    for (size_t i = 0; i < m_GemStone.size(); ++i) {
        AddControl(m_MoreBoxShadow[i], fmt::format("Shadow_{}", i));
        AddControl(m_GemStone[i], fmt::format("MoreBox_{}", i));
    }
    // The loop runs over the whole table, so a box added to Boxes() is set up here without further
    // code.
    for (const auto& [pBox, cell] : Boxes()) {
        pBox->SetObjectGenre(CGOG_ITEM);
        pBox->HoldObject(0, 0);
        pBox->SetContainerId(UOC_PUT_ITEM);
    }
    // Every button is taken here, known or not.
    On(WND_N_BUTTON_CLICK, [](uintptr_t, intptr_t, int) {});
    On(WND_N_OBJECT_MOVE, [this](uintptr_t uParam, intptr_t nParam, int) {
        OnItemPickDrop(FromParam<const ITEM_PICKDROP_PLACE>(uParam), FromParam<const ITEM_PICKDROP_PLACE>(nParam));
    });
}

// The count of 12 must follow the table: in a shorter list the remaining entries would hold null
// pointers, which the constructor's loop dereferences. The cells must differ, as BoxAt() returns
// the first match. Column 3 has no box, so BoxAt({3, 0}) gives null.
std::array<std::pair<KWndObjectBox*, KUiTrembleItem::Cell>, 12> KUiTrembleItem::Boxes()
{
    return {{{&m_GemSpirit, {1, 2}},
             {&m_GemWater, {0, 2}},
             {&m_GemEarth, {1, 0}},
             {&m_GemLevel, {1, 1}},
             {&m_GemFire, {0, 3}},
             {&m_GemGold, {0, 0}},
             {&m_GemWood, {0, 1}},
             {&m_Item, {4, 0}},
             {&m_GemStone[0], {kStoneColumn, 0}},
             {&m_GemStone[1], {kStoneColumn, 1}},
             {&m_GemStone[2], {kStoneColumn, 2}},
             {&m_GemStone[3], {kStoneColumn, 3}}}};
}

KWndObjectBox* KUiTrembleItem::BoxAt(Cell cell)
{
    for (const auto& [pBox, boxCell] : Boxes()) {
        if (boxCell.h == cell.h && boxCell.v == cell.v)
            return pBox;
    }
    return nullptr;
}

// Gives nothing for a window outside the table, null included; the drag then ends without a
// request.
std::optional<KUiTrembleItem::Cell> KUiTrembleItem::CellOf(const KWndWindow* pBox)
{
    for (const auto& [pCandidate, cell] : Boxes()) {
        if (pCandidate == pBox)
            return cell;
    }
    return std::nullopt;
}

KUiTrembleItem* KUiTrembleItem::OpenWindow()
{
    KUiTrembleItem* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    // Create() may hand back a window already in use, so what a former run left behind is reset:
    // its state, its count, its picture and the disabled button.
    pSelf->m_nStatus = STATUS_WAITING_MATERIALS;
    pSelf->BringToTop();
    pSelf->Show();
    pSelf->m_TrembleEffect.Hide();
    pSelf->m_Loop = 0;
    pSelf->m_Confirm.Enable(true);
    return pSelf;
}

void KUiTrembleItem::CloseWindow(bool bDestroy)
{
    if (KUiTrembleItem* pSelf = m_pSelf) {
        pSelf->Hide();
        // The base is named because the plain name would call this function again. Without
        // bDestroy the window is only hidden and goes on existing.
        if (bDestroy)
            KGameWindow::CloseWindow(true);
    }
}

void KUiTrembleItem::OnObjectChanged(const KUiObjAtRegion& item, bool bAdd)
{
    if (KUiTrembleItem* pSelf = GetIfVisible())
        pSelf->UpdateItem(item.Region.h, item.Region.v, item.Obj.uGenre, item.Obj.uId, bAdd);
}

void KUiTrembleItem::OnAssemble()
{
    // The boxes are not looked at: the server judges.
    m_nStatus = STATUS_BEGIN_TREMBLE;
    m_Loop = 0;
    // A second press cannot start the shaking anew; the effect itself waits for the next
    // heartbeat.
    m_Confirm.Enable(false);
}

void KUiTrembleItem::OnClose()
{
    AnswerQuestion(kClosed);
    CloseWindow(true);
}

void KUiTrembleItem::Breathe()
{
    // One press takes 52 heartbeats: the first shows the effect, the next 50 count m_Loop up, and
    // the last closes the window and answers.
    switch (m_nStatus) {
    case STATUS_BEGIN_TREMBLE:
        m_TrembleEffect.SetFrame(0);
        m_TrembleEffect.Show();
        m_nStatus = STATUS_TREMBLING;
        break;
    case STATUS_TREMBLING:
        // From 1 to 49 the remainder is not 0 and the picture advances; at 50 it is 0 and the
        // shaking ends.
        if (++m_Loop % kShakes != 0) {
            m_TrembleEffect.NextFrame();
            break;
        }
        m_nStatus = STATUS_CHANGING_ITEM;
        m_Loop = 0;
        m_TrembleEffect.Hide();
        break;
    case STATUS_CHANGING_ITEM:
        // The station frees the window some heartbeats later, so its members may still be written.
        CloseWindow(true);
        AnswerQuestion(kAssembled);
        // This state falls to the default case, so a heartbeat that still reaches the window
        // cannot answer twice.
        m_nStatus = STATUS_FINISH;
        m_Confirm.Enable(true);
        break;
    default: break;
    }
}

void KUiTrembleItem::OnItemPickDrop(const ITEM_PICKDROP_PLACE* pPickPos, const ITEM_PICKDROP_PLACE* pDropPos)
{
    if (m_nStatus == STATUS_BEGIN_TREMBLE || m_Loop != 0 || (!pPickPos && !pDropPos))
        return;
    // When both records are there, the box picked from names the cell, for the drop record as
    // well.
    const std::optional<Cell> cell = CellOf(pPickPos ? pPickPos->pWnd : pDropPos->pWnd);
    if (!cell)
        return;
    KUiDraggedObject picked;
    if (pPickPos && pPickPos->pWnd)
        pPickPos->pWnd->GetObject(picked);

    KUiObjAtContRegion pick;
    pick.Obj = {.uGenre = picked.uGenre, .uId = picked.uId};
    pick.Region = {.h = cell->h, .v = cell->v, .Width = picked.DataW, .Height = picked.DataH};
    pick.eContainer = UOC_PUT_ITEM;
    KUiObjAtContRegion drop = pick;
    // Both records carry the same object and cell; only the pick record tells the size.
    drop.Region.Width = drop.Region.Height = 0;
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SWITCH_OBJECT, pPickPos ? uintptr_t{ParamOf(pick)} : 0,
                                       pDropPos ? intptr_t{ParamOf(drop)} : 0);
}

void KUiTrembleItem::UpdateItem(int h, int v, unsigned uGenre, unsigned uId, bool bAdd)
{
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
    // The sound has played even for a cell without a box. On removal the reported genre and id are
    // not used: the box is simply emptied.
    if (KWndObjectBox* pBox = BoxAt({h, v}))
        bAdd ? pBox->HoldObject(uGenre, uId) : pBox->HoldObject(0, 0);
}

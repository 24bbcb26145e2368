/*
 * Shows a question and a grid of items, and sends the player's answer back to the core. Moving an
 * item only sends a request; the grid itself changes through UpdateItem. OnClickMsg either
 * finishes at once or starts an animation that Breathe counts down to the same Finish.
 * m_EffectTime is the state they share: while it is not 0, the buttons are off and further
 * confirmations are ignored.
 */
#include "ui/dialog/UiGive.h"

#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/DialogText.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"

namespace {

// The server's codes for where an item goes, and for the two kinds of move within a room.
constexpr int kToBag = 3;
constexpr int kToPutRoom = 9;
// The same number as kToBag, but not the same code: this one is the request sent by
// OnItemPickDrop, that one a destination inside RequestMove.
constexpr int kMoveToFreeCell = 3;
constexpr int kSwapCells = 4;

void RequestMove(const KUiDraggedObject* pItem, int nWhere)
{
    if (pItem && g_pCoreShell) {
        const V2ValueInfo move{static_cast<int32_t>(pItem->uId), nWhere};
        g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_MOVE_ITEM, ParamOf(move));
    }
}

} // namespace

UiGive::UiGive() : KGameWindow({.file = "UiGive.ini", .bSchemeFirst = true})
{
    AddControl(m_Title, "Title");
    AddControl(m_InfoText, "Content");
    AddControl(m_ItemBox, "Items");
    AddButton(m_OkBtn, "Assemble", [this] { OnClickMsg(kConfirm); });
    AddButton(m_CancelBtn, "Close", [this] { OnClickMsg(kCancel); });
    for (size_t i = 0; i < m_Effects.size(); ++i)
        AddControl(m_Effects[i], fmt::format("Effect_{}", i));

    On(WND_N_OBJECT_ACTIVATE,
       [](uintptr_t uParam, intptr_t, int) { RequestMove(FromParam<const KUiDraggedObject>(uParam), kToBag); });
    On(WND_N_OBJECT_MOVE, [](uintptr_t uParam, intptr_t nParam, int) {
        OnItemPickDrop(FromParam<const ITEM_PICKDROP_PLACE>(uParam), FromParam<const ITEM_PICKDROP_PLACE>(nParam));
    });
}

void UiGive::Initialize()
{
    m_ItemBox.SetContainerId(UOC_PUT_ITEM);
    m_ItemBox.EnableTracePutPos(true);
    StopEffect();
}

UiGive* UiGive::OpenWindow(const KUiQuestionAndAnswer* pContent)
{
    UiGive& self = *Create();
    // The items come from the bag, which opens beside it.
    KUiItem::OpenBeside();
    self.BringToTop();
    self.Show(pContent);
    g_UiBase.SetStatus(UIS_S_OTHER);
    return &self;
}

void UiGive::Show(const KUiQuestionAndAnswer* pContent)
{
    // An animation that still runs would confirm the new question.
    StopEffect();
    // Without content, or with a question that has no answers, confirming finishes at once.
    m_bEffect = pContent && pContent->AnswerCount() > 0;
    m_OkBtn.Enable(true);
    m_CancelBtn.Enable(true);
    Show();
    if (pContent) {
        m_InfoText.Clear();
        m_InfoText.AddOneMessage(CountedText(pContent->Question, pContent->QuestionLen));
    }
    m_InfoText.JumpTop();
}

void UiGive::CloseWindow(bool bDestroy)
{
    if (!m_pSelf)
        return;
    // All this needs the window, so it precedes the base's CloseWindow, which may destroy it.
    m_pSelf->StopEffect();
    g_UiBase.SetStatus(UIS_S_IDLE);
    m_pSelf->m_InfoText.Clear();
    m_pSelf->m_ItemBox.Clear();
    KGameWindow::CloseWindow(bDestroy);
}

void UiGive::UpdateItem(const KUiObjAtRegion& item, bool bAdd)
{
    const KUiDraggedObject object{item.Obj.uGenre, item.Obj.uId,      item.Region.h,
                                  item.Region.v,   item.Region.Width, item.Region.Height};
    if (bAdd)
        m_ItemBox.AddObject(object);
    else
        m_ItemBox.RemoveObject(object);
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
}

void UiGive::OnClickMsg(int nMsg)
{
    if (nMsg != kConfirm || !m_bEffect)
        Finish(nMsg);
    else if (m_EffectTime == 0)
        StartEffect();
}

void UiGive::Finish(int nAnswer)
{
    // Closing stops the effect and so sets its time back to 0; the answer goes out once, after the
    // window has closed.
    CloseWindow();
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 1, nAnswer);
}

void UiGive::StartEffect()
{
    m_EffectTime = 1;
    m_OkBtn.Enable(false);
    m_CancelBtn.Enable(false);
    for (KWndImage& effect : m_Effects) {
        effect.SetFrame(-1);
        effect.Show();
    }
}

void UiGive::StopEffect()
{
    m_EffectTime = 0;
    for (KWndImage& effect : m_Effects)
        effect.Hide();
}

void UiGive::Breathe()
{
    for (KWndImage& effect : m_Effects) {
        if (effect.IsVisible())
            effect.NextFrame();
    }
    // The time starts at 1 and is raised before the test, so the wait is twice the frame count
    // plus 1: with 8 frames the limit is 18, reached on the 17th heartbeat. The first image alone
    // sets the length. At 0 the test stops before the increment, so an idle window does not count.
    if (m_EffectTime != 0 && ++m_EffectTime >= 2 * m_Effects[0].GetMaxFrame() + 2)
        Finish(kConfirm);
}

void UiGive::OnClickItem(const KUiDraggedObject* pItem)
{
    RequestMove(pItem, kToPutRoom);
}

void UiGive::OnItemPickDrop(const ITEM_PICKDROP_PLACE* pPickPos, const ITEM_PICKDROP_PLACE* pDropPos)
{
    if (!pPickPos || !pDropPos || !g_pCoreShell)
        return;
    // The cell under the drop decides: with an item in it the two change places, otherwise the
    // picked item just moves there.
    const bool bOccupied = LocalPlayer().m_ItemList.m_Room[room_compound].FindItem(pDropPos->h, pDropPos->v) > 0;
    g_pCoreShell->Send4Dword2Server(bOccupied ? kSwapCells : kMoveToFreeCell, room_compound, pPickPos->h, pPickPos->v,
                                    pDropPos->h, pDropPos->v);
}

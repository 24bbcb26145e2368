// Compose mode: the form, the attachments that wait in the player's mail room, and the send, which waits 2.5 s
// behind an overlay that takes every touch and may be dropped by leaving the form in that time.
#include "base/text/FixedField.h"
#include "base/text/Text.h"
#include "core/item/KItemList.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "host/input/Touch.h"
#include "host/scene/ColorLayer.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/item/KUiItem.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/mail/MailText.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "widgets/control/Spinner.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/KUiDraggedObject.h"

namespace {

// The "Sending" text sits at this order plus one, so it stays readable above the dimming layer.
constexpr int kLoadingZOrder = 20000;
constexpr uint8_t kLoadingAlpha = 150;
constexpr int kToMail = pos_mail;
constexpr int kToBag = pos_equiproom;

void SendItemTo(unsigned uItem, int nPosition)
{
    const V2ValueInfo move{static_cast<int32_t>(uItem), nPosition};
    g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_MOVE_ITEM, ParamOf(move));
}

/// Digits only, at most 200,000; 0 for an empty field. Nothing on a fault, whose text key goes to `fault`.
std::optional<uint32_t> ReadMoney(std::string_view text, std::string_view& fault)
{
    uint32_t v = 0;
    for (const char c : text) {
        // The limit is tested before each new digit, so v cannot pass 2,000,009 and the
        // multiplication cannot overflow. Seven digits such as "2000000" still leave the loop and
        // meet the limit below as "MoneyOverLimit"; an eighth digit stops here and gives
        // "MoneyInvalid".
        if (c < '0' || c > '9' || v > KUiMailBox::kMaxMoneyUnits) {
            fault = "MoneyInvalid";
            return std::nullopt;
        }
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    if (v > KUiMailBox::kMaxMoneyUnits) {
        fault = "MoneyOverLimit";
        return std::nullopt;
    }
    return v;
}

} // namespace

// Switches the whole window between form and inbox by showing one set of controls and hiding the
// other. The flag is set first because list, detail and attachment handlers read it to decide
// whether to act. Only the attachment boxes are emptied here; the items in the mail room are the
// caller's business, as in OnLeaveCompose and OnCmdSent.
void KUiMailBox::SetComposeMode(bool bCompose)
{
    m_bCompose = bCompose;
    for (KWndImage& background : m_TabBackground)
        background.Hide();
    // Both tabs start from frame 1, and the branch taken then puts frame 0 on the active one.
    m_BtnInbox.SetFrame(1);
    m_BtnCompose.SetFrame(1);
    m_Status.Show();
    KWndWindow* const inbox[] = {&m_LblAttachInbox, &m_MailList, &m_ListScroll, &m_Subject,
                                 &m_DateTime,       &m_From,     &m_Body};
    KWndWindow* const form[] = {&m_LblAttach, &m_LblMoney, &m_LblMoneyHave, &m_EditTo, &m_EditSubject, &m_EditBody};
    if (bCompose) {
        m_Status.Hide();
        m_BtnCompose.SetFrame(0);
        for (KWndWindow* pWnd : inbox)
            pWnd->Hide();
        m_BtnTake.Hide();
        m_BtnDelete.Hide();
        // The hover panel and the item button window may belong to a preview that is about to be
        // hidden, so they go first.
        g_MouseOver.CancelMouseHoverInfo();
        KUiButtonDesc::CloseWindow(false);
        // The previews are hidden but keep their objects and their count, which lets the way back
        // show them again without new data.
        for (KWndObjectBox& box : m_ItemBox)
            box.Hide();
        for (KWndWindow* pWnd : form)
            pWnd->Show();
        m_EditMoney.ClearText();
        m_EditMoney.Show();
        UpdateMoneyHave();
        m_BtnSend.Show();
        m_BtnSend.Enable(true);
        m_BtnCancelCompose.Show();
        m_BtnInbox.Show();
        m_TabBackground[0].Show();
        // DoSend returns at once while this is set, so a form opened with it still true could not
        // send.
        m_bSending = false;
        for (KWndObjectBox& box : m_AttachBox) {
            box.HoldObject(CGOG_NOTHING, 0);
            box.Show();
        }
        if (!KUiItem::GetIfVisible())
            KUiItem::OpenWindow();
        // OnItemPickDrop works only in this status; without it no item could be dragged into or
        // out of the boxes.
        g_UiBase.SetStatus(UIS_S_OTHER);
        return;
    }
    m_BtnInbox.SetFrame(0);
    // This stops the send timer as well as removing the overlay, so a mail still in its delay is
    // dropped when the form closes.
    HideSendLoading();
    for (KWndWindow* pWnd : form)
        pWnd->Hide();
    m_BtnSend.Hide();
    m_BtnSend.Enable(true);
    m_BtnCancelCompose.Hide();
    m_EditMoney.ClearText();
    m_EditMoney.Hide();
    m_TabBackground[1].Show();
    for (KWndObjectBox& box : m_AttachBox) {
        box.HoldObject(CGOG_NOTHING, 0);
        box.Clear();
        box.Hide();
    }
    m_bSending = false;
    for (KWndWindow* pWnd : inbox)
        pWnd->Show();
    for (int i = 0; i < m_nPreviewCount; ++i)
        m_ItemBox[i].Show();
    UpdateTakeButton();
    m_BtnDelete.Show();
    m_BtnCompose.Show();
    g_UiBase.SetStatus(UIS_S_IDLE);
    // Pages that arrive during compose change the rows but paint nothing, and they zero the
    // painted count. This call is what then rebuilds the visible list.
    RefreshListView();
}

void KUiMailBox::OnLeaveCompose()
{
    // Read before SetComposeMode clears the flag. The refresh below is asked for only when a form
    // was really open and the inbox has no rows to show.
    const bool bWasComposing = m_bCompose;
    SendAction(mail_ui_act_cancel_compose);
    ClearAttachItems();
    ClearAttachRoomLocal();
    SetComposeMode(false);
    if (bWasComposing && m_nRowCount == 0)
        SendAction(mail_ui_act_refresh);
}

void KUiMailBox::UpdateMoneyHave()
{
    if (!g_pCoreShell)
        return;
    // The division drops the remainder, so the label counts whole units, the same units the money
    // field is typed in.
    const auto cash = static_cast<int64_t>(g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 0, 0));
    m_LblMoneyHave.SetText(MailFormat("MoneyHaveFmt", 128, 31, cash / kMoneyUnit));
}

// ---- Attachments

void KUiMailBox::UpdateAttachItem(const KUiObjAtRegion* pObj, int bAdd)
{
    // Entry point for callers without a window pointer: it goes through m_pSelf and does nothing
    // when there is no window or the inbox is showing.
    if (m_pSelf && pObj && m_pSelf->m_bCompose)
        m_pSelf->UpdateAttachItemLocal(*pObj, bAdd != 0);
}

// Mirrors one change of the mail room in its box: h is the column, v the row, and a place outside
// the grid is ignored without a sound. If the grid had 5 columns, h = 2 and v = 1 would give box
// 7; OnItemPickDrop does the reverse.
void KUiMailBox::UpdateAttachItemLocal(const KUiObjAtRegion& obj, bool bAdd)
{
    const KUiRegion& at = obj.Region;
    if (at.h < 0 || at.h >= kAttachColumns || at.v < 0 || at.v >= kAttachRows)
        return;
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
    KWndObjectBox& box = m_AttachBox[at.v * kAttachColumns + at.h];
    if (bAdd) {
        box.HoldObject(obj.Obj.uGenre, obj.Obj.uId);
        MailShowStack(box, obj.Obj.uId);
        return;
    }
    box.HoldObject(CGOG_NOTHING, 0);
    box.Clear();
}

void KUiMailBox::ClearAttachByItemId(unsigned uId)
{
    if (m_pSelf && uId != 0 && m_pSelf->m_bCompose)
        m_pSelf->ClearAttachBox(uId);
}

// Stops at the first box that holds the id, since an item is expected in one box at most. An id
// found in no box changes nothing.
void KUiMailBox::ClearAttachBox(unsigned uId)
{
    for (KWndObjectBox& box : m_AttachBox) {
        KUiDraggedObject held;
        if (box.GetObject(held) && held.uId == uId) {
            box.HoldObject(CGOG_NOTHING, 0);
            box.Clear();
            return;
        }
    }
}

void KUiMailBox::ClearAttachItems()
{
    for (KWndObjectBox& box : m_AttachBox) {
        box.HoldObject(CGOG_NOTHING, 0);
        // Emptied boxes remain visible as drop places while the form is open and are hidden
        // otherwise.
        box.SetShown(m_bCompose);
    }
}

// Empties the room in the local player's item list and sends no request, so callers use it when
// the letter has been sent or the form is being left.
void KUiMailBox::ClearAttachRoomLocal()
{
    KItemList& items = LocalPlayer().m_ItemList;
    items.RemoveAllInOneRoom(room_mail);
    items.ClearRoom(room_mail);
}

void KUiMailBox::OnAttachActivate(const KUiDraggedObject* pObject)
{
    if (!pObject || pObject->uId == 0 || !g_pCoreShell)
        return;
    SendItemTo(pObject->uId, kToBag);
    // The box is emptied right after the request, without waiting for the outcome of the move.
    ClearAttachBox(pObject->uId);
}

void KUiMailBox::OnItemPickDrop(const ITEM_PICKDROP_PLACE* pFrom, const ITEM_PICKDROP_PLACE* pTo)
{
    // A pick has only pFrom, a drop only pTo, and a swap has both. With both null there would be
    // no window to read below.
    if (!m_bCompose || g_UiBase.GetStatus() != UIS_S_OTHER || !g_pCoreShell || (!pFrom && !pTo))
        return;
    const KWndWindow* pBox = pFrom ? pFrom->pWnd : pTo->pWnd;
    // Boxes are matched by address. A null or foreign window matches none, and the event is
    // ignored.
    const auto found = std::ranges::find_if(m_AttachBox, [pBox](const KWndObjectBox& box) { return &box == pBox; });
    if (found == m_AttachBox.end())
        return;
    const int i = static_cast<int>(found - m_AttachBox.begin());
    // Turns the flat box index back into column and row: with 5 columns, index 7 becomes column 2,
    // row 1. The picked and the dropped object both get the place of this same box, because they
    // trade places there.
    const auto record = [i](const KUiDraggedObject& object) {
        KUiObjAtContRegion place;
        place.Obj = {object.uGenre, object.uId};
        place.Region = {i % kAttachColumns, i / kAttachColumns, object.DataW, object.DataH};
        place.eContainer = UOC_MAIL;
        return place;
    };
    // Declared outside the conditions so that both records are still alive when the request below
    // uses them.
    std::optional<KUiObjAtContRegion> picked, dropped;
    KUiDraggedObject held;
    if (pFrom && pFrom->pWnd && pFrom->pWnd->GetObject(held))
        picked = record(held);
    if (pTo)
        if (const auto dragged = Wnd_GetDragObj())
            dropped = record(*dragged);
    // A side that is missing goes as 0, which tells a plain pick or a plain drop from a swap.
    g_pCoreShell->OperationRequest(GOI_SWITCH_OBJECT, picked ? uintptr_t{ParamOf(*picked)} : 0,
                                   dropped ? intptr_t{ParamOf(*dropped)} : 0);
}

// ---- Sending

void KUiMailBox::DoSend()
{
    // Checks the form and parks the finished record; the request itself leaves in
    // PerformPendingSend. A second tap is ignored until a reply, a dropped send or a change of
    // mode clears the flag.
    if (!g_pCoreShell || m_bSending)
        return;
    for (KWndEdit* pEdit : {static_cast<KWndEdit*>(&m_EditTo), static_cast<KWndEdit*>(&m_EditSubject),
                            static_cast<KWndEdit*>(&m_EditBody), static_cast<KWndEdit*>(&m_EditMoney)})
        pEdit->CloseInputDialog();
    MAIL_UI_COMPOSE_C2S record{};
    SetField(record.szTo, m_EditTo.GetTrimmedText());
    SetField(record.szSubject, m_EditSubject.GetTrimmedText());
    SetField(record.szBody, m_EditBody.GetTrimmedText());
    // The recipient is read back from the record, so the checks judge the name exactly as it will
    // be sent.
    const std::string_view to = FieldText(record.szTo);
    if (to.empty())
        return ShowBox("NeedRecipient", 128);
    KUiPlayerBaseInfo me;
    g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(me), 0);
    // The comparison is exact, byte for byte, and is skipped when the player's own name comes back
    // empty.
    if (const std::string_view self = FieldText(me.Name); !self.empty() && self == to)
        return ShowBox("NoSelfMail", 128);
    char money[32]{};
    SetField(money, m_EditMoney.GetTrimmedText());
    std::string_view fault;
    const std::optional<uint32_t> units = ReadMoney(FieldText(money), fault);
    if (!units)
        return ShowBox(fault, 160);
    record.dwMoney = *units * kMoneyUnit;
    // The item lock and the balance matter only when money goes along; a letter without money
    // passes even when locked.
    if (*units != 0) {
        if (g_pCoreShell->GetGameData(GDI_PLAYER_LOCK_ITEM, 0, 0) != 0) {
            g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, 23, 0);
            return;
        }
        const auto held = static_cast<int32_t>(g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 0, 0));
        // Both sides are widened to 64 bits. As a signed 32-bit number, an amount above
        // 2,147,483,647 would turn negative and pass as affordable.
        if (static_cast<int64_t>(held) < static_cast<int64_t>(record.dwMoney))
            return ShowBox("MoneyNotEnough", 160);
    }
    // The record is a snapshot, so the send uses the texts as they were when they were checked.
    m_PendingCompose = record;
    m_bSending = true;
    m_BtnSend.Enable(false);
    ShowSendLoading();
    Unschedule(kSendTimer);
    // Must come after ShowSendLoading, which calls HideSendLoading and so cancels the timer of
    // this name. Scheduled earlier, the send would never run.
    ScheduleOnce(kSendTimer, kSendDelay, [this](float) { PerformPendingSend(); });
}

// Runs when the delay ends and checks the state again, as it may have changed meanwhile. After a
// send the overlay and m_bSending stay on until OnCmdSent; if the conditions no longer hold, the
// form is released here.
void KUiMailBox::PerformPendingSend()
{
    if (m_bSending && g_pCoreShell && m_bCompose) {
        // The content goes to the core first, since the action that follows carries no data of its
        // own.
        g_pCoreShell->OperationRequest(GOI_MAIL_COMPOSE, ParamOf(m_PendingCompose), 0);
        SendAction(mail_ui_act_send);
        return;
    }
    HideSendLoading();
    m_bSending = false;
    m_BtnSend.Enable(true);
}

void KUiMailBox::ShowSendLoading()
{
    // Removing any earlier overlay first keeps a repeated call from stacking two layers.
    HideSendLoading();
    int w = m_Width, h = m_Height;
    if (w < 1 || h < 1) {
        w = static_cast<int>(GetContentSize().width);
        h = static_cast<int>(GetContentSize().height);
    }
    // A window without a usable size gets no overlay, but DoSend still schedules the send.
    if (w < 2 || h < 2)
        return;
    auto pLayer = host::MakeRef<host::ColorLayer>(host::Color{0, 0, 0, kLoadingAlpha},
                                                  host::Size{static_cast<float>(w), static_cast<float>(h)});
    // The layer borrows the timer's name, and HideSendLoading finds it by that name.
    pLayer->SetName(kSendTimer);
    pLayer->SetAnchor({0, 0});
    pLayer->SetPosition(0, 0);
    // Claims every touch on the window, and only there: the HUD's mail button may still hide it.
    host::TouchListener* pListener = pLayer->AddTouchListener();
    // The callback keeps a plain pointer because the listener belongs to the layer; a counted
    // reference there would make the layer hold itself.
    host::ColorLayer* pRaw = pLayer;
    pListener->onBegan = [pRaw](const host::Touch& touch) {
        return pRaw->CanBeSeen() && pRaw->ContainsWorldPoint(touch.location);
    };
    pListener->SetSwallow(true);
    pLayer->AttachChild(MakeSpinner({w / 2.0F, h / 2.0F - 12}, 32, 4));
    AttachChild(pLayer, kLoadingZOrder);

    m_SendLoadingText.SetText(TEncodeTextCopy(MailText("Sending", 64)));
    m_SendLoadingText.m_nFontSize = 22;
    m_SendLoadingText.SetSize(320, 32);
    // Half the text's width of 320 is taken off the middle: in a window 800 wide it runs from 240
    // to 560.
    m_SendLoadingText.SetPosition(w / 2 - 160, h / 2 - 72);
    m_SendLoadingText.SetZOrder(kLoadingZOrder + 1);
    m_SendLoadingText.BringToTop();
    m_SendLoadingText.Show();
}

// Also the way to cancel a waiting send, because it stops the timer. It leaves m_bSending and the
// Send button alone, so callers that end a send must reset both.
void KUiMailBox::HideSendLoading()
{
    Unschedule(kSendTimer);
    RemoveChildByName(kSendTimer);
    m_SendLoadingText.Hide();
    m_SendLoadingText.SetText({});
}

void KUiMailBox::OnCmdSent(const MAIL_UI_SENT& sent)
{
    HideSendLoading();
    m_bSending = false;
    m_BtnSend.Enable(true);
    // A failure has no message of its own: the form stays as it was.
    if (sent.wResult != mail_ok)
        return;
    ShowBox("SentOk", 128);
    // Done even if the form was closed in the meantime, because the letter took the items with it.
    // The boxes themselves are emptied by SetComposeMode below.
    ClearAttachRoomLocal();
    if (!m_bCompose)
        return;
    SetComposeMode(false);
    if (m_nRowCount == 0)
        SendAction(mail_ui_act_refresh);
}

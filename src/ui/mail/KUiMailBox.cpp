#include "ui/mail/KUiMailBox.h"

#include "base/container/ByteReader.h"
#include "base/text/FixedField.h"
#include "base/text/Text.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/mail/MailText.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiNotify.h"
#include "widgets/window/WndColor.h"

namespace {

constexpr size_t kCaptionSize = 160;
constexpr size_t kNoticeSize = 255;
constexpr int kFullBox = 20;
constexpr int kPreviewStep = 36;
constexpr int kAttachStepY = 34;
constexpr int kGridBelowLabel = 22;
constexpr int kBoxSize = 32;
constexpr uintptr_t kPlainBox = 3;

void PostNotice(std::string_view text)
{
    KSystemMessage msg;
    SetField(std::span(msg.szMessage).first(kNoticeSize), text);
    msg.eType = SMT_SYSTEM;
    msg.byConfirmType = SMCT_UI_MAIL;
    msg.byPriority = 1;
    KUiNotify::OnSystemMessageArrival(&msg, nullptr);
}

/// A box of the grid, from its own section or the shared one placed in rows below the label.
void LayOutBox(KWndObjectBox& box, const KIniFile& ini, std::string_view own, std::string_view shared,
               const KWndWindow& label, int nColumns, int i, int nStepY)
{
    if (ini.IsSectionExist(own)) {
        box.Init(ini, own);
        return;
    }
    if (!ini.IsSectionExist(shared))
        return;
    box.Init(ini, shared);
    box.SetSize(kBoxSize, kBoxSize);
    if (box.m_cColor)
        box.m_cColor->SetContentSize({kBoxSize, kBoxSize});
    const tagPOINT at = label.GetPosition();
    box.SetPosition(at.x + kPreviewStep * (i % nColumns), at.y + nStepY * (i / nColumns) + kGridBelowLabel);
}

} // namespace

KUiMailBox::KUiMailBox() : KGameWindow({.file = "MailBox.ini", .layer = WL_TOPMOST})
{
    AddControl(m_TabBackground[0], "Background_0");
    AddControl(m_TabBackground[1], "Background_1");
    AddControl(m_Status, "Status");
    AddControl(m_LblAttachInbox, "LblAttachInbox");
    AddControl(m_MailList, "MailList");
    AddControl(m_ListScroll, "ListScroll");
    AddControl(m_Subject, "Subject");
    AddControl(m_DateTime, "LblDateTime");
    AddControl(m_From, "From");
    AddControl(m_Body, "Body");
    AddButton(m_BtnTake, "BtnTake", [this] { OnTake(); });
    AddButton(m_BtnDelete, "BtnDelete", [this] { OnDelete(); });
    AddButton(m_BtnClose, "BtnClose", [] { CloseWindow(true); });
    AddButton(m_BtnCompose, "BtnCompose", [this] {
        SendAction(mail_ui_act_compose);
        SetComposeMode(true);
    });
    AddButton(m_BtnInbox, "BtnInbox", [this] { OnLeaveCompose(); });
    AddButton(m_BtnSend, "BtnSend", [this] { DoSend(); });
    AddButton(m_BtnCancelCompose, "BtnCancelCompose", [this] { OnLeaveCompose(); });
    AddChild(&m_SendLoadingText);
    AddControl(m_LblAttach, "LblAttach");
    AddControl(m_EditTo, "EditTo");
    AddControl(m_EditSubject, "EditSubject");
    AddControl(m_EditBody, "EditBody");
    AddControl(m_EditMoney, "EditMoney");
    AddControl(m_LblMoney, "LblMoney");
    AddControl(m_LblMoneyHave, "LblMoneyHave");
    for (KWndObjectBox& box : m_ItemBox)
        AddChild(&box);
    for (KWndObjectBox& box : m_AttachBox)
        AddChild(&box);

    // Both a tap and its release on a row arrive; a row already opened stops the second.
    for (const uint32_t uMsg : {WND_N_LIST_SELECT, WND_N_MSGLIST_CLICK, WND_N_MSGLIST_DBLCLICK})
        On(uMsg, m_MailList, [this](intptr_t nParam) { OnSelectMail(static_cast<int>(nParam)); });
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) {
        if (uParam == 1 && nParam == 0)
            DoDeleteCurrentMail();
    });
    On(WND_N_OBJECT_MOVE, [this](uintptr_t uParam, intptr_t nParam, int) {
        OnItemPickDrop(FromParam<const ITEM_PICKDROP_PLACE>(uParam),
                       FromParam<const ITEM_PICKDROP_PLACE>(static_cast<uintptr_t>(nParam)));
    });
    On(WND_N_OBJECT_OPERATE, [](uintptr_t, intptr_t, int) {});
    On(WND_N_OBJECT_ACTIVATE, [this](uintptr_t uParam, intptr_t, int) {
        if (m_bCompose)
            OnAttachActivate(FromParam<const KUiDraggedObject>(uParam));
    });
}

void KUiMailBox::Initialize()
{
    m_SendLoadingText.SetSize(320, 32);
    m_SendLoadingText.m_nFontSize = 22;
    m_SendLoadingText.SetAlignment(host::HAlign::Center, host::VAlign::Center);
    m_SendLoadingText.SetTextColor(::GetColor("255,240,180"));
    m_SendLoadingText.Hide();
    for (KWndObjectBox& box : m_ItemBox) {
        box.SetContainerId(UOC_ORTHER);
        box.m_bForceItemGlow = true;
        box.m_bFitImageToBox = true;
        box.HoldObject(CGOG_NOTHING, 0);
        box.Hide();
    }
    for (KWndObjectBox& box : m_AttachBox) {
        box.SetObjectGenre(CGOG_ITEM);
        box.SetContainerId(UOC_MAIL);
        box.m_bForceItemGlow = true;
        box.m_bFitImageToBox = true;
        box.HoldObject(CGOG_NOTHING, 0);
        box.Hide();
    }
    Hide();
    MailTextReload(g_UiBase.GetCurSchemePath());

    m_LblAttachInbox.SetText(MailText("AttachInbox", kCaptionSize));
    ClearShownTexts();
    m_Body.AddOneMessage(MailText("BodyPickHint", kCaptionSize));
    m_LblAttach.SetText(MailText("LblAttachCompose", kCaptionSize));
    m_LblMoney.SetText(MailText("LblMoney", kCaptionSize));
    m_LblMoneyHave.SetText({});
    const std::pair<KWndButton*, std::string_view> tips[] = {
        {&m_BtnTake, "TipTake"},           {&m_BtnDelete, "TipDelete"}, {&m_BtnClose, "TipClose"},
        {&m_BtnCompose, "TipCompose"},     {&m_BtnInbox, "TipInbox"},   {&m_BtnSend, "TipSend"},
        {&m_BtnCancelCompose, "TipCancel"}};
    for (const auto& [pButton, key] : tips)
        pButton->SetToolTipInfo(MailText(key, kCaptionSize));
    SetComposeMode(false);
}

void KUiMailBox::OnSchemeLoaded(const KIniFile& ini)
{
    for (int i = 0; i < kMailMaxItems; ++i) {
        LayOutBox(m_ItemBox[i], ini, fmt::format("ItemBox{}", i), "ItemBox", m_LblAttachInbox, 8, i, kPreviewStep);
        LayOutBox(m_AttachBox[i], ini, fmt::format("AttachBox{}", i), "AttachBox", m_LblAttach, kAttachColumns, i,
                  kAttachStepY);
    }
    m_BtnInbox.SetFrame(0);
    m_BtnSend.SetFrame(0);
    // A new layout shows every box: keep those that hold nothing out of sight.
    for (int i = m_nPreviewCount; i < kMailMaxItems; ++i)
        m_ItemBox[i].Hide();
    if (!m_bCompose)
        for (KWndObjectBox& box : m_AttachBox)
            box.Hide();
}

void KUiMailBox::LoadScheme(std::string_view folder)
{
    if (!m_pSelf)
        return;
    MailTextReload(folder);
    KGameWindow::LoadScheme(folder);
}

void KUiMailBox::OnDestroy()
{
    // The bag gives items to a form that is no more.
    if (m_bCompose)
        g_UiBase.SetStatus(UIS_S_IDLE);
    HideSendLoading();
    ClearPreviewItems();
    for (KWndObjectBox& box : m_AttachBox)
        box.HoldObject(CGOG_NOTHING, 0);
    KGameWindow::OnDestroy();
}

KUiMailBox* KUiMailBox::OpenWindow()
{
    const bool bWasShown = GetIfVisible() != nullptr;
    KUiMailBox* pSelf = Create();
    if (!pSelf)
        return nullptr;
    if (!bWasShown)
        UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    return m_pSelf;
}

void KUiMailBox::CloseWindow(bool bDestroy)
{
    KUiMailBox* pSelf = m_pSelf;
    if (!pSelf)
        return;
    const bool bVisible = pSelf->IsVisible();
    if (bVisible)
        s_nNewMailCount = 0;
    pSelf->HideSendLoading();
    pSelf->m_bSending = false;
    pSelf->LeaveComposeOnClose();
    if (bVisible && !bDestroy)
        pSelf->SendAction(mail_ui_act_close);
    pSelf->ClearDetail();
    UiCloseMessageBox();
    if (bDestroy)
        pSelf->Destroy();
    else
        pSelf->Hide();
}

bool KUiMailBox::IsComposeMode()
{
    return m_pSelf && m_pSelf->IsVisible() && m_pSelf->m_bCompose;
}

void KUiMailBox::ResetSessionNotify()
{
    s_bFullNotifyThisLogin = false;
    s_bUnreadNotifyThisLogin = false;
}

void KUiMailBox::RequestComposeTo(const char* pszName)
{
    if (!pszName || !*pszName)
        return;
    SetField(s_szPendingComposeTo, pszName);
    s_bPendingCompose = true;
}

// ---- The server's records

void KUiMailBox::OnSync(const void* pData, int nLen)
{
    if (!pData || nLen < static_cast<int>(sizeof(MAIL_UI_HDR)))
        return;
    const std::span bytes(static_cast<const uint8_t*>(pData), static_cast<size_t>(nLen));
    const MAIL_UI_HDR head = *ByteReader(bytes).Peek<MAIL_UI_HDR>();
    if (head.byVer != kMailUiVersion)
        return;
    switch (head.byCmd) {
    case mail_ui_cmd_open: {
        const bool bWasShown = GetIfVisible() != nullptr;
        KUiMailBox* pSelf = OpenWindow();
        // An open record never resets an inbox that is already in view.
        if (pSelf && (!bWasShown || s_bPendingCompose))
            pSelf->HandlePacket(pData, nLen);
        return;
    }
    case mail_ui_cmd_list:
    case mail_ui_cmd_detail:
    case mail_ui_cmd_preview: {
        // These fill a hidden window and never show it.
        const bool bWasShown = GetIfVisible() != nullptr;
        KUiMailBox* pSelf = m_pSelf ? m_pSelf : Create();
        if (!pSelf)
            return;
        pSelf->HandlePacket(pData, nLen);
        if (m_pSelf && !bWasShown && m_pSelf->IsVisible())
            m_pSelf->Hide();
        return;
    }
    case mail_ui_cmd_close:
        if (m_pSelf) {
            m_pSelf->HandlePacket(pData, nLen);
            CloseWindow(true);
        }
        return;
    case mail_ui_cmd_notify: {
        const auto notify = ByteReader(bytes).Read<MAIL_UI_NOTIFY>();
        if (!notify)
            return;
        if (notify->dwTotal != 0) {
            s_dwLastKnownTotal = notify->dwTotal;
            if (notify->dwTotal > kFullBox && !s_bFullNotifyThisLogin) {
                s_bFullNotifyThisLogin = true;
                PostNotice(MailText("FullInbox", kNoticeSize));
            }
        }
        if (notify->byNewMail != 0) {
            ++s_nNewMailCount;
            const std::string_view subject = FieldText(notify->szSubject);
            PostNotice(subject.empty() ? MailText("NewMail", kNoticeSize)
                                       : MailFormat("NewMailSubject", 96, 253, subject));
        } else if (notify->dwUnread != 0) {
            s_nNewMailCount = std::max<int64_t>(s_nNewMailCount, notify->dwUnread);
            if (!s_bUnreadNotifyThisLogin) {
                s_bUnreadNotifyThisLogin = true;
                PostNotice(MailText("NewMail", kNoticeSize));
            }
        }
        if (KUiMailBox* pSelf = m_pSelf) {
            if (notify->dwUnread != 0 || notify->dwTotal != 0) {
                pSelf->m_dwUnread = notify->dwUnread;
                pSelf->m_dwTotal = notify->dwTotal;
            }
            if (pSelf->IsVisible())
                pSelf->UpdateMailStatusText();
        }
        return;
    }
    case mail_ui_cmd_sent:
        if (m_pSelf && nLen >= static_cast<int>(sizeof(MAIL_UI_SENT)))
            m_pSelf->OnCmdSent(*ByteReader(bytes).Peek<MAIL_UI_SENT>());
        return;
    default:
        if (m_pSelf)
            m_pSelf->HandlePacket(pData, nLen);
        return;
    }
}

void KUiMailBox::HandlePacket(const void* pData, int nLen)
{
    const std::span bytes(static_cast<const uint8_t*>(pData), static_cast<size_t>(nLen));
    switch (bytes[0]) {
    case mail_ui_cmd_open: OnCmdOpen(); break;
    case mail_ui_cmd_list:
        if (bytes.size() >= sizeof(MAIL_UI_LIST))
            OnCmdList(bytes);
        break;
    case mail_ui_cmd_detail:
        if (bytes.size() >= sizeof(MAIL_UI_DETAIL))
            OnCmdDetail(bytes);
        break;
    case mail_ui_cmd_close: OnCmdClose(); break;
    case mail_ui_cmd_sent:
        if (bytes.size() >= sizeof(MAIL_UI_SENT))
            OnCmdSent(*ByteReader(bytes).Peek<MAIL_UI_SENT>());
        break;
    case mail_ui_cmd_preview:
        if (bytes.size() >= sizeof(MAIL_UI_PREVIEW))
            OnCmdPreview(bytes);
        break;
    default: break;
    }
}

void KUiMailBox::OnCmdOpen()
{
    s_nNewMailCount = 0;
    m_nRowCount = m_nPaintedCount = m_nAccCount = 0;
    m_nSelMailId = 0;
    m_uListSig = 0;
    m_dwUnread = m_dwTotal = 0;
    m_byHasMore = 0;
    SetComposeMode(false);
    ClearDetail();
    m_Body.AddOneMessage(MailText("BodyPickHintShort", kCaptionSize));
    m_LblAttachInbox.SetText(MailText("AttachInbox", kCaptionSize));
    m_BtnTake.Hide();
    m_MailList.Clear();
    ApplyPendingCompose();
}

void KUiMailBox::ApplyPendingCompose()
{
    if (!s_bPendingCompose)
        return;
    s_bPendingCompose = false;
    SendAction(mail_ui_act_compose);
    SetComposeMode(true);
    m_EditTo.SetText(FieldText(s_szPendingComposeTo));
    SetField(s_szPendingComposeTo, {});
}

void KUiMailBox::OnCmdClose()
{
    LeaveComposeOnClose();
    ClearDetail();
    m_nRowCount = m_nPaintedCount = m_nAccCount = 0;
    m_uListSig = 0;
}

void KUiMailBox::LeaveComposeOnClose()
{
    if (!m_bCompose)
        return;
    SendAction(mail_ui_act_cancel_compose);
    ClearAttachRoomLocal();
    SetComposeMode(false);
}

void KUiMailBox::ClearShownTexts()
{
    m_Subject.SetText({});
    m_DateTime.SetText({});
    m_From.SetText({});
    m_Body.Clear();
}

void KUiMailBox::SendAction(int nOp, int64_t nId) const
{
    if (!g_pCoreShell)
        return;
    const KUiMailActionReq request{.nOp = nOp, .nMailId = nId};
    g_pCoreShell->OperationRequest(GOI_MAIL_ACTION, ParamOf(request), 0);
}

void KUiMailBox::ShowBox(std::string_view key, size_t nSize)
{
    UIMessageBox(TEncodeTextCopy(MailText(key, nSize)), this, MailText("BtnConfirm", 32), {}, kPlainBox);
}

void KUiMailBox::UpdateMailStatusText()
{
    if (m_bCompose)
        return;
    const auto unread = std::count_if(m_Rows.begin(), m_Rows.begin() + m_nRowCount,
                                      [](const KUiMailListRow& row) { return (row.byFlags & mail_flag_read) == 0; });
    m_dwUnread = static_cast<uint32_t>(unread);
    m_Status.SetText(MailFormat("StatusUnread", 80, 63, static_cast<int64_t>(unread), m_nRowCount));
}

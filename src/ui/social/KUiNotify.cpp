/*
 * Collects system messages and requests, lists them newest first and sends the player's answers to
 * the core. On arrival, ordinary notices pass on to the chat lines and a revive prompt opens its
 * own box; the rest is copied into m_pMsgData. List rows and that vector share their indexes, so
 * both must change together. Picking a request opens an accept box and makes it the single handled
 * message, kept as a raw pointer and a row index until the dialog result returns. The time stamp
 * in uReservedForUi gives the order and lets Breathe remove old messages.
 */
#include "ui/social/KUiNotify.h"

#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/KUiStatus.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiTeamManage.h"
#include "widgets/window/WndMessage.h"

#include <algorithm>
#include <cstring>

namespace {

// Counts a terminator, so a row shows at most 127 bytes.
constexpr size_t kRowText = 128;
constexpr size_t kCaption = 32;
constexpr size_t kNameLimit = 32;
constexpr size_t kMinPlayerParam = 40; ///< The name and the inviter's slot, which follows at byte 36.
constexpr uint32_t kExpireMargin = 1000;
// Types above this are dropped on arrival, so a type added after SMCT_UI_MAIL needs this limit
// raised as well.
constexpr int kMaxConfirmType = SMCT_UI_MAIL;

/// "\Settings\EncodeTextUi.ini", opened at the first text read; a failed open is not tried again.
const KIniFile& EncodeTextUi()
{
    static const KIniFile file = [] {
        KIniFile ini;
        ini.Load(R"(\Settings\EncodeTextUi.ini)");
        return ini;
    }();
    return file;
}

std::string UiText(std::string_view key, size_t nSize)
{
    return EncodeTextUi().GetString("UiNotify", key, {}, nSize);
}

// The three views are keys of the "UiNotify" section, not texts to show; nIcon is an index into
// m_MsgIcon.
struct Request {
    std::string_view format;
    std::string_view accept;
    std::string_view refuse;
    int nIcon;
};

/// The confirm types that ask the player to accept or refuse.
const Request* RequestOf(unsigned uType)
{
    // A type listed here also needs a case in OnConfirmOperFinished, or its box opens and the
    // answer goes nowhere. Being listed also makes the type require a full player parameter on
    // arrival.
    static const std::map<unsigned, Request> kRequests = {
        {SMCT_UI_TEAM_INVITE, {"TeamInvite", "BtnAgree", "BtnReject", 2}},
        {SMCT_UI_TEAM_APPLY, {"TeamApply", "BtnAccept", "BtnReject", 2}},
        {SMCT_UI_FRIEND_INVITE, {"FriendInvite", "BtnAgree", "BtnRefuse", 3}},
        {SMCT_UI_TRADE, {"Trade", "BtnAccept", "BtnReject", 6}},
        {SMCT_UI_TONG_JOIN_APPLY, {"TongJoin", "BtnAccept", "BtnReject", 5}},
        {SMCT_UI_GAMEP2P, {"GameP2P", "BtnAgree", "BtnRefuse", 4}},
    };
    const auto found = kRequests.find(uType);
    return found != kRequests.end() ? &found->second : nullptr;
}

bool IsDropped(unsigned uType)
{
    return uType == SMCT_NONE || uType == SMCT_UI_INTERVIEW || uType == SMCT_DISCONNECT || uType > kMaxConfirmType;
}

std::string_view ParamName(std::span<const uint8_t> param)
{
    // Stops at 32 bytes or at the first zero byte, so a name that fills its field without a
    // terminator is still read within bounds.
    const std::string_view bytes(reinterpret_cast<const char*>(param.data()), std::min(param.size(), kNameLimit));
    return bytes.substr(0, bytes.find('\0'));
}

int32_t ParamIndex(std::span<const uint8_t> param)
{
    int32_t nIndex = 0;
    // A parameter too short to hold the slot gives 0. The value is copied because the byte buffer
    // promises no alignment for an int32_t.
    if (param.size() >= offsetof(KUiPlayerItem, nIndex) + sizeof(nIndex))
        std::memcpy(&nIndex, param.data() + offsetof(KUiPlayerItem, nIndex), sizeof(nIndex));
    return nIndex;
}

} // namespace

KUiNotify::KUiNotify() : KGameWindow({.file = "UiNotify.ini"})
{
    AddControl(m_NotifyList, "NotifyList");
    AddButton(m_CloseBtn, "CloseBtn", [this] {
        // Closing the window refuses the request whose box is open; the other messages stay
        // listed.
        RefuseHandled();
        Hide();
    });
    AddButton(m_ClearAllBtn, "ClearAllBtn", [this] { ClearAllMessages(); });
    On(WND_N_LIST_SELECT, m_NotifyList, [this](intptr_t nRow) { ConfirmMsg(static_cast<int>(nRow)); });
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) {
        OnConfirmOperFinished(static_cast<unsigned>(uParam), static_cast<int>(nParam));
    });
}

// Creates the window even when bShow is false, so a hidden list can go on collecting messages.
KUiNotify* KUiNotify::OpenWindow(bool bShow)
{
    KUiNotify* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->SetShown(bShow);
    pSelf->BringToTop();
    return pSelf;
}

void KUiNotify::CloseWindow(bool bDestroy)
{
    KGameWindow::CloseWindow(bDestroy);
}

int KUiNotify::GetNotifyCount()
{
    const KUiNotify* pSelf = GetSelf();
    return pSelf ? static_cast<int>(pSelf->m_pMsgData.size()) : 0;
}

void KUiNotify::OnSchemeLoaded(const KIniFile& ini)
{
    const uint32_t now = IR_GetCurrentTime();
    for (int k = 0; k < kNumIcons; ++k) {
        const std::string section = FormatText("MsgIcon_%d", k);
        Icon& icon = m_MsgIcon[k];
        icon.image = ini.GetString(section, "Image", {}, 128);
        // Missing keys give a single frame and an interval of 5.
        icon.nFrames = ini.GetInteger(section, "Frame", 1);
        icon.uInterval = static_cast<uint32_t>(ini.GetInteger(section, "Interval", 5));
        icon.nFrame = 0;
        icon.uFlipTime = now;
    }
}

void KUiNotify::OnDestroy()
{
    // Has to come before the clear: the refusal reads the handled message, which m_pMsgData owns.
    RefuseHandled();
    m_pMsgData.clear();
    m_NotifyList.Clear();
    KGameWindow::OnDestroy();
}

// ---- Arrival

void KUiNotify::OpenReviveBox()
{
    // The box needs an owner to receive its result, so the list window is created hidden if there
    // is none yet.
    KUiNotify* pList = GetSelf() ? GetSelf() : OpenWindow(false);
    UIMessageBox(UiText("Renascence", 128), pList, UiText("BackToTown", 64), {}, SMCT_UI_RENASCENCE);
    s_bReviveBoxOpen = true;
}

void KUiNotify::CloseReviveBox()
{
    // The flag is cleared as it is read, so a second call does nothing. g_UiInformation is closed
    // only while the flag says that the revive box was opened.
    if (std::exchange(s_bReviveBoxOpen, false))
        g_UiInformation.Close();
}

// Returns 1 when the message was shown, listed or merged with an equal one, and 0 when it was
// dropped.
int KUiNotify::OnSystemMessageArrival(const KSystemMessage* pMsg, const void* pParam)
{
    if (!pMsg)
        return 0;
    const unsigned uType = pMsg->byConfirmType;
    // Without a pointer the span is empty, whatever size the header claims.
    const std::span<const uint8_t> param(static_cast<const uint8_t*>(pParam), pParam ? pMsg->byParamSize : 0);
    if (pMsg->eType != SMT_NORMAL) {
        if (IsDropped(uType))
            return 0;
        if (uType == SMCT_UI_RENASCENCE) {
            OpenReviveBox();
            return 1;
        }
    } else if (uType != SMCT_MSG_BOX) {
        const std::string_view text = FieldText(pMsg->szMessage);
        KUiMsgCentrePad::SystemMessageArrival(text.data(), static_cast<unsigned short>(text.size()));
        return 1;
    }
    // A request without a whole player behind it could not be answered.
    if (RequestOf(uType) && param.size() < kMinPlayerParam)
        return 0;
    // Auto-play may answer a team invitation itself; the request waits in the list all the same.
    if (pMsg->eType == SMT_TEAM && uType == SMCT_UI_TEAM_INVITE)
        KUiAutoPlay::AddTeamInviteList(ParamIndex(param), ParamName(param));

    KUiNotify* pSelf = GetSelf();
    // A header that claims a parameter but comes without one is not compared, since its empty span
    // could match a different message.
    if (pSelf && (pParam || pMsg->byParamSize == 0) && pSelf->FilterSameMsg(*pMsg, param))
        return 1;
    // Passes on the present visibility, so a new message does not open a list that the player has
    // closed.
    pSelf = OpenWindow(pSelf && pSelf->IsVisible());
    // A full list drops the new message and keeps the old ones.
    if (!pSelf || pSelf->m_pMsgData.size() >= kMaxMessages)
        return 0;
    // Header and parameter are copied because the answer is sent long after this call, from the
    // parameter stored here.
    auto pCopy = std::make_unique<Message>(Message{*pMsg, {param.begin(), param.end()}});
    // Matches the header to the bytes really stored, for instance 0 when there was no pointer.
    pCopy->head.byParamSize = static_cast<uint8_t>(pCopy->param.size());
    pCopy->head.uReservedForUi = IR_GetCurrentTime();
    // A message without text would get no row, and RebuildNotifyList would throw it away again.
    if (GetNotifyDisplayText(*pCopy).empty())
        return 0;
    pSelf->m_pMsgData.push_back(std::move(pCopy));
    pSelf->RebuildNotifyList();
    return 1;
}

bool KUiNotify::FilterSameMsg(const KSystemMessage& msg, std::span<const uint8_t> param)
{
    for (const auto& pMessage : m_pMsgData) {
        const KSystemMessage& head = pMessage->head;
        if (head.byConfirmType != msg.byConfirmType || FieldText(head.szMessage) != FieldText(msg.szMessage) ||
            !std::ranges::equal(pMessage->param, param))
            continue;
        // A repeat adds no row; it renews the stamp, so the message lives for another full
        // interval and sorts to the top at the next rebuild. While the window is hidden neither
        // rows nor vector move, so their indexes still agree.
        pMessage->head.uReservedForUi = IR_GetCurrentTime();
        if (IsVisible())
            RebuildNotifyList();
        return true;
    }
    return false;
}

std::string KUiNotify::GetNotifyDisplayText(const Message& message)
{
    const unsigned uType = message.head.byConfirmType;
    if (uType == SMCT_UI_RENASCENCE || IsDropped(uType))
        return {};
    std::string text;
    // A request shows its configured format filled with the player's name; other types show the
    // text they came with.
    if (const Request* pRequest = RequestOf(uType))
        text = FormatTextLimited(kRowText - 1, UiText(pRequest->format, kRowText), ParamName(message.param));
    else
        text = std::string(FieldText(message.head.szMessage));
    text.resize(std::min(text.size(), kRowText - 1));
    return text;
}

// ---- The rows

void KUiNotify::RebuildNotifyList()
{
    m_NotifyList.Clear();
    // Newest first. Messages with equal stamps keep their order, so rows do not swap places
    // between rebuilds.
    std::ranges::stable_sort(m_pMsgData, std::greater{}, [](const auto& p) { return p->head.uReservedForUi; });
    std::vector<std::unique_ptr<Message>> rows;
    m_nHandlingIndex = -1;
    for (auto& pMessage : m_pMsgData) {
        const std::string text = GetNotifyDisplayText(*pMessage);
        if (text.empty())
            continue;
        const int nIndex = static_cast<int>(rows.size());
        // The label carries the message's position in the new vector, which is the index
        // ConfirmMsg receives on a click.
        m_NotifyList.AddLabelBtn(TEncodeTextCopy(text), nIndex);
        // Sorting may have moved the handled message, so its row is found again by address; the
        // messages themselves do not move in memory.
        if (pMessage.get() == m_pHandlingMsg)
            m_nHandlingIndex = nIndex;
        rows.push_back(std::move(pMessage));
    }
    // If the handled message got no row, it is destroyed by the assignment below, so the pointer
    // must be cleared first.
    if (m_pHandlingMsg && m_nHandlingIndex < 0)
        m_pHandlingMsg = nullptr;
    m_pMsgData = std::move(rows);
}

// Ages a message so that the next Breathe removes it, instead of erasing it while callers still
// hold a reference. With an interval of 60000 and a clock of 100000 the stamp becomes 39000, an
// age of 61000.
void KUiNotify::Expire(Message& message) const
{
    message.head.uReservedForUi = IR_GetCurrentTime() - m_uDisappearInterval - kExpireMargin;
}

void KUiNotify::ConfirmMsg(int nIndex)
{
    // A click on the row whose box is already open is ignored; otherwise the request would be
    // refused and asked again.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_pMsgData.size()) || nIndex == m_nHandlingIndex)
        return;
    Message& message = *m_pMsgData[nIndex];
    const unsigned uType = message.head.byConfirmType;
    if (const Request* pRequest = RequestOf(uType)) {
        const std::string text = TEncodeTextCopy(GetNotifyDisplayText(message));
        if (text.empty())
            return;
        // Only one request can be open, so the earlier one is refused first. That call only ages
        // its message and erases nothing, so the reference and nIndex stay valid.
        if (m_pHandlingMsg)
            OnConfirmOperFinished(m_pHandlingMsg->head.byConfirmType, 1);
        m_pHandlingMsg = &message;
        m_nHandlingIndex = nIndex;
        // The type goes along with the box and comes back with its result, where it is compared
        // with the handled message.
        UIAcceptInvite(text, this, UiText(pRequest->accept, kCaption), UiText(pRequest->refuse, kCaption), uType,
                       m_MsgIcon[pRequest->nIcon].image);
        return;
    }
    // These types need no answer: the click opens the matching window, and the message then
    // expires. A type without a case just expires.
    switch (uType) {
    case SMCT_MSG_BOX: UIMessageBox(FieldText(message.head.szMessage)); break;
    case SMCT_UI_ATTRIBUTE: KUiStatus::OpenWindow(); break;
    case SMCT_UI_SKILLS: KUiSkills::OpenWindow(-1); break;
    case SMCT_UI_ATTRIBUTE_SKILLS:
        KUiStatus::OpenWindow();
        KUiSkills::OpenWindow(-1);
        break;
    case SMCT_UI_TEAM: KUiTeamManage::OpenWindow(); break;
    case SMCT_UI_MAIL:
        if (g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_MAIL_BOX_OPEN, 0, 0);
        break;
    default: break;
    }
    Expire(message);
}

void KUiNotify::OnConfirmOperFinished(unsigned uType, int nChoice)
{
    // Choice 0 is the accept button and becomes 1 for the core; any other choice is a refusal. The
    // revive request sends the raw choice instead.
    const intptr_t accept = nChoice == 0 ? 1 : 0;
    if (uType == SMCT_UI_RENASCENCE) {
        s_bReviveBoxOpen = false;
        if (g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_PLAYER_RENASCENCE, 0, nChoice);
        return;
    }
    // Only the box of the request being answered answers it: a late result of another kind of box must not send
    // this request's answer, nor forget it.
    if (!m_pHandlingMsg || uType != m_pHandlingMsg->head.byConfirmType)
        return;
    const std::span<const uint8_t> param = m_pHandlingMsg->param;
    // Points into the stored message, which stays alive during these calls because it is erased
    // later, by Breathe.
    const auto uPlayer = reinterpret_cast<uintptr_t>(param.data());
    if (g_pCoreShell) {
        switch (uType) {
        case SMCT_UI_TEAM_INVITE: g_pCoreShell->TeamOperation(TEAM_OI_INVITE_RESPONSE, uPlayer, accept); break;
        case SMCT_UI_TEAM_APPLY: g_pCoreShell->TeamOperation(TEAM_OI_APPLY_RESPONSE, uPlayer, accept); break;
        case SMCT_UI_FRIEND_INVITE:
            g_pCoreShell->OperationRequest(GOI_CHAT_FRIEND_INVITE, uPlayer, accept);
            // The acceptance has been sent by now; with 100 or more entries the player also gets a
            // notice.
            if (accept && KUiChatCentre::GetCount() >= 100)
                g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, 13, 0);
            break;
        case SMCT_UI_TRADE: g_pCoreShell->OperationRequest(GOI_TRADE_INVITE_RESPONSE, uPlayer, accept); break;
        case SMCT_UI_TONG_JOIN_APPLY: g_pCoreShell->TongOperation(GTOI_TONG_JOIN_REPLY, uPlayer, accept); break;
        case SMCT_UI_GAMEP2P: {
            // This request is answered with the inviter's slot and the choice as two integers, not
            // with the player parameter.
            const std::array<int32_t, 2> answer = {ParamIndex(param), static_cast<int32_t>(accept)};
            g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, 3, reinterpret_cast<intptr_t>(answer.data()));
            break;
        }
        default: break;
        }
    }
    const auto handled = std::ranges::find(m_pMsgData, m_pHandlingMsg, &std::unique_ptr<Message>::get);
    if (handled != m_pMsgData.end())
        Expire(**handled);
    m_pHandlingMsg = nullptr;
    m_nHandlingIndex = -1;
}

// Sends the refusal before closing the box. The handled pointer is already null by then, so a late
// result from the box is ignored.
void KUiNotify::RefuseHandled()
{
    if (!m_pHandlingMsg)
        return;
    OnConfirmOperFinished(m_pHandlingMsg->head.byConfirmType, 1);
    g_UiInformation3.Close();
}

// Removes the message from vector and list alike to keep their indexes equal. nIndex must be
// valid, and the caller has to correct m_nHandlingIndex.
void KUiNotify::RemoveMessageAt(int nIndex)
{
    m_pMsgData.erase(m_pMsgData.begin() + nIndex);
    m_NotifyList.RemoveAMessage(nIndex);
}

void KUiNotify::ClearAllMessages()
{
    RefuseHandled();
    m_pMsgData.clear();
    m_NotifyList.Clear();
    m_pHandlingMsg = nullptr;
    m_nHandlingIndex = -1;
}

// ---- Time

void KUiNotify::Breathe()
{
    const uint32_t now = IR_GetCurrentTime();
    // Runs from the end so that an erased entry does not shift those still to be visited.
    for (int i = static_cast<int>(m_pMsgData.size()) - 1; i >= 0; --i) {
        // The unsigned difference stays right when the clock wraps: a stamp of 0xFFFFFF00 and a
        // time of 0x100 give an age of 512.
        if (now - m_pMsgData[i]->head.uReservedForUi < m_uDisappearInterval)
            continue;
        if (m_pMsgData[i].get() == m_pHandlingMsg) {
            // Unanswered for too long: the box goes, and nothing is sent.
            g_UiInformation3.Close();
            m_pHandlingMsg = nullptr;
            m_nHandlingIndex = -1;
        } else if (m_nHandlingIndex > i) {
            // A row above the handled one disappears, so the handled row moves up: with row 5
            // handled, removing row 2 makes it row 4.
            --m_nHandlingIndex;
        }
        RemoveMessageAt(i);
    }
}

void KUiNotify::PaintWindow()
{
    KGameWindow::PaintWindow();
    // The icon frames advance during painting, so they stand still while the window is not
    // painted.
    for (Icon& icon : m_MsgIcon) {
        if (!icon.image.empty())
            IR_NextFrame(icon.nFrame, icon.nFrames, icon.uInterval, icon.uFlipTime);
    }
}

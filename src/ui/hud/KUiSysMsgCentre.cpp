/*
 * Takes in system messages and holds them behind a row of icons until they are clicked or expire.
 * AMessageArrival either deals with a message at once or copies it into a queue; Breathe slides
 * the front of the queue to its icon and files it in a group, one group per message type, with the
 * non-empty groups always first. PaintWindow draws the text and icon of the first group only. A
 * click takes a message out and opens what it asks for, and a request is kept aside until its box
 * reports an answer, which goes to the core. Stored messages are reused through a small pool.
 */
#include "ui/hud/KUiSysMsgCentre.h"

#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/KUiStatus.h"
#include "ui/shell/KUiBase.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiTeamManage.h"

#include <cstring>

namespace {

constexpr int kSlideStep = 24;
// Counts a closing zero, so at most 127 bytes of text are used.
constexpr size_t kShownTextSize = 128;
constexpr size_t kNameLength = 31;
// Where the 4-byte value starts in a request's block, so a block needs 40 bytes to carry it.
constexpr size_t kPlayerValueOffset = 36;
constexpr unsigned kRenascence = SMCT_UI_RENASCENCE;
constexpr int kFullFriendList = 100;
constexpr uintptr_t kFriendListFullNotice = 13;

/// Of a stored request.
struct Invitation {
    std::string_view format;
    std::string_view first;
    std::string_view second;
    int nIcon; ///< The icon picture that the box shows.
};

// Null also tells the callers that a type is not a request with two answers. The icon number
// counts from 0, so 2 is the picture of section MsgIcon_3, which belongs to message type 3.
const Invitation* FindInvitation(int nConfirmType)
{
    static const Invitation kTeamInvite{"%s gửi lời mời bạn gia nhập tổ đội"_tcvn, "Đồng ý "_tcvn, "Cự tuyệt"_tcvn, 2};
    static const Invitation kTeamApply{"%s xin gia nhập tổ đội của bạn"_tcvn, "Chấp nhận"_tcvn, "Cự tuyệt"_tcvn, 2};
    static const Invitation kFriend{"%s xin được kết giao bằng hữu với bạn"_tcvn, "Đồng ý "_tcvn, "Từ chối"_tcvn, 3};
    static const Invitation kTrade{"%s hy vọng cùng với bạn trao đổi"_tcvn, "Chấp nhận"_tcvn, "Cự tuyệt"_tcvn, 6};
    static const Invitation kTong{"%s xin gia nhập vào bang hội"_tcvn, "Chấp nhận"_tcvn, "Cự tuyệt"_tcvn, 5};
    static const Invitation kGame{"%s mời bạn chơi Oẳn Tù Tì"_tcvn, "Đồng ý"_tcvn, "Từ chối"_tcvn, 4};
    switch (nConfirmType) {
    case SMCT_UI_TEAM_INVITE: return &kTeamInvite;
    case SMCT_UI_TEAM_APPLY: return &kTeamApply;
    case SMCT_UI_FRIEND_INVITE: return &kFriend;
    case SMCT_UI_TRADE: return &kTrade;
    case SMCT_UI_TONG_JOIN_APPLY: return &kTong;
    case SMCT_UI_GAMEP2P: return &kGame;
    default: return nullptr;
    }
}

/// The types whose action reads the other player's name and value from the block.
bool NeedsRequestBlock(int nConfirmType)
{
    return FindInvitation(nConfirmType) || nConfirmType == SMCT_UI_INTERVIEW;
}

// The view points into the message's own buffer, so it must be used or copied before the message
// is released.
std::string_view RequesterName(const KUiSysMsgCentre::StoredMessage& msg)
{
    const auto* pName = reinterpret_cast<const char*>(msg.params.data());
    return FieldText({pName, std::min(msg.params.size(), kNameLength)});
}

int32_t RequesterValue(const KUiSysMsgCentre::StoredMessage& msg)
{
    int32_t nValue = 0;
    if (msg.params.size() >= kPlayerValueOffset + sizeof(nValue))
        std::memcpy(&nValue, msg.params.data() + kPlayerValueOffset, sizeof(nValue));
    return nValue;
}

/// The block as the core reads it: a player record, zero beyond what came.
KUiPlayerItem RequesterRecord(const KUiSysMsgCentre::StoredMessage& msg)
{
    KUiPlayerItem player;
    // Bounded by paramLength and not by the buffer, because a pooled buffer can be longer than the
    // message and still hold bytes of an earlier one.
    std::memcpy(&player, msg.params.data(), std::min(msg.paramLength, sizeof(player)));
    return player;
}

std::string ShownText(const KSystemMessage& msg)
{
    std::string text(FieldText(msg.szMessage).substr(0, kShownTextSize - 1));
    TEncodeText(text);
    return text;
}

bool SameText(const KSystemMessage& a, const KSystemMessage& b)
{
    return FieldText(a.szMessage) == FieldText(b.szMessage);
}

} // namespace

KUiSysMsgCentre::KUiSysMsgCentre() : KGameWindow({.file = "UiSysMsgCentre.ini", .layer = WL_TOPMOST})
{
    AddControl(m_MsgTextWnd, "MsgText");
    for (int i = 0; i < kNumGroups; ++i) {
        AddControl(m_MsgIconBtn[i], fmt::format("MsgIcon_{}", i + 1));
        // Index 0 is the front of the group, the message with the highest priority.
        On(WND_N_BUTTON_CLICK, m_MsgIconBtn[i], [this, i](intptr_t) { DeleteMsgInHeap(i, 0, false, true); });
    }
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) {
        // The first value is the confirm type that was given to the box when it was opened, the
        // second the button chosen.
        OnConfirmOperFinished(static_cast<unsigned>(uParam), static_cast<int>(nParam));
    });
}

KUiSysMsgCentre::~KUiSysMsgCentre() = default;

KUiSysMsgCentre* KUiSysMsgCentre::OpenWindow()
{
    KUiSysMsgCentre* pSelf = Create();
    if (pSelf)
        pSelf->Show();
    return pSelf;
}

void KUiSysMsgCentre::CloseWindow()
{
    if (m_pSelf) {
        m_pSelf->Clear();
        KGameWindow::CloseWindow(true);
    }
}

void KUiSysMsgCentre::Initialize()
{
    Hide();
}

void KUiSysMsgCentre::OnSchemeLoaded(const KIniFile& ini)
{
    for (int i = 0; i < kNumGroups; ++i) {
        const std::string section = fmt::format("MsgIcon_{}", i + 1);
        m_MsgIcon[i] = {ini.GetString(section, "Image", {}, 128), ini.GetInteger(section, "Frame", 0)};
        m_MsgIconBtn[i].SetImage({});
        m_MsgIconBtn[i].Hide();
    }
    // Forgetting what was shown makes the next paint set the picture and text again from the new
    // scheme.
    m_nShownIconType = -1;
    m_ShownText.clear();
    m_uMoveInterval = 20;
    if (const KIniFile* pSetting = g_UiBase.GetCommConfigFile()) {
        m_uMoveInterval = static_cast<uint32_t>(pSetting->GetInteger("Main", "SysMsgMoveInterval", 20));
        m_uDisappearInterval = static_cast<uint32_t>(pSetting->GetInteger("Main", "SysMsgDisappearInterval", 30000));
        g_UiBase.CloseCommConfigFile();
    }
}

// Returns 1 when the message was taken, which includes a duplicate that is dropped, and 0 when it
// was refused. A size without a block is refused, since the block is copied later.
int KUiSysMsgCentre::AMessageArrival(const KSystemMessage* pMsg, const void* pParam)
{
    if (!pMsg || !m_pSelf || (pMsg->byParamSize > 0 && !pParam))
        return 0;
    return m_pSelf->Arrive(*pMsg, static_cast<const uint8_t*>(pParam));
}

int KUiSysMsgCentre::ShowNotice(std::string_view text)
{
    KSystemMessage message{.eType = SMT_SYSTEM, .byConfirmType = SMCT_NONE};
    SetField(message.szMessage, text);
    return AMessageArrival(&message, nullptr);
}

int KUiSysMsgCentre::Arrive(const KSystemMessage& msg, const uint8_t* pParam)
{
    // The actions read the name and the player's value whatever the block's size.
    if (NeedsRequestBlock(msg.byConfirmType) && msg.byParamSize < kRequestBlockSize)
        return 0;
    // The auto-play only gets a note of the inviter; the invitation goes on through the checks
    // below like any other message.
    if (msg.eType == SMT_TEAM && msg.byConfirmType == SMCT_UI_TEAM_INVITE && pParam) {
        KUiPlayerItem inviter;
        std::memcpy(&inviter, pParam, std::min<size_t>(msg.byParamSize, sizeof(inviter)));
        KUiAutoPlay::AddTeamInviteList(inviter.nIndex, FieldText(inviter.Name));
    }
    if (msg.eType == SMT_NORMAL) {
        const std::string_view text = FieldText(msg.szMessage);
        KUiMsgCentrePad::SystemMessageArrival(text.data(), static_cast<unsigned short>(text.size()));
        return 1;
    }
    if (msg.byConfirmType == kRenascence) {
        UIMessageBox("Bạn đã bị trọng thương!"_tcvn, this, "Về thành dưỡng sức"_tcvn, {}, kRenascence);
        return 1;
    }
    // There is no icon for later types.
    if (msg.eType > kNumGroups)
        return 0;
    // Messages of the box type skip the filter, so identical ones are all kept.
    if (msg.byConfirmType != SMCT_MSG_BOX && FilterSameMsg(msg, pParam))
        return 1;

    std::unique_ptr<StoredMessage> pCopy = GetAMsgSpace(msg.byParamSize);
    // In a stored message byParamSize is the buffer's capacity, so it has to survive the copy of
    // the header. A 12-byte block in a reused 40-byte buffer leaves byParamSize at 40 and
    // paramLength at 12.
    const uint8_t byCapacity = pCopy->message.byParamSize;
    pCopy->message = msg;
    pCopy->message.byParamSize = byCapacity;
    if (msg.byParamSize > 0)
        std::memcpy(pCopy->params.data(), pParam, msg.byParamSize);
    pCopy->paramLength = msg.byParamSize;
    // The arrival time, from which ExpireNotices counts.
    pCopy->message.uReservedForUi = IR_GetCurrentTime();
    m_Queue.push_back(std::move(pCopy));
    // Only a message that finds the queue empty starts to slide; later ones wait until
    // MovePopupedMsgToHeap reaches them.
    if (m_Queue.size() == 1)
        SetPopupMsgDest();
    return 1;
}

// The stored size is a capacity, hence the >= and the comparison of only as many bytes as the new
// message has. A request whose box is already open is in neither list, so a repeat of it is queued
// again.
bool KUiSysMsgCentre::FilterSameMsg(const KSystemMessage& msg, const uint8_t* pParam) const
{
    const auto same = [&](const std::unique_ptr<StoredMessage>& pStored) {
        const KSystemMessage& stored = pStored->message;
        return stored.eType == msg.eType && stored.byConfirmType == msg.byConfirmType &&
               stored.byPriority == msg.byPriority && SameText(stored, msg) && stored.byParamSize >= msg.byParamSize &&
               (msg.byParamSize == 0 || std::memcmp(pStored->params.data(), pParam, msg.byParamSize) == 0);
    };
    if (std::any_of(m_Queue.rbegin(), m_Queue.rend(), same))
        return true;
    for (const MessageList& group : m_Groups) {
        if (group.empty())
            break;
        // A group holds a single type, so its front speaks for all of it.
        if (group.front()->message.eType == msg.eType && std::ranges::any_of(group, same))
            return true;
    }
    return false;
}

std::unique_ptr<KUiSysMsgCentre::StoredMessage> KUiSysMsgCentre::GetAMsgSpace(size_t paramSize)
{
    for (auto it = m_Pool.rbegin(); it != m_Pool.rend(); ++it) {
        if ((*it)->params.size() >= paramSize) {
            std::unique_ptr<StoredMessage> pFound = std::move(*it);
            // A reverse iterator's base is one element further on, so the next one's base is the
            // element just emptied. Erasing it keeps null pointers out of the pool.
            m_Pool.erase(std::next(it).base());
            return pFound;
        }
    }
    // None is large enough: the last one makes room for a new one.
    if (!m_Pool.empty())
        m_Pool.pop_back();
    auto pNew = std::make_unique<StoredMessage>();
    pNew->params.resize(paramSize);
    pNew->message.byParamSize = static_cast<uint8_t>(paramSize);
    return pNew;
}

void KUiSysMsgCentre::ReleaseToPool(std::unique_ptr<StoredMessage> pMsg)
{
    // Accepts null, which OpenInvitation passes when no earlier request was held. Beyond
    // kMaxPooled the message is simply freed.
    if (pMsg && m_Pool.size() < kMaxPooled)
        m_Pool.push_back(std::move(pMsg));
}

void KUiSysMsgCentre::SetPopupMsgDest()
{
    if (m_Queue.empty())
        return;
    const uint8_t eType = m_Queue.front()->message.eType;
    int nDest = 0;
    // Stops at the group of the same type or else at the first empty one. With groups of types 3
    // and 5, a message of type 5 gets index 1 and one of type 6 gets index 2; kNumGroups means
    // that there is no place.
    while (nDest < kNumGroups && !m_Groups[nDest].empty() && m_Groups[nDest].front()->message.eType != eType)
        ++nDest;
    m_nPopupMsgDestIndex = nDest;
    const int nIconX = nDest < kNumGroups ? m_MsgIconBtn[nDest].GetPosition().x : 0;
    m_nPopupMsgDestX = nIconX + GetPosition().x;
    // -1 means that nothing is sliding. A slide under way keeps its position and only gets a new
    // target.
    if (m_nPopupMsgX == -1) {
        m_nPopupMsgX = 0;
        m_nPopupMsgY = 0;
    }
}

// The queue must not be empty. The target index is still right here, because it is worked out
// again whenever a group is filled or removed.
void KUiSysMsgCentre::MovePopupedMsgToHeap()
{
    std::unique_ptr<StoredMessage> pMsg = std::move(m_Queue.front());
    m_Queue.erase(m_Queue.begin());
    m_nPopupMsgX = -1;
    if (m_nPopupMsgDestIndex < kNumGroups) {
        MessageList& group = m_Groups[m_nPopupMsgDestIndex];
        const uint8_t byPriority = pMsg->message.byPriority;
        // Higher priorities come first, and among equals the newest. A 3 added to 5, 3, 3, 1 goes
        // in at index 1.
        const auto place = std::ranges::find_if(
            group, [byPriority](const auto& pStored) { return pStored->message.byPriority <= byPriority; });
        group.insert(place, std::move(pMsg));
    } else {
        // An eighth type while all seven groups are taken has no icon to wait at.
        ReleaseToPool(std::move(pMsg));
    }
    if (!m_Queue.empty())
        SetPopupMsgDest();
}

void KUiSysMsgCentre::ExpireNotices()
{
    for (int nGroup = 0; nGroup < kNumGroups && !m_Groups[nGroup].empty(); ++nGroup) {
        // Runs backwards so that a deletion does not shift the messages still to be checked. If
        // the group empties, the next one moves into its place and is looked at on the next
        // Breathe.
        for (int i = static_cast<int>(m_Groups[nGroup].size()) - 1; i >= 0; --i) {
            const KSystemMessage& msg = m_Groups[nGroup][i]->message;
            // IR_IsTimePassed works on this copy, so the stored arrival time is not touched.
            uint32_t uArrival = msg.uReservedForUi;
            if (msg.byConfirmType == SMCT_CLICK &&
                IR_IsTimePassed(m_uDisappearInterval * (msg.byPriority + 1u), uArrival))
                DeleteMsgInHeap(nGroup, i, true, false);
        }
    }
}

void KUiSysMsgCentre::Breathe()
{
    ExpireNotices();
    if (!m_Queue.empty() && IR_IsTimePassed(m_uMoveInterval, m_uLastMovementTime)) {
        // The slide starts at 0 and goes left, so with a target of 100 the first step gives -24
        // and the message lands at once. Steps of 24 from 0 never hit the -1 that marks no slide.
        m_nPopupMsgX -= kSlideStep;
        if (m_nPopupMsgX <= m_nPopupMsgDestX)
            MovePopupedMsgToHeap();
    }
}

void KUiSysMsgCentre::PaintWindow()
{
    KGameWindow::PaintWindow();
    if (m_Groups[0].empty()) {
        m_MsgTextWnd.Hide();
        m_MsgIconBtn[0].Hide();
        m_nShownIconType = -1;
        return;
    }
    const KSystemMessage& first = m_Groups[0].front()->message;
    if (first.szMessage[0]) {
        std::string text = ShownText(first);
        // The text control is only set when the text differs, as this runs on every paint.
        if (text != m_ShownText) {
            m_ShownText = std::move(text);
            m_MsgTextWnd.SetText(m_ShownText);
        }
        m_MsgTextWnd.Show();
    }
    ShowFirstIcon();
}

void KUiSysMsgCentre::ShowFirstIcon()
{
    const int nType = m_Groups[0].front()->message.eType;
    // Types count from 1 and pictures from 0. A type outside the range keeps the picture that is
    // already there.
    if (nType != m_nShownIconType && nType >= 1 && nType <= kNumGroups) {
        const IconPicture& icon = m_MsgIcon[nType - 1];
        m_MsgIconBtn[0].SetImage(icon.image);
        m_MsgIconBtn[0].SetFrame(icon.nFrame);
        m_nShownIconType = nType;
    }
    m_MsgIconBtn[0].Show();
}

void KUiSysMsgCentre::ShowGroupText()
{
    // Always the first group's text, whichever group has just lost a message.
    m_ShownText = m_Groups[0].empty() ? std::string() : ShownText(m_Groups[0].front()->message);
    m_MsgTextWnd.SetText(m_ShownText);
}

void KUiSysMsgCentre::DeleteMsgInHeap(int nHeapIndex, int nMsgIndex, bool bImmedDel, bool bTobeConfirm)
{
    if (nHeapIndex < 0 || nHeapIndex >= kNumGroups)
        return;
    MessageList& group = m_Groups[nHeapIndex];
    // A click on an icon whose group is empty ends here.
    if (nMsgIndex < 0 || nMsgIndex >= static_cast<int>(group.size()))
        return;
    std::unique_ptr<StoredMessage> pMsg = std::move(group[nMsgIndex]);
    group.erase(group.begin() + nMsgIndex);
    if (group.empty()) {
        // The groups after it move down, so that the non-empty ones stay first.
        std::rotate(m_Groups.begin() + nHeapIndex, m_Groups.begin() + nHeapIndex + 1, m_Groups.end());
        // The groups have moved, so a sliding message may now belong at another index. With an
        // empty queue this does nothing.
        SetPopupMsgDest();
        m_ShownText.clear();
        m_MsgTextWnd.SetText({});
        // The first group may now be of another type, so its picture has to be set again.
        m_nShownIconType = -1;
    } else {
        ShowGroupText();
    }
    // An immediate deletion wins over a confirmation.
    if (bTobeConfirm && !bImmedDel)
        ConfirmMsg(std::move(pMsg));
    else
        ReleaseToPool(std::move(pMsg));
}

void KUiSysMsgCentre::ConfirmMsg(std::unique_ptr<StoredMessage> pMsg)
{
    switch (pMsg->message.byConfirmType) {
    case SMCT_MSG_BOX: UIMessageBox(FieldText(pMsg->message.szMessage), nullptr, "Xác nhận"_tcvn); break;
    case SMCT_UI_TEAM_INVITE:
    case SMCT_UI_TEAM_APPLY:
    case SMCT_UI_FRIEND_INVITE:
    case SMCT_UI_TRADE:
    case SMCT_UI_TONG_JOIN_APPLY:
    // The request is handed on and must outlive this call, so this returns instead of reaching the
    // release at the end.
    case SMCT_UI_GAMEP2P: OpenInvitation(std::move(pMsg)); return;
    case SMCT_UI_ATTRIBUTE: KUiStatus::OpenWindow(); break;
    case SMCT_UI_SKILLS: KUiSkills::OpenWindow(-1); break;
    case SMCT_UI_ATTRIBUTE_SKILLS:
        KUiStatus::OpenWindow();
        KUiSkills::OpenWindow(-1);
        break;
    case SMCT_UI_INTERVIEW: KUiPlayerBar::InputNameMsg(false, RequesterName(*pMsg), true); break;
    case SMCT_UI_TEAM: KUiTeamManage::OpenWindow(); break;
    default: break;
    }
    ReleaseToPool(std::move(pMsg));
}

void KUiSysMsgCentre::OpenInvitation(std::unique_ptr<StoredMessage> pMsg)
{
    const int nConfirmType = pMsg->message.byConfirmType;
    // Not checked for null: only the types listed in ConfirmMsg may come here, so a new request
    // type has to be added both there and in FindInvitation.
    const Invitation& invitation = *FindInvitation(nConfirmType);
    // Built before the message is moved into m_pHandlingMsg below, after which pMsg is empty.
    const std::string text = FormatTextLimited(kShownTextSize - 1, invitation.format, RequesterName(*pMsg));
    // The box that was open for an earlier request is replaced, so that request is never answered.
    ReleaseToPool(std::exchange(m_pHandlingMsg, std::move(pMsg)));
    UIAcceptInvite(text, this, invitation.first, invitation.second, static_cast<uintptr_t>(nConfirmType),
                   m_MsgIcon[invitation.nIcon].image);
}

void KUiSysMsgCentre::OnConfirmOperFinished(unsigned uParam, int nSelAction)
{
    // Without a core the held request stays in place.
    if (!g_pCoreShell)
        return;
    // This box has no stored message behind it, so it is handled before the check for one.
    if (uParam == kRenascence) {
        g_pCoreShell->OperationRequest(GOI_PLAYER_RENASCENCE, 0, nSelAction);
        return;
    }
    if (!FindInvitation(static_cast<int>(uParam)) || !m_pHandlingMsg)
        return;
    // Taken out first, so a second result from the box finds nothing to answer.
    std::unique_ptr<StoredMessage> pMsg = std::move(m_pHandlingMsg);
    // The box reports 0 for its first button, the accepting one.
    const bool bAccept = nSelAction == 0;
    const KUiPlayerItem player = RequesterRecord(*pMsg);
    switch (uParam) {
    case SMCT_UI_TEAM_INVITE: g_pCoreShell->TeamOperation(TEAM_OI_INVITE_RESPONSE, ParamOf(player), bAccept); break;
    case SMCT_UI_TEAM_APPLY: g_pCoreShell->TeamOperation(TEAM_OI_APPLY_RESPONSE, ParamOf(player), bAccept); break;
    case SMCT_UI_FRIEND_INVITE: {
        // The core takes the box's answer itself: 0 accepts.
        const std::string name(RequesterName(*pMsg));
        g_pCoreShell->OperationRequest(GOI_CHAT_FRIEND_INVITE, TextParam(name), nSelAction);
        if (bAccept && KUiChatCentre::GetCount() >= kFullFriendList)
            g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, kFriendListFullNotice);
        break;
    }
    case SMCT_UI_TRADE: g_pCoreShell->OperationRequest(GOI_TRADE_INVITE_RESPONSE, ParamOf(player), bAccept); break;
    case SMCT_UI_TONG_JOIN_APPLY: g_pCoreShell->TongOperation(GTOI_TONG_JOIN_REPLY, ParamOf(player), bAccept); break;
    case SMCT_UI_GAMEP2P: {
        // The duel is answered with the value from offset 36 of the block rather than with the
        // whole player record.
        const V2ValueInfo answer{RequesterValue(*pMsg), bAccept};
        g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_DUEL_ANSWER, ParamOf(answer));
        break;
    }
    }
    ReleaseToPool(std::move(pMsg));
}

void KUiSysMsgCentre::Clear()
{
    for (MessageList& group : m_Groups)
        group.clear();
    m_Queue.clear();
    m_Pool.clear();
    m_pHandlingMsg.reset();
    // Together with the emptied queue this ends any slide, so the next message starts afresh from
    // 0.
    m_nPopupMsgX = -1;
    m_nPopupMsgDestIndex = 0;
}

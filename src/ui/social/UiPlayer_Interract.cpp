/*
 * Shows a menu of what can be done to the selected player and runs the chosen action.
 * m_SelectPlayer must hold the target before OpenWindow, which refreshes his trade state and calls
 * Show. Show asks the core about the target and the player's own team, keeps the answers in
 * members, and stacks the buttons that IsShownFor allows. A click goes to ProcessPeople, which
 * handles mail and close itself and leaves the rest to PlayerActions::Run. For an NPC the buttons
 * are hidden, and a game master gets a popup menu instead.
 */
#include "ui/social/UiPlayer_Interract.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "core/npc/KNpc.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "core/shell/UiGlobals.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/shell/BlackList.h"
#include "ui/social/KUiChatCentre.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/window/WndMessage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kScheme = "InterRact.ini";
constexpr uint32_t kNpcMenu = 1;
constexpr uint16_t kCancelled = 0xFFFF;
constexpr int kColumnOverlap = 5;
enum TongQuery { kTongOfNpc = 1, kRankOfNpc = 2 };
constexpr intptr_t kGuildRankThatAdmits = 2;
constexpr int kEmperorCheck = 2;
constexpr int kTradeableState = 2;

/// The selection holds the menu state that the target had when he was tapped; he may have opened or closed himself to
/// trades since. While his slot still holds him, the menu goes by what he is open to now.
void RefreshTargetState(KUiPlayerItem& target)
{
    if (!IsNpcSlot(target.nIndex))
        return;
    const KNpc& npc = Npc[target.nIndex];
    // The slot may hold someone else by now, so both kind and id must match; otherwise the stored
    // state is kept.
    if (npc.m_Kind == kind_player && npc.m_dwID == target.uId)
        target.nData = npc.GetMenuState();
}

} // namespace

UiPlayer_Interract::UiPlayer_Interract() : KGameWindow({.file = kScheme})
{
    for (int i = 0; i < kActCount; ++i) {
        AddChild(&m_Select[i]);
        // The button's index is also its action number. The selection is read at the click, not
        // when the handler is made.
        On(WND_N_BUTTON_CLICK, m_Select[i], [this, i](intptr_t) { ProcessPeople(m_SelectPlayer, i); });
    }
    On(WND_N_POPUPMENU_SELECT, [this](uintptr_t uParam, intptr_t nParam, int) {
        // The game master's menu; a cancelled one sends nothing.
        if (uParam == reinterpret_cast<uintptr_t>(this) && KPopupMenuChoice(nParam).uID != kCancelled && g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_GAMEMASTER_COMMAND, 3, m_SelectPlayer.uId);
    });
}

std::unique_ptr<KIniFile> UiPlayer_Interract::OpenScheme(std::string_view folder) const
{
    return Wnd_OpenScheme(folder, kScheme);
}

void UiPlayer_Interract::OnSchemeLoaded(const KIniFile& ini)
{
    for (int i = 0; i < kActCount; ++i) {
        std::string section = FormatText("Select_%d", i);
        // Mail and Close can borrow a section when the scheme lacks their own: 23 falls back to
        // Select_0, and 24 to Select_23. Any other button without a section is left uninitialized
        // by the scheme.
        if (!ini.IsSectionExist(section) && (i == kActMail || i == kActClose))
            section = i == kActMail ? "Select_0" : "Select_23";
        if (ini.IsSectionExist(section))
            m_Select[i].Init(ini, section);
        m_Select[i].m_IsPS = true;
    }
}

void UiPlayer_Interract::Initialize()
{
    for (KWndButton& button : m_Select)
        button.m_IsPS = true;
    const KUiToolsControlBar* pTools = KUiToolsControlBar::GetSelf();
    if (!pTools)
        return;
    // Above the tools bar; where the bar stands high on a wide screen, that would cut the column's top off.
    const host::Size view = Wnd_GetVisibleSize();
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow.
    // With a view 800 wide and a window 900 wide, the limit is 0 and not -100, so the window
    // starts at the left edge.
    const int nLeft = std::clamp(pTools->m_Left + 150, 0, std::max(0, static_cast<int>(view.width) - m_Width));
    const int nTop =
        std::clamp(pTools->m_Top - m_Height - 80, 0, std::max(0, static_cast<int>(view.height) - m_Height));
    SetPosition(nLeft, nTop);
}

UiPlayer_Interract* UiPlayer_Interract::OpenWindow(bool isNpc)
{
    UiPlayer_Interract* pSelf = Create();
    if (!pSelf)
        return nullptr;
    // This must come before Show, which decides on the trade button by nData.
    if (!isNpc)
        RefreshTargetState(m_SelectPlayer);
    pSelf->BringToTop();
    // The result is not passed on: the caller gets the window even when Show refused the target.
    pSelf->Show(m_SelectPlayer, 0, 0, isNpc);
    return pSelf;
}

void UiPlayer_Interract::CloseWindow(bool bDestroy)
{
    KGameWindow::CloseWindow(bDestroy);
}

void UiPlayer_Interract::OfferNpcMenu()
{
    KPopupMenuData menu = KPopupMenu::InitMenuData(1);
    menu.nItemHeight = 0;
    menu.usMenuFlag &= static_cast<uint16_t>(~PM_F_HAVE_HEAD_TAIL_IMG);
    menu.Items[0].szData = g_ActionName[kActManageNpc];
    menu.Items[0].uID = kActManageNpc;
    menu.nX = m_Left;
    menu.nY = m_Top;
    // The window goes along as owner, by which the handler in the constructor recognizes the
    // choice.
    KPopupMenu::Popup(std::move(menu), this, kNpcMenu);
}

// Show must have set the guild, team and game-master members first and checked the core, which is
// used here without a test.
bool UiPlayer_Interract::IsShownFor(int i, const KUiPlayerItem& target) const
{
    const int n = target.nIndex;
    const bool bId = target.uId != 0;
    switch (i) {
    case kActWhisper:
    case kActMail:
    case kActClose: return true;
    case kActBefriend: return !KUiChatCentre::IsMyFriend(FieldText(target.Name));
    // Run tests the same state again before it sends the request.
    case kActTrade: return n >= 1 && target.nData == kTradeableState;
    case kActJoinTeam: return n >= 1 && m_bTargetTeamOpen;
    // The power is that of the player's own team, not the target's.
    case kActInviteTeam: return bId && m_nCaptainPower > 0;
    case kActFollow: return n >= 1;
    case kActRevenge:
    case kActViewItems: return bId;
    case kActBlackList: return !IsInBlackName(FieldText(target.Name));
    case kActGuild: return m_nTargetTong != 0 && bId;
    case kActJoinGuild: return m_nTargetTongRank >= kGuildRankThatAdmits;
    // Neither ever gets a button here; managing an NPC is offered by the popup menu.
    case kActGame:
    case kActManageNpc: return false;
    case kActKickOffline: return g_pCoreShell->GetGameData(GDI_CHECK_MANYTHING, kEmperorCheck, 0) != 0;
    default: return m_bGameMaster; // communicate and the game-master commands
    }
}

int UiPlayer_Interract::Show(const KUiPlayerItem& target, int x, int y, bool bNpc)
{
    const std::string_view name = FieldText(target.Name);
    // Returning here leaves the buttons and the window as they were.
    if (name.empty() || name == PlayerActions::SelfName() || !g_pCoreShell)
        return 0;
    m_bGameMaster = g_pCoreShell->GetGameData(GDI_GET_PLAYER_AVATAR, 0, 0) != 0;
    if (bNpc) {
        if (m_bGameMaster)
            OfferNpcMenu();
        for (KWndButton& button : m_Select)
            button.Hide();
        Show();
        return 1;
    }
    // These answers are gathered before the loop, because IsShownFor reads them for each button.
    m_nTargetTong = g_pCoreShell->TongOperation(kTongOfNpc, 1, target.nIndex);
    m_nTargetTongRank = g_pCoreShell->TongOperation(kRankOfNpc, 1, target.nIndex);
    m_bTargetTeamOpen = g_pCoreShell->TeamOperation(TEAM_OI_IS_OPEN, 1, target.nIndex) != 0;
    KUiPlayerTeam team;
    g_pCoreShell->TeamOperation(TEAM_OI_GD_INFO, reinterpret_cast<uintptr_t>(&team), 0);
    m_nCaptainPower = team.nCaptainPower;

    const auto pIni = Wnd_OpenScheme(Wnd_Shell().GetSchemeFolder(), kScheme);
    if (!pIni)
        return 0;
    const float fOffsetX = pIni->GetFloat("MenuPos", "OffsetX", 0);
    const float fOffsetY = pIni->GetFloat("MenuPos", "OffsetY", 0);
    for (int i = 0; i < kActCount; ++i) {
        KWndButton& button = m_Select[i];
        // A hidden button does not advance y, so the shown ones close up without gaps.
        if (!IsShownFor(i, target)) {
            button.Hide();
            continue;
        }
        if (y < 0) {
            x += button.m_Width;
            y = m_Height - kColumnOverlap;
        }
        button.SetPosition(static_cast<int>(fOffsetX + x), static_cast<int>(fOffsetY + y), true);
        button.Show();
        // Each button overlaps the one above by 5 pixels: with a height of 25, the tops lie at 0,
        // 20 and 40 when y starts at 0.
        y += button.m_Height - kColumnOverlap;
    }
    Show();
    return 1;
}

void UiPlayer_Interract::ProcessPeople(KUiPlayerItem& target, int nAction)
{
    // Run makes the same test, but mail and close never reach it. A refused click leaves the menu
    // open.
    if (FieldText(target.Name).empty() || PlayerActions::AreIdentitiesHidden())
        return;
    switch (nAction) {
    case kActMail:
        if (g_pCoreShell) {
            // The recipient is handed over before the mailbox is asked to open.
            KUiMailBox::RequestComposeTo(std::string(FieldText(target.Name)).c_str());
            g_pCoreShell->OperationRequest(GOI_MAIL_BOX_OPEN, 0, 0);
        }
        break;
    // The target is usually m_SelectPlayer itself, so after this the reference reads as empty.
    case kActClose: m_SelectPlayer = {}; break;
    default:
        PlayerActions::Run(target, nAction);
        // Once a trade is requested, the selection loses its slot, so trade, join and follow are
        // no longer offered for it. This has to follow Run, which may be working on the same
        // record.
        if (nAction == kActTrade && g_pCoreShell && target.nData == kTradeableState && target.nIndex >= 1)
            m_SelectPlayer.nIndex = -1;
        break;
    }
    // The menu closes whatever Run returned.
    Hide();
}

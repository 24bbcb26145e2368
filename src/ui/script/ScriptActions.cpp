/*
 * Carries out what the script's functions ask for, mostly as requests to g_pCoreShell or calls to
 * the windows. Named actions sit in tables of plain function pointers, which RunNamed searches;
 * the templates Request, Flip and Toggle bake their operands in, so that each entry needs no
 * arguments. Pointer actions first find what lies at a screen point, then lock it, walk or cast.
 * The display switches write a setting to config.ini and post a notice.
 */
#include "ui/script/ScriptActions.h"

#include "base/settings/KIniFile.h"
#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/CoreShell.h"
#include "host/device/FileUtils.h"
#include "host/device/Log.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/dialog/KUiHelper2.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiSysMsgCentre.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/login/KUiInit.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiTeamManage.h"

namespace ScriptActions {
namespace {

struct NamedAction {
    std::string_view name;
    void (*run)();
};

void RunNamed(std::span<const NamedAction> actions, std::string_view name)
{
    // The first match wins, and an unknown name does nothing.
    const auto found =
        std::ranges::find_if(actions, [name](const auto& action) { return g_EqualsNoCase(action.name, name); });
    if (found != actions.end())
        found->run();
}

template <unsigned uOper, uintptr_t uParam, intptr_t nParam = 0>
void Request()
{
    // Tested here because "box" is reached through ToggleWindow, which does not look at the core
    // itself.
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(uOper, uParam, nParam);
}

template <unsigned uQuery, unsigned uOper>
void Flip()
{
    // Sends the opposite of the present state: 1 when the query gives 0, and 0 for anything else.
    // The core must exist, which SwitchStatus checks before it searches the tables.
    g_pCoreShell->OperationRequest(uOper, 0, g_pCoreShell->GetGameData(uQuery) == 0);
}

void SwitchPk()
{
    // States 1 and 2 both go back to 0, and any other state goes to 1, so repeated calls swing
    // between 0 and 1.
    const intptr_t nState = g_pCoreShell->GetGameData(GDI_PK_SETTING);
    g_pCoreShell->OperationRequest(GOI_PK_SETTING, 0, nState == 1 || nState == 2 ? 0 : 1);
}

/// Closes a window that is shown, without destroying it where there is the choice, and opens any other.
template <class Window>
void Toggle()
{
    if (!Window::GetIfVisible())
        Window::OpenWindow();
    else if constexpr (requires { Window::CloseWindow(false); })
        Window::CloseWindow(false);
    else
        Window::CloseWindow();
}

constexpr NamedAction kWindows[] = {
    {"status", Toggle<KUiStatus>},
    {"Items", Toggle<KUiItem>},
    {"help", Toggle<KUiHelper2>},
    {"options", Toggle<KUiOptions>},
    {"chotroi", Toggle<KUiChoTroi>},
    {"auto", Toggle<KUiAutoPlay>},
    {"box", Request<GOI_SOME_COMMAND, SOME_COMMAND_OPEN_STORE_BOX>},
    {"companion", Toggle<KUiCompanion>},
    {"team", Toggle<KUiTeamManage>},
    {"friend", Toggle<KUiChatCentre>},
};

// Looked up only while the interface status is UIS_S_IDLE, unlike the display switches below.
constexpr NamedAction kIdleSwitches[] = {
    {"run", Request<GOI_PLAYER_ACTION, PA_RUN>},
    {"sit", Request<GOI_PLAYER_ACTION, PA_SIT>},
    {"horse", Request<GOI_PLAYER_ACTION, PA_RIDE>},
    {"trade", Request<GOI_TRADE_WILLING, 0, 1>},
    {"pk", SwitchPk},
};

constexpr NamedAction kDisplaySwitches[] = {
    {"showplayername", Flip<GDI_SHOW_PLAYERS_NAME, GOI_SHOW_PLAYERS_NAME>},
    {"showplayerlife", Flip<GDI_SHOW_PLAYERS_LIFE, GOI_SHOW_PLAYERS_LIFE>},
    {"showobjname", Flip<GDI_SHOW_OBJNAME, GOI_SHOW_OBJNAME>},
};

int GetHandSkill(int nHand)
{
    KUiPlayerImmedItemSkill skills;
    // The core fills the record through its address, passed as an integer. The hand is used as an
    // index as it is, so callers keep to 0 and 1.
    g_pCoreShell->GetGameData(GDI_PLAYER_IMMED_ITEMSKILL, reinterpret_cast<uintptr_t>(&skills));
    return static_cast<int>(skills.IMmediaSkill[nHand].uId);
}

void LockNpcAt(int x, int y)
{
    const auto npc = PickNpc(x, y, relation_all);
    // Three outcomes. A dialogue NPC is locked for action. An enemy is locked with the left hand's
    // skill, and if that is refused, or nobody is there, the lock is set to 0. Someone of another
    // relation changes nothing, so an earlier lock stays.
    const int nRelation = npc ? g_pCoreShell->GetNPCRelation(npc->nIndex) : relation_none;
    if (nRelation == relation_dialog)
        g_pCoreShell->LockSomeoneAction(npc->nIndex);
    else if (!npc || (nRelation == relation_enemy && !g_pCoreShell->LockSomeoneUseSkill(npc->nIndex, GetHandSkill(0))))
        g_pCoreShell->LockSomeoneAction(0);
}

void StoreDisplayMode(std::string_view key, int nValue)
{
    // An existing file is read whole and saved again with one key changed, so its other settings
    // survive. When it cannot be read, it is left as it is.
    const std::string path = host::WritablePath() + "config.ini";
    KIniFile config;
    if (!host::FileExists(path))
        config.Create();
    else if (!config.Load(path, true, true)) {
        // Saved now, it would be empty.
        host::LogError("Cannot read {}", path);
        return;
    } else
        config.WriteInteger("Client", key, nValue);
    if (!config.Save(path))
        host::LogError("Cannot save {}", path);
}

} // namespace

std::optional<KUiPlayerItem> PickNpc(int x, int y, int nRelations)
{
    KUiPlayerItem npc;
    int nKind = 0;
    // The record counts only when the core reports a find; the kind it also reports is dropped.
    return g_pCoreShell->FindSelectNPC(x, y, nRelations, false, &npc, nKind) ? std::optional(npc) : std::nullopt;
}

void ActAt(int x, int y)
{
    // A drop uses up the whole click: no target changes and the player does not walk.
    if (g_pCoreShell->ThrowAwayItem())
        return;
    LockNpcAt(x, y);
    int nObject = 0;
    int nKind = 0;
    // Object 0 releases an earlier target when nothing lies here. This and the walk follow
    // whatever LockNpcAt found, so one click can lock an NPC and an object and still move the
    // player.
    g_pCoreShell->LockObjectAction(g_pCoreShell->FindSelectObject(x, y, false, nObject, nKind) ? nObject : 0);
    g_pCoreShell->GotoWhere(x, y, MOVE_BY_RUN_SWITCH);
}

void CastAt(int x, int y, int nHand)
{
    if (!g_pCoreShell->ThrowAwayItem())
        g_pCoreShell->UseSkill(x, y, GetHandSkill(nHand), SKILL_AIM_TOUCH);
}

void ToggleWindow(std::string_view name)
{
    RunNamed(kWindows, name);
}

void SwitchStatus(std::string_view name)
{
    // Flip and SwitchPk use the core without a test of their own. The two tables share no name, so
    // at most one action runs.
    if (!g_pCoreShell)
        return;
    RunNamed(kDisplaySwitches, name);
    if (g_UiBase.GetStatus() == UIS_S_IDLE)
        RunNamed(kIdleSwitches, name);
}

void LeaveGame()
{
    KUiESCDlg::CloseWindow(false);
    UiReturnToLogin();
}

KSystemMessage DisplayModeNotice(DisplayMode eMode)
{
    // The name is garbled, but it is the one that the file is looked for by.
    constexpr std::string_view kPhraseFile = "\\Ui\\\xEF\xBF\xBD\xD3\xBB\xEF\xBF\xBD.ini";
    struct Phrase {
        std::string_view key;
        std::string_view fallback;
    };
    // In the order of DisplayMode, whose value is the index: kFullWindow is 2 and picks the third
    // entry. A new mode needs its phrase at the same place.
    static const Phrase kPhrases[] = {
        {"3D", "Đã chuyển sang chế độ 3D."_tcvn},
        {"2D", "Đã chuyển sang chế độ 2D."_tcvn},
        {"FullWindow", "Đã chọn chế độ toàn màn hình, xin khởi động lại trò chơi."_tcvn},
        {"Window", "Đã chọn chế độ cửa sổ, xin khởi động lại trò chơi."_tcvn},
    };

    KSystemMessage message;
    const Phrase& phrase = kPhrases[static_cast<int>(eMode)];
    // The built-in text serves only for a key that the loaded file lacks.
    if (KIniFile phrases; phrases.Load(kPhraseFile))
        phrases.GetString("Config", phrase.key, phrase.fallback, message.szMessage);
    return message;
}

void Set3D(bool bOn)
{
    const KSystemMessage notice = DisplayModeNotice(bOn ? DisplayMode::k3D : DisplayMode::k2D);
    // Stores 3 for on and 2 for off, not a flag as SetFullWindow does, which stores 1 or 0.
    StoreDisplayMode("Represent", bOn ? 3 : 2);
    KUiSysMsgCentre::AMessageArrival(&notice, nullptr);
}

void SetFullWindow(bool bOn)
{
    const KSystemMessage notice = DisplayModeNotice(bOn ? DisplayMode::kFullWindow : DisplayMode::kWindow);
    StoreDisplayMode("FullScreen", bOn);
    KUiSysMsgCentre::AMessageArrival(&notice, nullptr);
}

} // namespace ScriptActions

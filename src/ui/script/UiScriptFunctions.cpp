/*
 * Gives the script its functions: a table of names, each with a C function that Lua can call. Most
 * entries are made by templates that read the arguments from Lua's stack and call an ordinary C++
 * function; WithCore adds a test for the core, and WithMouse one for a running mouse command.
 * Functions with optional arguments, mixed types or results read the stack themselves. Behind them
 * stand KShortcutKeyCentre for commands and aliases, ScriptActions for the world, and the windows
 * for the rest.
 */
#include "ui/script/UiScriptFunctions.h"

#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/CoreShell.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/script/HotKey.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/script/ScriptActions.h"
#include "ui/shell/BlackList.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiChatPhrase.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/window/WndColor.h"

namespace {

using Text = std::string_view;
using Centre = KShortcutKeyCentre;

// AddCommand cuts longer names to this many bytes. LuaRemoveCommand must cut the same way, or a
// long name would not match its stored form.
constexpr size_t kMaxCommandName = 31;
constexpr size_t kMaxCommandScript = 127;
constexpr int kLastDirection = 63;
constexpr int kOtherPeople = relation_none | relation_ally | relation_enemy;
constexpr uintptr_t kAutoReplyNotice = 8;

// ---- From the script's stack to a function's parameters

template <class Parameter>
Parameter ReadArgument(lua_State* L, int index)
{
    // Whatever is not a text is read as an integer and cast, so for a bool such as that of Set3D,
    // 0 is false and any other number true.
    if constexpr (std::is_same_v<Parameter, Text>)
        return Lua_ValueToString(L, index);
    else
        return static_cast<Parameter>(Lua_ValueToInt(L, index));
}

template <class... Parameters>
void CallWithArguments(lua_State* L, void (*function)(Parameters...))
{
    const auto call = [&]<size_t... i>(std::index_sequence<i...>)
    {
        // Lua counts its stack from 1, hence i + 1. Each read names its own index, so the order in
        // which C++ evaluates the arguments does not matter.
        function(ReadArgument<Parameters>(L, i + 1)...);
    };
    // The count must match exactly, or nothing is called and no error raised: MoveTo ( 5 ) does
    // nothing, because MoveTo takes two.
    if (lua_gettop(L) == sizeof...(Parameters))
        call(std::index_sequence_for<Parameters...>());
}

/// Makes a script function of one that takes texts and integers.
template <auto function>
int Bound(lua_State* L)
{
    CallWithArguments(L, function);
    // The count of results for Lua, here none.
    return 0;
}

template <auto function>
int WithCore(lua_State* L)
{
    // Looked up at each call, so a script may run before the core exists. The functions wrapped
    // this way use g_pCoreShell without a test.
    return g_pCoreShell ? Bound<function>(L) : 0;
}

template <auto function>
int WithMouse(lua_State* L)
{
    // Without a mouse command, as from a key or the chat input, the function is skipped in
    // silence. The point is checked before the core, and both hold when the function runs.
    return Centre::GetMousePoint() ? WithCore<function>(L) : 0;
}

// ---- The pointer

tagPOINT Mouse()
{
    // Only for functions behind WithMouse, which has made sure that there is a point to
    // dereference.
    return *Centre::GetMousePoint();
}

int ToMoveMode(int nMode)
{
    // Keeps a script's number within the modes that the core knows: one below MOVE_BY_RUN_SWITCH
    // becomes that mode, one above MOVE_RUN becomes MOVE_RUN.
    return std::clamp<int>(nMode, MOVE_BY_RUN_SWITCH, MOVE_RUN);
}

void MouseAction()
{
    ScriptActions::ActAt(Mouse().x, Mouse().y);
}

template <int nHand>
void MouseForce()
{
    // The hand is fixed by the table entry, 0 for Mouse_Force0 and 1 for Mouse_Force1, so a script
    // cannot pass another.
    ScriptActions::CastAt(Mouse().x, Mouse().y, nHand);
}

void MouseMoveTo(int nMode)
{
    // Only walks. Unlike MouseAction, it neither drops the item in the hand nor changes a target.
    g_pCoreShell->GotoWhere(Mouse().x, Mouse().y, ToMoveMode(nMode));
}

/// A pick has an effect of its own: it empties the player's selection.
void MousePick()
{
    ScriptActions::PickNpc(Mouse().x, Mouse().y, kOtherPeople);
}

/// Aims the menu emotes at a player under the pointer.
void MouseEmoteMenu()
{
    KUiPlayerItem npc;
    int nKind = 0;
    // The mask lets other kinds of NPC through as well, so the kind is compared afterwards.
    if (g_pCoreShell->FindSelectNPC(Mouse().x, Mouse().y, kOtherPeople, false, &npc, nKind) && nKind == kind_player)
        PopUpContextEmoteMenu(FieldText(npc.Name), Mouse().x, Mouse().y);
}

void MouseMenu()
{
    // Anyone with a non-zero avatar value can also pick dialogue NPCs; for others the mask stays
    // that of MousePick.
    const bool bGameMaster = g_pCoreShell->GetGameData(GDI_GET_PLAYER_AVATAR) != 0;
    ScriptActions::PickNpc(Mouse().x, Mouse().y, kOtherPeople | (bGameMaster ? relation_dialog : 0));
}

// ---- The player

void MoveTo(int nDirection, int nMode)
{
    // A direction outside 0 to 63 goes to the nearer end and does not wrap: 64 becomes 63, and -1
    // becomes 0.
    g_pCoreShell->Goto(std::clamp(nDirection, 0, kLastDirection), ToMoveMode(nMode));
}

void TurnTo(int nDirection)
{
    g_pCoreShell->Turn(std::clamp<int>(nDirection, TURN_LEFT, TURN_BACK));
}

void ThrowAwayItem()
{
    g_pCoreShell->ThrowAwayItem();
}

void CreateTeam()
{
    g_pCoreShell->TeamOperation(TEAM_OI_CREATE);
}

void FindPlayer(Text name)
{
    KUiPlayerItem player;
    int nKind = 0;
    // An empty name never reaches the core.
    if (!name.empty())
        g_pCoreShell->FindSpecialNPC(name, &player, nKind);
}

void AutoReply()
{
    KUiPlayerBar::CancelAutoReply();
    g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, kAutoReplyNotice);
}

// ---- Commands and aliases

void AddCommand(Text key, Text name, Text script)
{
    // A key text that ParseHotKey does not know gives 0, and the command can then be run only by
    // its name. With neither, Centre::AddCommand refuses it. The texts are copied, so the command
    // does not depend on Lua's strings.
    Centre::AddCommand({hotkey_str::ParseHotKey(key), std::string(name.substr(0, kMaxCommandName)),
                        std::string(script.substr(0, kMaxCommandScript))});
}

/// The key, and the name that is looked for without one. Without a key or a name it removes every command.
int LuaRemoveCommand(lua_State* L)
{
    // Reads the stack itself because the second argument is optional, which Bound does not allow.
    const int nArguments = lua_gettop(L);
    if (nArguments < 1 || nArguments > 2)
        return 0;
    const Text name = nArguments == 2 ? Lua_ValueToString(L, 2) : Text();
    // The key goes before the name, which is not looked at once a key is known. A text that
    // ParseHotKey does not know counts as no key. A search that finds nothing gives -1, which
    // RemoveCommand ignores.
    if (const uint64_t uKey = hotkey_str::ParseHotKey(Lua_ValueToString(L, 1)))
        Centre::RemoveCommand(Centre::FindCommand(uKey));
    else if (!name.empty())
        Centre::RemoveCommand(Centre::FindCommand(name.substr(0, kMaxCommandName)));
    else
        Centre::RemoveCommandAll();
    return 0;
}

/// The alias, the function, and optionally the parameter count and the defaults.
int LuaRegisterFunctionAlias(lua_State* L)
{
    constexpr int kCountIndex = 3;
    const int nArguments = lua_gettop(L);
    if (nArguments < kCountIndex - 1)
        return 0;
    std::vector<std::string> defaults;
    // Defaults start at the fourth argument: with ( "s", "Say", 2, "a" ), the list holds only a,
    // and RegisterFunctionAlias pads it to two. Each is script source, not a value, so a text
    // default has to bring its own quotes.
    for (int i = kCountIndex + 1; i <= nArguments; ++i)
        defaults.emplace_back(Lua_ValueToString(L, i));
    // Without a count the alias has no parameters, and a call then has just the words that are
    // typed.
    Centre::RegisterFunctionAlias(Lua_ValueToString(L, 1), Lua_ValueToString(L, 2),
                                  nArguments >= kCountIndex ? Lua_ValueToInt(L, kCountIndex) : 0, std::move(defaults));
    return 0;
}

// ---- The black list

int LuaAddBlackList(lua_State* L)
{
    // Further arguments are ignored, where a function behind Bound would not run at all.
    if (lua_gettop(L) >= 1)
        AddBlackList(Lua_ValueToString(L, 1));
    return 0;
}

/// An empty name clears the list, but a value that is no name at all must not.
int LuaRemoveBlackList(lua_State* L)
{
    // Lua counts a number as a string here, so it passes as a name. With nil, as from an unset
    // variable, the list stays untouched.
    if (lua_gettop(L) != 1 || !lua_isstring(L, 1))
        return 0;
    const Text name = Lua_ValueToString(L, 1);
    name.empty() ? ClearBlackList() : RemoveBlackList(name);
    return 0;
}

// ---- Chat colours, from colour texts

void SetChannelTextColor(Text channel, Text color, Text border)
{
    // The border may be empty and still goes to GetColor; only the channel and the text colour are
    // required.
    if (!channel.empty() && !color.empty())
        KUiMsgCentrePad::SetChannelTextColor(channel, GetColor(color), GetColor(border));
}

template <int nType>
void SetWhisperTextColor(Text color, Text border)
{
    // The type comes from the table: 0 for SetMeTextColor, 1 for SetFriendTextColor and 2 for
    // SetStrangerTextColor.
    KUiMsgCentrePad::SetMSNTextColor(nType, GetColor(color), GetColor(border));
}

// ---- The chat centre's place

/// The chat centre, when the script names it.
KUiMsgCentrePad* ChatRoom(Text window)
{
    // Null for any other window name, so callers must test the pointer before they use it.
    return g_EqualsNoCase(window, "chatroom") ? KUiMsgCentrePad::GetSelf() : nullptr;
}

void SizeWindow(Text window, int nWidth, int nHeight)
{
    if (KUiMsgCentrePad* pChat = ChatRoom(window))
        pChat->SetSize(nWidth, nHeight);
}

void ShowWindow(Text window, int nShow)
{
    if (KUiMsgCentrePad* pChat = ChatRoom(window))
        pChat->SetShown(nShow != 0);
}

// ---- Events

void RegisterEvent(Text name, uintptr_t hWnd)
{
    // The window handle comes from the script as an integer, and UnregisterEvent passes on the
    // same pair of name and handle.
    g_UiBase.RegisterEvent(name, hWnd);
}

void UnregisterEvent(Text name, uintptr_t hWnd)
{
    g_UiBase.UnregisterEvent(name, hWnd);
}

int LuaSendEvent(lua_State* L)
{
    if (lua_gettop(L) != 2)
        return 0;
    // lua_type tells numbers from strings, which lua_isstring would not. A number travels as its
    // decimal text, so 5 arrives as "5"; nil, a table or any other type sends no event.
    if (lua_type(L, 2) == LUA_TNUMBER)
        g_UiBase.NotifyOneEvent(Lua_ValueToString(L, 1), std::to_string(Lua_ValueToInt(L, 2)));
    else if (lua_type(L, 2) == LUA_TSTRING)
        g_UiBase.NotifyOneEvent(Lua_ValueToString(L, 1), Lua_ValueToString(L, 2));
    return 0;
}

int LuaGetAppStatus(lua_State* L)
{
    // The same answer at each call, whatever the arguments. The 1 below tells Lua that one result
    // is on the stack.
    Lua_PushNumber(L, -1);
    return 1;
}

// ---- The chat input

/// Up with one true argument; any other call steps down.
int LuaSwitchChannel(lua_State* L)
{
    // The count is tested first, so without an argument nothing is read from the stack.
    KUiPlayerBar::SwitchChannel(lua_gettop(L) == 1 && Lua_ValueToInt(L, 1) != 0);
    return 0;
}

template <std::string_view (*function)()>
int ReturnsText(lua_State* L)
{
    // Arguments are not looked at. The function is a template parameter, so each getter becomes a
    // C function of its own without any stored state.
    Lua_PushString(L, function());
    return 1;
}

// ---- Names that scripts may call, and that must not stop them

/// Means nothing on a touch screen.
int Ignored(lua_State*)
{
    return 0;
}

// The wrapper is part of each entry's contract. A function that uses the core without a test
// belongs behind WithCore, and one that calls Mouse() behind WithMouse. Bound suits those that
// need neither or, like SwitchStatus, test for themselves.
constexpr TLua_Funcs kGameScriptFuns[] = {
    {"Mouse_Action", WithMouse<MouseAction>},
    {"Mouse_Force0", WithMouse<MouseForce<0>>},
    {"Mouse_Force1", WithMouse<MouseForce<1>>},
    {"Mouse_MoveTo", WithMouse<MouseMoveTo>},
    {"Mouse_Menu", WithMouse<MouseMenu>},
    {"Mouse_Emote_Menu", WithMouse<MouseEmoteMenu>},
    {"Mouse_Say", WithMouse<MousePick>},
    {"Mouse_MakeFriend", WithMouse<MousePick>},
    {"Mouse_JoinTeam", WithMouse<MousePick>},
    {"Mouse_InviteTeam", WithMouse<MousePick>},
    {"Mouse_Trade", WithMouse<MousePick>},
    {"Mouse_Revenge", WithMouse<MousePick>},
    {"Mouse_Follow", WithMouse<MousePick>},
    {"Mouse_ViewItem", WithMouse<MousePick>},
    {"Mouse_BlackList", WithMouse<MousePick>},
    {"AddCommand", Bound<AddCommand>},
    {"RemoveCommand", LuaRemoveCommand},
    {"Open", Bound<ScriptActions::ToggleWindow>},
    {"Focus", Bound<KUiPlayerBar::FocusWindow>},
    {"Switch", Bound<ScriptActions::SwitchStatus>},
    {"ShortcutSkill", Ignored},
    {"DirectShortcutSkill", Ignored},
    {"ShortcutUseItem", Bound<KUiPlayerBar::OnUseItem>},
    {"MakeFriend", Ignored},
    {"CreateTeam", WithCore<CreateTeam>},
    {"JoinTeam", WithCore<FindPlayer>},
    {"InviteTeam", WithCore<FindPlayer>},
    {"Trade", WithCore<FindPlayer>},
    {"Revenge", WithCore<FindPlayer>},
    {"Follow", WithCore<FindPlayer>},
    {"ViewItem", WithCore<FindPlayer>},
    {"PrintScreen", Ignored},
    {"ClearMessage", Bound<KUiMsgCentrePad::Clear>},
    {"Say", Bound<KUiPlayerBar::SayTo>},
    {"Chat", Bound<KUiPlayerBar::ChatOn>},
    {"RegisterFunctionAlias", LuaRegisterFunctionAlias},
    {"SayPhrase", Bound<KUiPlayerBar::SayPhrase>},
    {"SetPhrase", Bound<ScriptSetPhrase>},
    {"SayEmote", Ignored},
    {"ExitGame", Bound<ScriptActions::LeaveGame>},
    {"Exit", Bound<UiPostQuitMsg>},
    {"Set3D", Bound<ScriptActions::Set3D>},
    {"SetFullWindow", Bound<ScriptActions::SetFullWindow>},
    {"MoveWindow", Ignored},
    {"SizeWindow", Bound<SizeWindow>},
    {"ShowWindow", Bound<ShowWindow>},
    {"MoveTo", WithCore<MoveTo>},
    {"TurnTo", WithCore<TurnTo>},
    {"ThrowAwayItem", WithCore<ThrowAwayItem>},
    {"SetChatFontSize", Ignored},
    {"SetChannelTextColor", Bound<SetChannelTextColor>},
    {"SetMeTextColor", Bound<SetWhisperTextColor<0>>},
    {"SetFriendTextColor", Bound<SetWhisperTextColor<1>>},
    {"SetStrangerTextColor", Bound<SetWhisperTextColor<2>>},
    {"AddBlackList", LuaAddBlackList},
    {"RemoveBlackList", LuaRemoveBlackList},
    {"Debug", Ignored},
    {"SwitchChannel", LuaSwitchChannel},
    {"RegisterEvent", Bound<RegisterEvent>},
    {"UnregisterEvent", Bound<UnregisterEvent>},
    {"SendEvent", LuaSendEvent},
    {"GetAppStatus", LuaGetAppStatus},
    {"ShowSomeoneMessage", Bound<KUiPlayerBar::ShowSomeoneMessage>},
    {"GetCurrentChannelName", ReturnsText<KUiPlayerBar::GetCurrentChannelName>},
    {"GetRecentPlayerName", ReturnsText<KUiPlayerBar::GetCurrentWhisperName>},
    {"ConvertEmotes", Ignored},
    {"SetEmote", Ignored},
    {"SetScreenShotFolder", Ignored},
    {"AutoReply", WithCore<AutoReply>},
    {"ActiveAuto", WithCore<KUiAutoPlay::ActiveAutoByScript>},
    {"Replay", Bound<KUiPlayerBar::Replay>},
    {"Hide2Tray", Ignored},
    {"AutoFightMonster", WithCore<KUiAutoPlay::AutoFightMonsterByScript>},
    {"AutoFightPlayer", WithCore<KUiAutoPlay::AutoFightPlayerByScript>},
};
// Stops the build when an entry is added or lost without this count being changed too.
static_assert(std::size(kGameScriptFuns) == 74);

} // namespace

std::span<const TLua_Funcs> GetUiScriptFunctions()
{
    // The table has static storage, so the span stays valid for the whole run.
    return kGameScriptFuns;
}

/*
 * Turns keys, mouse clicks and typed chat text into Lua code and runs it in one shared state. A
 * key or click is packed into a key code and looked up in ms_Commands; typed text is tried there
 * as a name and then compiled into a call with the help of ms_FunsMap. Both ways end in
 * ExcuteScript, which obeys ms_Enable, while stored settings go straight to ExcuteHWNDScript.
 * InitScript has to come first, since it prepares the state and loads the script whose calls fill
 * both tables.
 */
#include "ui/script/KShortcutKeyCentre.h"

#include "base/script/KLuaScript.h"
#include "base/settings/KIniFile.h"
#include "base/text/KStrBase.h"
#include "core/shell/CoreShell.h"
#include "ui/script/HotKey.h"
#include "ui/script/UiScriptFunctions.h"
#include "ui/shell/BlackList.h"

namespace {

constexpr std::string_view kSettingsSection = "ScriptAuto";
constexpr size_t kSettingsLineSize = 256;
// Two quote marks, an empty string as script source. A text of no length would leave a gap between
// the commas of a call.
constexpr std::string_view kEmptyScriptText = R"("")";
/// An argument takes at least one byte and a separator of two.
constexpr int kMaxParamCount = KShortcutKeyCentre::kMaxCallLength / 3;

KLuaScript& Script()
{
    // Built on the first call, then shared by the methods here that touch Lua.
    static KLuaScript script;
    return script;
}

int IndexWhere(const std::vector<COMMAND_SETTING>& commands, const auto& matches)
{
    const auto found = std::ranges::find_if(commands, matches);
    return found != commands.end() ? static_cast<int>(found - commands.begin()) : -1;
}

std::vector<std::string_view> SplitWords(std::string_view text)
{
    // The views point into the text, which must outlive them. A run of blanks or control bytes is
    // one gap, so " s  Lan " gives "s" and "Lan".
    std::vector<std::string_view> words;
    for (auto end = text.begin();;) {
        const auto start = std::find_if(end, text.end(), IsWordByte);
        if (start == text.end())
            return words;
        end = std::find_if_not(start, text.end(), IsWordByte);
        words.emplace_back(start, end);
    }
}

bool IsGameMaster()
{
    return g_pCoreShell->GetGameData(GDI_NPCINDEX) != 0 && g_pCoreShell->GetGameData(GDI_GET_PLAYER_AVATAR) != 0;
}

bool HandleGameMasterKey(unsigned uKey)
{
    // The core is asked about controlling only for 'A'. If it says no, or the player fails
    // IsGameMaster, the key is left to the ordinary commands. Modifiers are not looked at, so Ctrl
    // + Z counts as 'Z'.
    const bool bControlAll =
        uKey == 'A' && g_pCoreShell->OperationRequest(GOI_ADVANCED_ACTION, ADVANCED_IS_CONTROLLING);
    if (!(bControlAll || uKey == 'Z') || !IsGameMaster())
        return false;
    g_pCoreShell->OperationRequest(GOI_ADVANCED_ACTION, bControlAll ? ADVANCED_CONTROL_ALL : ADVANCED_TOGGLE_CONTROL);
    return true;
}

} // namespace

bool KShortcutKeyCentre::InitScript()
{
    // Each step needs the one before: the file calls functions that must be registered by then,
    // and registering needs a state. The first failure ends the chain.
    return Script().Init() && Script().RegisterFunctions(GetUiScriptFunctions()) && LoadScript(R"(\Ui\autoexec.lua)");
}

bool KShortcutKeyCentre::LoadScript(std::string_view fileName)
{
    // Must precede the load, because the file itself adds commands and aliases while it runs.
    ClearScript();
    return Script().Load(fileName);
}

void KShortcutKeyCentre::ClearScript()
{
    ms_Commands.clear();
    ms_FunsMap.clear();
}

// ---- Running

bool KShortcutKeyCentre::ExcuteScript(std::string_view script)
{
    return ms_Enable && ExcuteHWNDScript(script);
}

bool KShortcutKeyCentre::ExcuteHWNDScript(std::string_view script)
{
    const KLuaScript::SafeCall frame(Script());
    // An empty script is a failure, which is also how a call that Compile found too long comes to
    // answer false.
    return !script.empty() && Script().LoadBuffer(script) && Script().ExecuteCode();
}

bool KShortcutKeyCentre::RunCommand(int nIndex)
{
    // Only -1 is caught here, so the index must come fresh from FindCommand.
    return nIndex >= 0 && ExcuteScript(ms_Commands[nIndex].szDo);
}

bool KShortcutKeyCentre::TranslateExcuteScript(std::string_view text)
{
    // The whole text is compared with the name, so a command typed with anything after it is not
    // found and goes on to the call below.
    if (const int nIndex = FindCommand(text); nIndex >= 0)
        return RunCommand(nIndex);
    // A first word that names no function of the script makes no call: "/Lan hello" is a whisper to Lan, and running
    // Lan ( "hello" ) would only report to the error output that there is no such function, for every such whisper.
    const std::vector<std::string_view> words = SplitWords(text);
    return !words.empty() && Script().HasFunction(FunctionOf(words.front())) && ExcuteScript(Compile(text));
}

std::string KShortcutKeyCentre::Compile(std::string_view text)
{
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.empty())
        return {};

    const std::string_view function = FunctionOf(words.front());
    std::vector<std::string> arguments;
    if (const auto alias = ms_FunsMap.find(words.front()); alias != ms_FunsMap.end())
        arguments = alias->second.strDefaultParam;
    // Typed words replace the defaults from the left, and the rest stay. With three empty defaults
    // for "s", an alias of Say, the line "s Lan hi" gives Say ( "Lan", "hi", "" ). More words than
    // defaults lengthen the list.
    arguments.resize(std::max(arguments.size(), words.size() - 1));
    // The player's own line, which could as well be typed as script: a quote in a word stays what it is.
    for (size_t i = 1; i < words.size(); ++i)
        arguments[i - 1] = fmt::format("\"{}\"", words[i]);

    const std::string call = fmt::format("{} ( {} ) ", function, fmt::join(arguments, ", "));
    return call.size() <= kMaxCallLength ? call : std::string();
}

std::string_view KShortcutKeyCentre::FunctionOf(std::string_view word)
{
    // An exact match, unlike IsFunctionAlias. The view may point into ms_FunsMap, so it holds only
    // until that alias is registered again or cleared.
    const auto alias = ms_FunsMap.find(word);
    return alias != ms_FunsMap.end() ? std::string_view(alias->second.strName) : word;
}

bool KShortcutKeyCentre::HandleKeyInput(unsigned uKey, int nModifier)
{
    return (g_pCoreShell && HandleGameMasterKey(uKey)) ||
           RunCommand(FindCommand(hotkey_str::MakeKeyCode(uKey, nModifier)));
}

bool KShortcutKeyCentre::HandleMouseInput(unsigned uKey, int nModifier, int x, int y)
{
    if (ms_Mouse)
        return false;
    // Set for the length of the run only. It gives the script's mouse functions their point and
    // also marks a mouse command as running.
    ms_Mouse = {x, y};
    const bool bRan = RunCommand(FindCommand(hotkey_str::MakeKeyCode(uKey, nModifier)));
    ms_Mouse.reset();
    return bRan;
}

// ---- Commands and aliases

int KShortcutKeyCentre::AddCommand(const COMMAND_SETTING& command)
{
    if (command.uKey == 0 && command.szCommand.empty())
        return -1;
    // With a key, the name is not compared, so commands on different keys may share one. Without a
    // key, an entry of the same name is replaced whole, and the key it had goes with it.
    const int nIndex = command.uKey != 0 ? FindCommand(command.uKey) : FindCommand(command.szCommand);
    if (nIndex >= 0) {
        ms_Commands[nIndex] = command;
        return nIndex;
    }
    ms_Commands.push_back(command);
    return static_cast<int>(ms_Commands.size()) - 1;
}

int KShortcutKeyCentre::RemoveCommand(int nIndex)
{
    // Erasing moves later commands down by one, so indices kept from before no longer fit. An
    // index of -1 from a failed search removes nothing.
    if (nIndex >= 0 && nIndex < std::ssize(ms_Commands))
        ms_Commands.erase(ms_Commands.begin() + nIndex);
    return static_cast<int>(ms_Commands.size());
}

int KShortcutKeyCentre::FindCommand(uint64_t uKey)
{
    return uKey == 0 ? -1 : IndexWhere(ms_Commands, [uKey](const auto& command) { return command.uKey == uKey; });
}

int KShortcutKeyCentre::FindCommand(std::string_view name)
{
    const auto matches = [name](const auto& command) { return g_EqualsNoCase(command.szCommand, name); };
    return name.empty() ? -1 : IndexWhere(ms_Commands, matches);
}

int KShortcutKeyCentre::FindCommandByScript(std::string_view script)
{
    const auto matches = [script](const auto& command) { return g_EqualsNoCase(command.szDo, script); };
    return script.empty() ? -1 : IndexWhere(ms_Commands, matches);
}

uint64_t KShortcutKeyCentre::GetCommandKey(int nIndex)
{
    return nIndex >= 0 && nIndex < std::ssize(ms_Commands) ? ms_Commands[nIndex].uKey : 0;
}

std::string KShortcutKeyCentre::GetKeyName(uint64_t uKey)
{
    return hotkey_str::DescHotKey(uKey);
}

bool KShortcutKeyCentre::RegisterFunctionAlias(std::string_view alias, std::string_view function, int nParam,
                                               std::vector<std::string> defaults)
{
    if (alias.empty() || function.empty() || nParam < 0 || nParam > kMaxParamCount)
        return false;
    // Two parameters with the single default 5 end as 5 and "". The replacement also catches
    // defaults that were passed in empty.
    defaults.resize(nParam);
    std::ranges::replace(defaults, std::string(), kEmptyScriptText);
    ms_FunsMap[std::string(alias)] = {std::string(function), std::move(defaults)};
    return true;
}

// ---- The role's settings

void KShortcutKeyCentre::LoadPrivateSetting(const KIniFile& file)
{
    for (int i = 0;; ++i) {
        // Keys count up from "0", and the first missing or empty one ends the list, so lines after
        // a gap are not read.
        const std::string line = file.GetString(kSettingsSection, std::to_string(i), {}, kSettingsLineSize);
        if (line.empty())
            return;
        ExcuteHWNDScript(line);
    }
}

void KShortcutKeyCentre::SavePrivateSetting(KIniFile& file)
{
    // The same section that LoadPrivateSetting runs line by line.
    SaveBlackListPrivateSetting(file, kSettingsSection, 0);
}

bool KShortcutKeyCentre::IsFunctionAlias(std::string_view alias)
{
    // The map is ordered by exact bytes and cannot find another case, hence the walk over its
    // entries. The casts keep bytes above 127 from reaching tolower as negative values.
    const auto sameName = [alias](const auto& entry) {
        return std::ranges::equal(entry.first, alias, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    return !alias.empty() && std::ranges::any_of(ms_FunsMap, sameName);
}

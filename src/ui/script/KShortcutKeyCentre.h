// The user interface's script: its Lua state, the commands that bind a key or a name to a line of script, and the
// aliases of the chat input. Engine thread only.
//
// \Ui\autoexec.lua fills the two tables. A script's errors go to the log, and its line then answers false.
#pragma once

#include "base/math/Geometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KIniFile;

struct COMMAND_SETTING {
    uint64_t uKey = 0; ///< See HotKey.h; 0 for none.
    std::string szCommand;
    std::string szDo; ///< A line of script.
};

/// What a word of the chat input stands for.
struct ShortFuncInfo {
    std::string strName;
    std::vector<std::string> strDefaultParam; ///< A script expression for each parameter.
};

class KShortcutKeyCentre {
public:
    /// The longest call that a chat command may turn into.
    static constexpr size_t kMaxCallLength = 511;

    KShortcutKeyCentre() = delete;

    /// Registers the script's functions and loads \Ui\autoexec.lua.
    static bool InitScript();
    /// Forgets the commands and aliases, and runs the file.
    static bool LoadScript(std::string_view fileName);
    static void ClearScript();
    static void UninitScript() { ClearScript(); }

    // ---- Running

    static void Enable(bool bEnable) { ms_Enable = bEnable; }
    /// Only while enabled.
    static bool ExcuteScript(std::string_view script);
    /// Enabled or not.
    static bool ExcuteHWNDScript(std::string_view script);
    /// Runs the command of this name, or else the call that Compile makes of the text when the script has its function.
    static bool TranslateExcuteScript(std::string_view text);
    /// `s Lan hi` gives `Say ( "Lan", "hi" ) ` when "s" is an alias of Say. Empty without a word, or when too long.
    static std::string Compile(std::string_view text);

    static bool HandleKeyInput(unsigned uKey, int nModifier);
    /// Refused while another mouse command runs.
    static bool HandleMouseInput(unsigned uKey, int nModifier, int x, int y);
    /// The screen point of the mouse command that is running.
    static std::optional<tagPOINT> GetMousePoint() { return ms_Mouse; }

    // ---- Commands. An index of -1 stands for none; names and scripts compare without ASCII case.

    /// Replaces the command with the same key or, when it has no key, the same name.
    static int AddCommand(const COMMAND_SETTING& command);
    /// Answers how many are left.
    static int RemoveCommand(int nIndex);
    static void RemoveCommandAll() { ms_Commands.clear(); }
    static int FindCommand(uint64_t uKey);
    static int FindCommand(std::string_view name);
    static int FindCommandByScript(std::string_view script);
    static uint64_t GetCommandKey(int nIndex);
    static std::string GetKeyName(uint64_t uKey);

    /// The defaults are cut, or padded with empty script texts, to `nParam`. False for an empty name, and for a count
    /// that no call can have.
    /// Whether the script registered this alias, in any case of ASCII.
    static bool IsFunctionAlias(std::string_view alias);
    static bool RegisterFunctionAlias(std::string_view alias, std::string_view function, int nParam,
                                      std::vector<std::string> defaults = {});

    // ---- The role's settings: the chat black list, as script lines that rebuild it

    static void LoadPrivateSetting(const KIniFile& file);
    static void SavePrivateSetting(KIniFile& file);

private:
    static bool RunCommand(int nIndex);
    /// The function that a typed first word calls: its alias's, or the word itself.
    static std::string_view FunctionOf(std::string_view word);

    static inline std::vector<COMMAND_SETTING> ms_Commands;
    static inline std::map<std::string, ShortFuncInfo, std::less<>> ms_FunsMap;
    static inline std::optional<tagPOINT> ms_Mouse;
    static inline bool ms_Enable = false;
};

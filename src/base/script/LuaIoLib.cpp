// The I/O library of Lua 4.0, as far as a downloaded script may have it: every file name is resolved below the
// writable folder, there are no commands, pipes, environment or exit, and the locale stays as it is.
#include "base/script/LuaRuntime.h"
#include "host/app/Clock.h"
#include "host/device/FileUtils.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>

namespace lua4 {
namespace {

/// Every function here is a closure whose upvalues are the tags of open and of closed file handles.
struct Handle {
    FILE* file;
    bool owned;
};

struct Direction {
    const char* current; ///< the global that holds the current file
    const char* standard;
};
constexpr Direction kInput = {"_INPUT", "_STDIN"};
constexpr Direction kOutput = {"_OUTPUT", "_STDOUT"};

int FileTag(lua_State* L, int which = 1)
{
    return static_cast<int>(lua_tointeger(L, lua_upvalueindex(which)));
}

int ClosedTag(lua_State* L)
{
    return FileTag(L, 2);
}

void PushHandle(lua_State* L, int tag, Handle handle)
{
    *static_cast<Handle*>(lua_newuserdatauv(L, sizeof handle, 0)) = handle;
    PushTagMetatable(L, tag);
    lua_setmetatable(L, -2);
}

/// Null when the value is not a file handle.
Handle* ToHandle(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
        return nullptr;
    const int tag = TagOf(L, index);
    if (tag == ClosedTag(L))
        luaL_error(L, "cannot access a closed file");
    return tag == FileTag(L) ? static_cast<Handle*>(lua_touserdata(L, index)) : nullptr;
}

Handle& CheckHandle(lua_State* L, int argument)
{
    Handle* handle = ToHandle(L, argument);
    luaL_argcheck(L, handle, argument, "invalid file handle");
    return *handle;
}

/// Pushes the direction's current file.
Handle& PushCurrent(lua_State* L, const Direction& direction)
{
    Lua_GetGlobal(L, direction.current);
    Handle* handle = ToHandle(L, -1);
    if (!handle)
        luaL_error(L, "global variable `%s' is not a file handle", direction.current);
    return *handle;
}

/// Makes sure that the first argument is a file, by inserting the current one.
FILE* FileArgument(lua_State* L, const Direction& direction)
{
    if (!ToHandle(L, 1)) {
        PushCurrent(L, direction);
        lua_insert(L, 1);
    }
    return CheckHandle(L, 1).file;
}

/// The standard files stay open. A closed handle takes the tag of closed files.
bool Close(lua_State* L, int index)
{
    Handle& handle = CheckHandle(L, index);
    if (!handle.owned)
        return true;
    PushTagMetatable(L, ClosedTag(L));
    lua_setmetatable(L, index < 0 ? index - 1 : index);
    return std::fclose(handle.file) == 0;
}

/// A value that is not nil; or nil, the reason and its number.
int Outcome(lua_State* L, bool succeeded)
{
    const int error = errno;
    if (succeeded) {
        Lua_PushUserTag(L, nullptr, 0);
        return 1;
    }
    lua_pushnil(L);
    Result(L, std::strerror(error));
    return 2 + Result(L, error);
}

std::optional<host::Path> PathArgument(lua_State* L, int argument)
{
    const std::string_view name = CheckString(L, argument);
    auto path = name.starts_with('|') ? std::nullopt : host::WritableFile(name);
    errno = EACCES;
    return path;
}

bool PushOpened(lua_State* L, std::string_view mode)
{
    const auto path = PathArgument(L, 1);
    FILE* file = path ? std::fopen(path->c_str(), mode.data()) : nullptr;
    if (file)
        PushHandle(L, FileTag(L), {file, true});
    return file != nullptr;
}

int OpenFile(lua_State* L)
{
    const std::string_view mode = CheckString(L, 2);
    // The C library would read more than these letters into a mode.
    if (mode.empty() || !std::strchr("rwa", mode[0]) || mode.find_first_not_of("rwabt+") != std::string_view::npos) {
        errno = EINVAL;
        return Outcome(L, false);
    }
    return PushOpened(L, mode) ? 1 : Outcome(L, false);
}

/// Without an argument, closes the current file and goes back to the standard one.
int Redirect(lua_State* L, const Direction& direction, std::string_view mode)
{
    if (lua_isnone(L, 1)) {
        PushCurrent(L, direction);
        Close(L, -1);
        Lua_GetGlobal(L, direction.standard);
    } else if (ToHandle(L, 1)) {
        lua_settop(L, 1);
    } else if (!PushOpened(L, mode)) {
        return Outcome(L, false);
    }
    lua_pushvalue(L, -1);
    Lua_SetGlobal(L, direction.current);
    return 1;
}

/// Reads at most `limit` bytes, up to one that `isEnd` takes; that one is consumed. False at the end of the file.
bool ReadUntil(FILE* file, int (*isEnd)(int), size_t limit, std::string& text)
{
    while (text.size() < limit) {
        const int c = std::getc(file);
        if (c == EOF)
            return !text.empty();
        if (isEnd && isEnd(c))
            break;
        text += static_cast<char>(c);
    }
    return true;
}

bool ReadWord(FILE* file, std::string& text)
{
    while (text.empty()) {
        if (!ReadUntil(file, isspace, SIZE_MAX, text))
            return false;
    }
    if (!std::feof(file))
        std::fseek(file, -1, SEEK_CUR);
    return true;
}

// Read patterns: a sequence of single-character classes, each perhaps followed by `*`, `+` or `?`, as in the string
// library; what lies in braces is matched but left out of the result.

/// Behind the class that starts at `at`.
size_t ClassEnd(lua_State* L, std::string_view pattern, size_t at)
{
    const char c = pattern[at++];
    if (c == '%') {
        if (at == pattern.size())
            luaL_error(L, "malformed pattern (ends with `%%')");
        return at + 1;
    }
    if (c != '[')
        return at;
    at += at < pattern.size() && pattern[at] == '^';
    do {
        if (at == pattern.size())
            luaL_error(L, "malformed pattern (missing `]')");
        if (pattern[at++] == '%' && at < pattern.size())
            ++at;
    } while (at == pattern.size() || pattern[at] != ']');
    return at + 1;
}

bool MatchesClass(int c, unsigned char letter)
{
    bool matches = false;
    switch (std::tolower(letter)) {
    case 'a': matches = std::isalpha(c); break;
    case 'c': matches = std::iscntrl(c); break;
    case 'd': matches = std::isdigit(c); break;
    case 'l': matches = std::islower(c); break;
    case 'p': matches = std::ispunct(c); break;
    case 's': matches = std::isspace(c); break;
    case 'u': matches = std::isupper(c); break;
    case 'w': matches = std::isalnum(c); break;
    case 'x': matches = std::isxdigit(c); break;
    case 'z': matches = c == 0; break;
    default: return letter == c;
    }
    return std::islower(letter) ? matches : !matches;
}

/// `set` is the text between the brackets.
bool MatchesSet(int c, std::string_view set)
{
    const bool negated = set.starts_with('^');
    set.remove_prefix(negated);
    for (size_t i = 0; i < set.size(); ++i) {
        const auto first = static_cast<unsigned char>(set[i]);
        if (first == '%' && i + 1 < set.size()) {
            if (MatchesClass(c, static_cast<unsigned char>(set[++i])))
                return !negated;
        } else if (i + 2 < set.size() && set[i + 1] == '-') {
            i += 2;
            if (first <= c && c <= static_cast<unsigned char>(set[i]))
                return !negated;
        } else if (first == c) {
            return !negated;
        }
    }
    return negated;
}

bool MatchesOne(int c, std::string_view item)
{
    if (c == EOF)
        return false;
    switch (item[0]) {
    case '.': return true;
    case '%': return MatchesClass(c, static_cast<unsigned char>(item[1]));
    case '[': return MatchesSet(c, item.substr(1, item.size() - 2));
    default: return static_cast<unsigned char>(item[0]) == c;
    }
}

/// Reads what the pattern matches; false when the file ran out before it or did not fit it. The character that ended
/// a match goes back to the file.
bool ReadPattern(lua_State* L, FILE* file, std::string_view pattern, std::string& text)
{
    constexpr int kNeedOther = EOF - 1;
    int skipping = 0;
    int c = kNeedOther;
    size_t at = 0;
    const auto take = [&] {
        if (skipping == 0)
            text += static_cast<char>(c);
    };
    while (at < pattern.size()) {
        if (pattern[at] == '{' || pattern[at] == '}') {
            if (pattern[at] == '}' && skipping == 0)
                luaL_error(L, "unbalanced braces in read pattern");
            skipping += pattern[at++] == '{' ? 1 : -1;
            continue;
        }
        const size_t end = ClassEnd(L, pattern, at);
        const std::string_view item = pattern.substr(at, end - at);
        if (c == kNeedOther)
            c = std::getc(file);
        bool matched = MatchesOne(c, item);
        if (matched) {
            take();
            c = kNeedOther;
        }
        const char repeat = end < pattern.size() ? pattern[end] : '\0';
        if (repeat == '+' || repeat == '*') {
            if (!matched && repeat == '+')
                break;
            while (matched) {
                c = std::getc(file);
                matched = MatchesOne(c, item);
                if (matched)
                    take();
            }
            at = end + 1;
        } else if (repeat == '?') {
            at = end + 1;
        } else if (matched) {
            at = end;
        } else {
            break;
        }
    }
    if (c != kNeedOther && c != EOF)
        std::ungetc(c, file);
    return at == pattern.size();
}

/// Pushes what the format at `argument` reads; false when the file has no such thing left.
bool ReadOne(lua_State* L, FILE* file, int argument)
{
    std::string text;
    bool found = true;
    const std::string_view format = lua_isnumber(L, argument) ? std::string_view() : CheckString(L, argument);
    if (lua_isnumber(L, argument)) {
        const size_t count = std::max(CheckInt(L, argument), 0);
        found = ReadUntil(file, nullptr, count, text);
    } else if (!format.starts_with('*')) {
        found = ReadPattern(L, file, format, text);
    } else if (format.starts_with("*n")) {
        double number = 0;
        return std::fscanf(file, "%lf", &number) == 1 && Result(L, number);
    } else if (format.starts_with("*l")) {
        found = ReadUntil(
            file, [](int c) -> int { return c == '\n'; }, SIZE_MAX, text);
    } else if (format.starts_with("*w")) {
        found = ReadWord(file, text);
    } else {
        luaL_argcheck(L, format.starts_with("*a"), argument, "invalid format");
        ReadUntil(file, nullptr, SIZE_MAX, text);
    }
    return found && Result(L, text);
}

int Read(lua_State* L)
{
    FILE* file = FileArgument(L, kInput);
    if (lua_gettop(L) == 1)
        lua_pushliteral(L, "*l");
    const int last = lua_gettop(L);
    luaL_checkstack(L, last + LUA_MINSTACK, "too many arguments");
    for (int argument = 2; argument <= last; ++argument) {
        // The game has no keyboard for scripts, and must not wait for one.
        if (file == stdin || !ReadOne(L, file, argument)) {
            lua_pushnil(L);
            break;
        }
    }
    return lua_gettop(L) - last;
}

int Write(lua_State* L)
{
    FILE* file = FileArgument(L, kOutput);
    bool written = true;
    for (int argument = 2; argument <= lua_gettop(L); ++argument) {
        const std::string_view text = CheckString(L, argument);
        written = written && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    }
    // Only nil tells of a failure here.
    if (written)
        return Outcome(L, true);
    lua_pushnil(L);
    return 1;
}

int Seek(lua_State* L)
{
    static constexpr const char* kNames[] = {"set", "cur", "end", nullptr};
    static constexpr int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    FILE* file = CheckHandle(L, 1).file;
    if (std::fseek(file, OptionalInt(L, 3, 0), kOrigins[luaL_checkoption(L, 2, "cur", kNames)]) != 0)
        return Outcome(L, false);
    return Result(L, static_cast<double>(std::ftell(file)));
}

int Flush(lua_State* L)
{
    return Outcome(L, std::fflush(lua_isnone(L, 1) ? nullptr : CheckHandle(L, 1).file) == 0);
}

int Remove(lua_State* L)
{
    const auto path = PathArgument(L, 1);
    return Outcome(L, path && host::RemoveFile(*path));
}

int Rename(lua_State* L)
{
    const auto from = PathArgument(L, 1);
    const auto to = PathArgument(L, 2);
    return Outcome(L, from && to && std::rename(from->c_str(), to->c_str()) == 0);
}

int Date(lua_State* L)
{
    const std::tm now = host::LocalTime();
    char text[256];
    if (std::strftime(text, sizeof text, OptionalString(L, 1, "%c").data(), &now) == 0)
        return luaL_error(L, "invalid `date' format");
    return Result(L, text);
}

/// The locale belongs to the whole process, and other threads read numbers under it: a script may only name the one
/// in force, and gets nil, as for a locale that the system lacks, for any other.
int SetLocale(lua_State* L)
{
    static constexpr const char* kNames[] = {"all", "collate", "ctype", "monetary", "numeric", "time", nullptr};
    static constexpr int kCategories[] = {LC_ALL, LC_COLLATE, LC_CTYPE, LC_MONETARY, LC_NUMERIC, LC_TIME};
    const int category = kCategories[luaL_checkoption(L, 2, "all", kNames)];
    const std::string_view requested = CheckString(L, 1);
    const char* current = std::setlocale(category, nullptr);
    if (current && requested == current)
        return Result(L, current);
    lua_pushnil(L);
    return 1;
}

// The error handler of the I/O library, which replaces the base library's: the message and a stack traceback go to
// _ALERT.

/// How a frame is shown: by the name that called it, else as the main chunk, a native function or by its place. The
/// helpers of translated code and the metamethods behind tag methods have no line.
std::optional<std::string> DescribeFrame(lua_State* L, lua_Debug& frame)
{
    lua_getinfo(L, "Snlf", &frame);
    const bool isChunk = IsChunk(L, -1);
    lua_pop(L, 1);
    if (IsHelper(L, frame))
        return std::nullopt;
    const std::string_view kind = frame.namewhat;
    const std::string_view name = frame.name ? frame.name : "";
    const bool isNative = *frame.what == 'C';
    const std::string_view source = isNative ? std::string_view("C") : frame.short_src;
    std::string line;
    bool showSource = true;
    if (kind == "global" || kind == "local")
        line = fmt::format("function `{:.50}'", name.starts_with("_R_local_") ? name.substr(9) : name);
    else if (kind == "field" || kind == "method")
        line = fmt::format("method `{:.50}'", name);
    else {
        showSource = false;
        if (isChunk)
            line = fmt::format("main of {:.70}", source);
        else if (isNative)
            line = fmt::format("{:.70}", source);
        else
            line = fmt::format("function <{}:{:.70}>", frame.linedefined, source);
    }
    if (frame.currentline > 0)
        line += fmt::format(" at line {}", frame.currentline);
    if (showSource)
        line += fmt::format(" [{:.70}]", source);
    return line + '\n';
}

/// The deepest level below which there is a frame.
int Depth(lua_State* L, int known)
{
    lua_Debug frame;
    int beyond = known + 1;
    while (lua_getstack(L, beyond, &frame))
        beyond *= 2;
    while (beyond - known > 1) {
        const int middle = known + (beyond - known) / 2;
        (lua_getstack(L, middle, &frame) ? known : beyond) = middle;
    }
    return known;
}

/// The first twelve levels and the last ten, with "..." between them.
int ErrorMessage(lua_State* L)
{
    constexpr int kFirstLevels = 12;
    constexpr int kLastLevels = 10;
    std::string text = fmt::format("error: {}\n", CheckString(L, 1));
    lua_Debug frame;
    // The frame of the message handler that called this one is not the script's.
    const int first = lua_getstack(L, 1, &frame) && IsErrorHandler(L, frame) ? 2 : 1;
    int shown = 0;
    for (int level = first; lua_getstack(L, level, &frame); ++level) {
        const auto line = DescribeFrame(L, frame);
        if (!line)
            continue;
        if (++shown == 1) {
            text += "stack traceback:\n";
        } else if (shown == kFirstLevels && lua_getstack(L, level + kLastLevels + 1, &frame)) {
            text += "       ...\n";
            level = Depth(L, level + kLastLevels) - kLastLevels;
            shown = level - first + 1;
            continue;
        }
        text += fmt::format("{:4}:  {}", shown, *line);
    }
    Lua_GetGlobal(L, "_ALERT");
    if (lua_isfunction(L, -1))
        lua_call(L, Result(L, text), 0);
    return 0;
}

} // namespace

void OpenIoLib(lua_State* L)
{
    static constexpr TLua_Funcs kFunctions[] = {
        {"openfile", OpenFile},
        {"closefile", [](lua_State* L) { return Outcome(L, Close(L, 1)); }},
        {"readfrom", [](lua_State* L) { return Redirect(L, kInput, "r"); }},
        {"writeto", [](lua_State* L) { return Redirect(L, kOutput, "w"); }},
        {"appendto", [](lua_State* L) { return Redirect(L, kOutput, "a"); }},
        {"read", Read},
        {"write", Write},
        {"seek", Seek},
        {"flush", Flush},
        {"remove", Remove},
        {"rename", Rename},
        {"tmpname", [](lua_State* L) { return Result(L, fmt::format("lua_{:08x}.tmp", host::Random())); }},
        {"date", Date},
        {"setlocale", SetLocale},
        {"clock", [](lua_State* L) { return Result(L, static_cast<double>(std::clock()) / CLOCKS_PER_SEC); }},
    };
    lua_pushcfunction(L, ErrorMessage);
    Lua_SetGlobal(L, "_ERRORMESSAGE");
    const int tag = Lua_NewTag(L);
    const int closedTag = Lua_NewTag(L);
    for (const auto& [name, function] : kFunctions) {
        lua_pushinteger(L, tag);
        lua_pushinteger(L, closedTag);
        lua_pushcclosure(L, function, 2);
        Lua_SetGlobal(L, name);
    }

    PushTagMetatable(L, tag);
    const lua_CFunction collect = [](lua_State* L) {
        // A script may have given this tag to a table.
        auto* handle = static_cast<Handle*>(lua_touserdata(L, 1));
        if (handle && handle->owned)
            std::fclose(handle->file);
        return 0;
    };
    lua_pushcfunction(L, collect);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);

    for (const auto& [name, file] : {std::pair("_STDIN", stdin), {"_STDOUT", stdout}, {"_STDERR", stderr}}) {
        PushHandle(L, tag, {file, false});
        Lua_SetGlobal(L, name);
    }
    for (const Direction& direction : {kInput, kOutput}) {
        Lua_GetGlobal(L, direction.standard);
        Lua_SetGlobal(L, direction.current);
    }
}

} // namespace lua4

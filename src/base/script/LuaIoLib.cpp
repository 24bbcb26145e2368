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

/// Pushes what the format at `argument` reads; false when the file has no such thing left.
bool ReadOne(lua_State* L, FILE* file, int argument)
{
    std::string text;
    bool found = true;
    if (lua_isnumber(L, argument)) {
        const size_t count = std::max(CheckInt(L, argument), 0);
        found = ReadUntil(file, nullptr, count, text);
    } else if (const std::string_view format = CheckString(L, argument); format.starts_with("*n")) {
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

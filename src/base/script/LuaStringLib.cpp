// The string library of Lua 4.0. Patterns are matched by the interpreter's own `find`, which scripts never see.
#include "base/script/LuaRuntime.h"
#include "base/text/Format.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace lua4 {
namespace {

// In bytes, and itself still allowed.
constexpr size_t kMaxRepeatedLength = 64 << 20;

/// Positions count from 1, and from the end when negative.
int64_t Position(int position, std::string_view text)
{
    // In a text of 5 bytes, -1 gives 5 and -5 gives 1, but -6 gives 0. Nothing is clamped here, so
    // each caller has to limit or check the result itself.
    return position >= 0 ? position : std::ssize(text) + position + 1;
}

int Length(lua_State* L)
{
    // The size of the view counts bytes, zero bytes included.
    return Result(L, static_cast<double>(CheckString(L, 1).size()));
}

int Substring(lua_State* L)
{
    const std::string_view text = CheckString(L, 1);
    // Positions outside the text are pulled in rather than refused: strsub("hello", -3) takes 3 to
    // 5, "llo", and a first position of 0 counts as 1.
    const int64_t first = std::max<int64_t>(Position(CheckInt(L, 2), text), 1);
    const int64_t last = std::min(Position(OptionalInt(L, 3, -1), text), std::ssize(text));
    // The comparison must come before substr, which throws when the start lies behind the end of
    // the text. For "abc" from 5 on, first is 5 and last is 3, so the result is empty.
    return Result(L, first <= last ? text.substr(first - 1, last - first + 1) : "");
}

template <int (*Convert)(int)>
int ChangeCase(lua_State* L)
{
    // A copy, because the argument's text belongs to the interpreter and must not be changed in
    // place.
    std::string text(CheckString(L, 1));
    for (char& c : text)
        c = static_cast<char>(Convert(static_cast<unsigned char>(c)));
    return Result(L, text);
}

int Repeat(lua_State* L)
{
    const std::string_view text = CheckString(L, 1);
    // A negative count is taken as 0 before the multiplication, where it would otherwise turn into
    // a huge unsigned number.
    const size_t length = text.size() * std::max(CheckInt(L, 2), 0);
    luaL_argcheck(L, length <= kMaxRepeatedLength, 2, "resulting string too large");
    std::string repeated;
    // The length is a multiple of the text's size, so the loop ends exactly on it. For an empty
    // text the length is 0 and the loop does not run at all.
    while (repeated.size() < length)
        repeated += text;
    return Result(L, repeated);
}

int Byte(lua_State* L)
{
    const std::string_view text = CheckString(L, 1);
    const int64_t position = Position(OptionalInt(L, 2, 1), text);
    // Unlike in strsub, a position outside the text is an error. An empty text has no valid
    // position, so even the default of 1 fails there.
    luaL_argcheck(L, position >= 1 && position <= std::ssize(text), 2, "out of range");
    // Through unsigned char, so that bytes above 127 come out as 128 to 255 and not as negative
    // numbers.
    return Result(L, static_cast<unsigned char>(text[position - 1]));
}

int Characters(lua_State* L)
{
    std::string text;
    for (int i = 1; i <= lua_gettop(L); ++i) {
        const int code = CheckInt(L, i);
        // 0 is a valid code and puts a zero byte into the text.
        luaL_argcheck(L, code >= 0 && code <= UCHAR_MAX, i, "invalid value");
        text += static_cast<char>(code);
    }
    return Result(L, text);
}

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '"');
    for (const char c : text) {
        // The backslash goes in front and the character itself follows, so a line break stays a
        // line break behind a backslash.
        if (c == '"' || c == '\\' || c == '\n' || c == '\0')
            quoted += '\\';
        // A zero byte is written as \000. All three digits are needed, or a digit that follows in
        // the text would be read as part of the escape.
        quoted += c == '\0' ? std::string_view("000") : std::string_view(&c, 1);
    }
    return quoted + '"';
}

// `conversion` is a whole specification such as "%5.2f", whose last character decides how the
// argument is read. It starts with '%', so it is never empty.
std::string Convert(lua_State* L, int argument, const std::string& conversion)
{
    switch (conversion.back()) {
    case 'c':
    case 'd':
    case 'i': return FormatText(conversion, CheckInt(L, argument));
    case 'o':
    case 'u':
    case 'x':
    case 'X': {
        const double number = CheckNumber(L, argument);
        // Numbers above INT_MAX do not fit CheckInt, so they are converted straight from the
        // double, capped at UINT_MAX because a larger one has no defined conversion: 3000000000
        // stays as it is and 1e10 becomes 4294967295. The others go through CheckInt, and a
        // negative one wraps, so -1 prints as ffffffff with %x.
        const bool aboveInt = number > INT_MAX;
        return FormatText(conversion, aboveInt ? static_cast<uint32_t>(std::min<double>(number, UINT_MAX))
                                               : static_cast<uint32_t>(CheckInt(L, argument)));
    }
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': return FormatText(conversion, CheckNumber(L, argument));
    case 'q': return Quoted(CheckString(L, argument));
    case 's': return FormatTextLimited(SIZE_MAX, conversion, CheckString(L, argument));
    default: luaL_error(L, "invalid option in `format'"); return {};
    }
}

/// The length of a conversion's flags, width and precision: at most two digits each, and 18 characters in all.
size_t SpecLength(lua_State* L, std::string_view spec)
{
    constexpr size_t kMaxDigits = 2;
    constexpr size_t kMaxLength = 18;
    // `spec` is all the rest of the format, not just one conversion. If it holds nothing but flags
    // the search finds no end, and the minimum turns that into the size.
    size_t length = std::min(spec.find_first_not_of("-+ #0"), spec.size());
    const auto skipDigits = [&] {
        const size_t start = length;
        while (length < spec.size() && std::isdigit(static_cast<unsigned char>(spec[length])))
            ++length;
        return length - start;
    };
    const size_t width = skipDigits();
    // Adds 1 for a dot. Without one the second skipDigits finds nothing, since the first has taken
    // all the digits. "5.2f" gives a width of 1 digit, a precision of 1 digit and a length of 3.
    length += spec.substr(length).starts_with('.');
    const size_t precision = skipDigits();
    if (width > kMaxDigits || precision > kMaxDigits || length > kMaxLength)
        luaL_error(L, "invalid format (width or precision too long)");
    return length;
}

int Format(lua_State* L)
{
    std::string_view format = CheckString(L, 1);
    std::string result;
    // Argument 1 is the format itself. The number is raised before each use, so the first
    // conversion takes argument 2.
    int argument = 1;
    for (size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%')) {
        result += format.substr(0, at);
        format.remove_prefix(at + 1);
        if (format.starts_with('%')) {
            result += '%';
            format.remove_prefix(1);
            continue;
        }
        // "%2$s" names its argument.
        if (format.size() > 1 && format[1] == '$' && std::isdigit(static_cast<unsigned char>(format[0]))) {
            // Counted without the format, so "%2$s" sets 2 and the increment below makes it
            // argument 3. Later conversions without a number go on from there.
            argument = format[0] - '0';
            format.remove_prefix(2);
        }
        // One more than the specification, to take in the letter. When the format ends too early
        // substr just gives less, and Convert then refuses the last character it finds, be it '%'
        // or a digit.
        const std::string_view conversion = format.substr(0, SpecLength(L, format) + 1);
        result += Convert(L, ++argument, '%' + std::string(conversion));
        format.remove_prefix(conversion.size());
    }
    return Result(L, result.append(format));
}

/// Rewrites the classes whose meaning has changed: %z was the zero byte, %f and %g were plain letters.
std::string ModernPattern(std::string_view pattern)
{
    using namespace std::string_view_literals;
    std::string modern;
    size_t setStart = 0; // behind the '[' or "[^" of the open set; 0 outside a set
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A '%' at the very end is copied as it stands. A ']' directly behind the opening of a set
        // is a member of it and does not close it: in "[]%z]" the set starts at 1, so the ']' at 1
        // is passed over and the one at 4 closes.
        if (c != '%' || i + 1 == pattern.size()) {
            if (c == '[' && setStart == 0)
                setStart = i + (pattern.substr(i).starts_with("[^") ? 2 : 1);
            else if (c == ']' && i > setStart)
                setStart = 0;
            modern += c;
            continue;
        }
        const char letter = pattern[++i];
        if (letter == 'z') {
            modern += '\0';
        } else if (letter == 'Z') {
            // Inside a set another set cannot be nested, so a range stands for the class there.
            // Both literals need the `sv`, as the zero byte in the second would otherwise end it
            // early.
            modern += setStart ? "\1-\xFF"sv : "[^\0]"sv;
        } else if (letter == 'f' || letter == 'g' || letter == 'G') {
            // The '%' is dropped, because the interpreter gives these letters a meaning of their
            // own behind one.
            modern += letter;
        } else {
            // %b takes the two delimiters that follow along with it. Otherwise the '[' of "%b[]"
            // would be mistaken for the start of a set. Inside a set it has no delimiters.
            const std::string_view item = pattern.substr(i - 1, letter == 'b' && setStart == 0 ? 4 : 2);
            modern += item;
            // `i` already stands on the letter, so only what was copied beyond the '%' and the
            // letter is skipped: 2 for a full %b, 0 for the rest.
            i += item.size() - 2;
        }
    }
    return modern;
}

/// Searches argument 1 for argument 2 from an offset on. Pushes the first and last position and the captures, and
/// answers how many values those are; 0 when there is no match.
int Search(lua_State* L, int64_t offset, bool plain)
{
    const int base = lua_gettop(L);
    // The interpreter's `find` is the first upvalue of the running function, so this works only
    // inside the closures that OpenStringLib makes for strfind and gsub.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushinteger(L, offset + 1);
    lua_pushboolean(L, plain);
    lua_call(L, 4, LUA_MULTRET);
    // The number of results is open, and the pushes below need free slots above them.
    luaL_checkstack(L, LUA_MINSTACK, nullptr);
    if (lua_isnil(L, base + 1)) {
        lua_settop(L, base);
        return 0;
    }
    // The positions arrive as integers, while a script may only see doubles.
    RestoreNumber(L, base + 1);
    RestoreNumber(L, base + 2);
    for (int capture = base + 3; capture <= lua_gettop(L); ++capture) {
        // "()" captured an empty text, not its position.
        if (lua_isinteger(L, capture)) {
            lua_pushliteral(L, "");
            lua_replace(L, capture);
        }
    }
    return lua_gettop(L) - base;
}

/// Replaces argument 2 by its modern form.
std::string_view PreparePattern(lua_State* L)
{
    Lua_PushString(L, ModernPattern(CheckString(L, 2)));
    // Putting the new pattern into the argument's slot keeps it on the stack, so that the returned
    // view stays valid and Search finds it at index 2.
    lua_replace(L, 2);
    return CheckString(L, 2);
}

int Find(lua_State* L)
{
    const std::string_view text = CheckString(L, 1);
    const int64_t offset = Position(OptionalInt(L, 3, 1), text) - 1;
    // An offset equal to the size is allowed, since an empty match can still be found behind the
    // last character.
    luaL_argcheck(L, offset >= 0 && offset <= std::ssize(text), 3, "out of range");
    // The mere presence of a fourth argument counts, even if it is nil.
    const bool plain = lua_gettop(L) > 3;
    // A plain search must not rewrite the text, where '%' is an ordinary character. The argument
    // is checked either way.
    plain ? CheckString(L, 2) : PreparePattern(L);
    if (const int count = Search(L, offset, plain))
        return count;
    lua_pushnil(L);
    return 1;
}

/// What argument 3 makes of the captures on top of the stack.
std::string Replacement(lua_State* L, int captures)
{
    if (lua_isfunction(L, 3)) {
        lua_pushvalue(L, 3);
        // Moves the function below its arguments: with two captures, c1 c2 f becomes f c1 c2. A
        // pattern without captures calls it with no arguments.
        lua_insert(L, -captures - 1);
        lua_call(L, captures, 1);
        // Copied, because the caller clears the stack. A result that is neither text nor number,
        // such as nil, replaces the match by nothing.
        return std::string(Lua_ValueToString(L, -1));
    }
    const std::string_view text = CheckString(L, 3);
    std::string replacement;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' at the very end is copied, and before anything but a digit it is dropped, so "%%"
        // gives "%". Captures are addressed from the top of the stack: with two of them %1 is at
        // -2 and %2 at -1, so nothing may be pushed above them here.
        const bool escaped = text[i] == '%' && i + 1 < text.size();
        const char c = text[escaped ? ++i : i];
        if (!escaped || c < '0' || c > '9')
            replacement += c;
        else if (c == '0' || c - '0' > captures)
            luaL_error(L, "invalid capture index");
        else
            replacement += Lua_ValueToString(L, c - '1' - captures);
    }
    return replacement;
}

int Substitute(lua_State* L)
{
    const std::string_view text = CheckString(L, 1);
    const bool anchored = PreparePattern(L).starts_with('^');
    luaL_argexpected(L, lua_isstring(L, 3) || lua_isfunction(L, 3), 3, "string or function");
    // An anchor holds at whatever offset the search starts from, so without the limit of 1 a
    // pattern with '^' would match again behind its first match. With a limit of 0 or less the
    // text comes back unchanged.
    const int most = std::min(OptionalInt(L, 4, INT_MAX), anchored ? 1 : INT_MAX);
    const int base = lua_gettop(L);

    std::string result;
    size_t copied = 0;
    int count = 0;
    for (size_t offset = 0; count < most && offset <= text.size(); ++count) {
        const int values = Search(L, static_cast<int64_t>(offset), false);
        if (values == 0)
            break;
        // From positions that count from 1 to a range whose end is exclusive: a match from 3 to 3
        // gives start 2 and end 3.
        const size_t start = Lua_ValueToInt(L, base + 1) - 1;
        const size_t end = Lua_ValueToInt(L, base + 2);
        result += text.substr(copied, start - copied);
        result += Replacement(L, values - 2);
        // The next search must find the stack at `base` again, as its positions are read from the
        // slots right above.
        lua_settop(L, base);
        copied = end;
        // After an empty match the search has to move on by one, or it would find the same one
        // forever. `copied` stays behind, so the character stepped over is still taken along:
        // gsub("ab", "", "-") gives "-a-b-" and 3.
        offset = std::max(end, start + 1);
    }
    Result(L, result.append(text.substr(copied)));
    return 1 + Result(L, count);
}

/// Opening the interpreter's string library also gives strings its methods, so their metatable is put back.
void PushModernFind(lua_State* L)
{
    lua_pushliteral(L, "");
    // Strings must already have a metatable, which OpenTags gives them. Without one nothing would
    // be pushed here and the indices below would be off by one.
    lua_getmetatable(L, -1);
    lua_pushcfunction(L, luaopen_string);
    lua_call(L, 0, 1);
    lua_getfield(L, -1, "find");
    // The stack goes from text, metatable, library, find to find, text, metatable, library. The
    // pops and lua_setmetatable then leave only `find`.
    lua_insert(L, -4);
    lua_pop(L, 1);
    // All strings share one metatable, so setting it on this empty text restores it for every
    // string.
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

} // namespace

void OpenStringLib(lua_State* L)
{
    static constexpr TLua_Funcs kFunctions[] = {
        {"strlen", Length},
        {"strsub", Substring},
        {"strlower", ChangeCase<tolower>},
        {"strupper", ChangeCase<toupper>},
        {"strchar", Characters},
        {"strrep", Repeat},
        {"ascii", Byte},
        {"strbyte", Byte},
        {"format", Format},
    };
    RegisterAll(L, kFunctions);

    // strfind and gsub are not in the table above because they carry `find` as an upvalue. The
    // first closure takes the copy and the second the original, which leaves the stack as it was.
    PushModernFind(L);
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, Find, 1);
    Lua_SetGlobal(L, "strfind");
    lua_pushcclosure(L, Substitute, 1);
    Lua_SetGlobal(L, "gsub");
}

} // namespace lua4

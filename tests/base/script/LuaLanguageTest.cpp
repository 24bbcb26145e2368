/*
 * Runs small Lua 4 programs through KLuaScript and compares what they print, or the first error
 * they log. RunProgram gives every program a fresh script, so globals and tag methods set by one
 * cannot reach the next. ExpectOutputs feeds it tables of source and expected text, while the
 * error tests look for a fragment of its result. The debug library test works on a bare Lua state
 * instead.
 */
#include "base/script/KLuaScript.h"
#include "host/device/Log.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestData.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

struct Case {
    const char* source;
    // ExpectOutputs needs the whole output without its last bar; the error table needs just a
    // fragment of the message.
    const char* expected;
};

/// What the program prints, with "|" between values and lines; or its first error.
std::string RunProgram(std::string_view source)
{
    KLuaScript script;
    script.Init();
    script.SetScriptName("case.lua");
    const size_t earlierErrors = host::LoggedErrors().size();
    testing::internal::CaptureStdout();
    const bool ran = script.LoadBuffer(source) && script.ExecuteCode();
    std::string output = testing::internal::GetCapturedStdout();
    // The log keeps earlier errors, so the first new one sits at the size noted before the run. A
    // failed program's output is dropped, and at() throws if the failure logged nothing.
    return ran ? output : host::LoggedErrors().at(earlierErrors);
}

void ExpectOutputs(std::initializer_list<Case> cases)
{
    for (const auto& [source, expected] : cases) {
        std::string output = RunProgram(source);
        // For example, print(1, nil) ends up as "1|nil|", and its last bar is matched by the one
        // appended to expected below.
        std::ranges::replace(output, '\t', '|');
        std::ranges::replace(output, '\n', '|');
        EXPECT_EQ(output, std::string(expected) + '|') << source;
    }
}

TEST(LuaLanguage, ReferenceProgramsPrintTheirOutput)
{
    for (const std::string name : {"lua/language", "lua/library"})
        EXPECT_EQ(RunProgram(AsText(ReadTestData(name + ".lua"))), AsText(ReadTestData(name + ".out"))) << name;
}

// `and` and `or` have equal rank and group from the left, so `1 or nil and 2` gives 2. Truth is 1
// and falsehood nil, which makes `1 < 2 == 1` hold. A `for` variable is the counter itself: adding
// 1 in the body turns 1 to 6 into 135. `until` does not see the body's local n, and parentheses
// keep all results of f().
TEST(LuaLanguage, KeepsTheRulesThatLaterVersionsChanged)
{
    // Words such as goto, true and in can serve as names. %a copies the outer value when the
    // function is made, and the newline right after [[ counts, hence length 1. globals({}) swaps
    // in an empty table at once: x = 1 lands there and print is not found, so b is nil; after
    // g(old) x is nil too, while the local a still holds 1.
    ExpectOutputs({
        {"print(1 or nil and 2, 1 < 2 or 5, 2 < 1 or 1 < 2, 1 < 2 and 7, 2 < 1 and 7, 3 and 2 < 1, nil or 1 == 1)",
         "2|1|1|7|nil|nil|1"},
        {"print(not 1 == nil, 1 < 2 == 1, (2 < 1 and 3) == nil, -2 ^ 2, 2 ^ 3 ^ 2, - -1, 1 .. 2 + 3)",
         "1|1|1|-4|512|1|15"},
        {"function f() return 1, 2 end print((f())) print('a' .. f())", "1|2|a1"},
        {"print(1 / 3 .. '', 2 ^ 53 .. '', -0 .. '', 1e100 .. '', format('%d', -3.9))",
         "0.3333333333333333|9007199254740992|-0|1e+100|-3"},
        {"for i = 1, 6 do write(i) i = i + 1 end for i = '3', 1, -1 do write(i) end print()", "135321"},
        {"for i = 3037000500, 3037000500 do print(i * i) end for i = 0.5, 2 do write(i) end print()",
         "9.223372037000249e+18|0.51.5"},
        {"local n = 0 repeat n = n + 1 local n = 0 until n == 3 print(n)", "3"},
        {"for k, v in {7} do print(k / 2, k * 2 ^ 62 * 4) end", "0.5|1.844674407370955e+19"},
        {"t = {goto = 1} function t:true(a) return self.goto + a end local false, _ENV = 2, 3 in = 4 "
         "print(t:true(false), _ENV, in, getglobal('in'))",
         "3|3|4|4"},
        {"function f(a) return function() local b = %a return function() return %b end end end print(f(5)()())", "5"},
        {R"(print(strlen("a\0b\q"), "\q\65", strlen[[)"
         "\n]])",
         "4|qA|1"},
        {"print(string, table, math, io, os, load, pcall, require, _G, call(function() return 'a' .. {} end, {}, 'x', "
         "nil))",
         "nil|nil|nil|nil|nil|nil|nil|nil|nil|nil"},
        {"print(debug, getinfo, getlocal, setlocal, setcallhook, setlinehook, coroutine, utf8, select, setmetatable)",
         "nil|nil|nil|nil|nil|nil|nil|nil|nil|nil"},
        {"local g, old = globals, globals({}) x = 1 local a, b = x, print g(old) print(x, a, b)", "nil|1|nil"},
        {"t = {;} print(getn(t), min(0, -0), max(-0, 0), dostring('x = 1'))", "0|0|-0|userdata(0): (nil)"},
        // A long chain of joins is not a deep one.
        {"print(strlen(dostring('return ' .. strrep('1 .. ', 199) .. '1')))", "200"},
    });
}

// A chunk is handed only the helpers that its code calls, each in its place whatever the others are; a text or a name
// of the script that spells one changes nothing.
TEST(LuaLanguage, EachHelperOfTranslatedCodeWorksAloneAndInAnyMix)
{
    // The third program puts a local named _R_pow and a text spelling _R_concat( beside a real
    // power and a real join. The last writes 1 and 9 for the argument, n and 1 for arg's count,
    // then the nested 1, giving 19n11.
    ExpectOutputs({
        {"print(2 ^ 10)", "1024"},
        {"for k, v in {x = 3} do print(k, v) end", "x|3"},
        {"for i = 3, 4 do print(2 ^ i) end local _R_pow = 1 print(_R_pow .. '_R_concat(')", "8|16|1_R_concat("},
        {"function f(...) for k, v in arg do write(k, v) end return {{1}} end print(f(9)[1][1])", "19n11"},
    });
}

// gsub with "%w*" matches the word and then the empty end, hence xx and 2. %f and %g are just the
// letters f and g. A replacement function that returns nil puts in nothing, so 'a=1 b=2' becomes
// '2 ' with both matches counted.
TEST(LuaLanguage, LibrariesAnswerAsInVersionFour)
{
    // getn takes the n field if there is one, as where n = 2 beats the largest key 1, and
    // otherwise the largest numeric key, so {[9] = 1} gives 9 and holes do not matter. sort obeys
    // it too: with n = 3 the fourth element stays in place.
    ExpectOutputs({
        {R"(print(gsub("abc", "%w*", "x")) print(gsub("a\0b", "[%z]", "-")) print(gsub("fog", "%f(.)%g", "<%1>")))",
         "xx|2|a-b|1|<o>|1"},
        {"print(gsub('a=1 b=2', '(%a)=(%d)', function(k, v) if k == 'a' then return v + 1 end end))", "2 |2"},
        {"print(gsub('aaa', '^a', 'b')) print(strfind('a.b', '.', 1, 1)) print(strfind('f(a(b))', '%b()'))",
         "baa|1|2|2|2|7"},
        {R"(print(format("%2$s %1$s %q %5.1f%% %x", "a", 'b"', 1.25, -1), format("%00000000000000005d", 1)))",
         R"(b" a "b\""   1.2% ffffffff|00001)"},
        {"t = {3, 1, 2, 0; n = 3} sort(t, function(a, b) return a > b end) print(t[1], t[3], t[4], getn({[9] = 1}))",
         "3|1|0|9"},
        // The largest numeric key, wherever it lies.
        {"t = {1, nil, 3, nil} t[2.5] = 1 print(getn({1, nil, 3, nil, nil}), getn({1, 2; [10] = 1}), getn(t), "
         "getn({}))",
         "3|10|3|0"},
        // Whole-number keys set into a table that has room among its named fields stay there, in any order.
        {"bad = 0 for m = 1, 8 do for k = 3, 40 do t = {} for i = 1, m do t['f' .. i] = i end t[k] = 1 t[1] = 1 "
         "t[2] = 1 if getn(t) ~= k then bad = bad + 1 end end end t = {a = 1, b = 2, c = 3, d = 4} t[1] = 1 t.n = 2 "
         "print(bad, getn(t))",
         "0|2"},
        {"print(next({5, 6}, 1)) print(foreach({4}, function(k, v) return k .. v end))", "2|6|14"},
        {"print(call(error, {'boom'}, 'x', function(m) print(m) end)) _ALERT = nil print(dostring('x ='))",
         "boom|nil|nil|syntax error"},
        {"rawsetglobal('v', 5) print(rawgetglobal('v'), foreachvar(function(k, v) if v == 5 then return k end end), "
         "type(nextvar(nil)), type(nextvar))",
         "5|v|string|function"},
        {"print(gsub(tostring({}), '%x+$', 'X'), gsub(tostring(print), '%x+$', 'X'), tostring(dostring('')))",
         "table: 0xX|function: 0xX|userdata(0): (nil)"},
        // A pointer and a tag make one value, as the same key of a table.
        {"t = {} t[dostring('')] = 1 print(t[closefile(_STDOUT)], dostring('') == dostring(''), {} == {})", "1|1|nil"},
    });
}

// Assigning t.a = 2 goes through settable, which stores 20; reading adds 1 and prints 21, while
// next bypasses both methods. `<=` is answered by lt with the operands swapped and the result
// negated, so v <= v is nil where v < v is 1. A called v receives itself and 5, and with no event
// passed the 5 comes back.
TEST(LuaLanguage, TagMethodsSeeEveryAccess)
{
    // Joins group from the right: in 1 .. 2 .. v the method sees 2 and v and returns
    // "stringtable", since a number on the left arrives as a string, and 1 is then joined to that.
    // setglobal stores 4 in the old table, so v remains that table. With pow's operands swapped, 2
    // ^ 3 is 9, and -2 ^ 2 is -4 because the minus applies last.
    ExpectOutputs({
        {"t = settag({a = 1}, newtag()) settagmethod(tag(t), 'gettable', function(t, k) return rawget(t, k) + 1 end) "
         "settagmethod(tag(t), 'settable', function(t, k, v) rawset(t, k, v * 10) end) "
         "t.a = 2 print(t.a, next(t))",
         "21|a|20"},
        {"settagmethod(tag({}), 'index', function(t, k) return k ~= 'up' and t.up and t.up[k] end) "
         "t = {up = {x = 3}} print(t.x, t.y)",
         "3|nil"},
        {"settagmethod(tag({}), 'index', function(t, k) return k end) t = {{}, {a = {}}; x = {{1}}} "
         "print(t[1].p, t[2].a.q, t.x[1][2], t[4], type({{}}))",
         "p|q|2|4|table"},
        // A field's number or constructor that an operator follows is an operand; the rest are tagged all the same.
        {"settagmethod(tag({}), 'index', function(t, k) return k end) "
         "t = {{1} and 'x', {2}\n == nil, 3\n+ 1, {{4}; n = {5}}, {} and 6; m = 0.5e1 * 2} "
         "print(t[1], t[2], t[3], t[4][1].q, t[4].n.r, t[5], t.m, t.a, .5 + 5. + 007 + 1E1 + 1e-1)",
         "x|2|4|q|r|6|10|a|22.6"},
        {"settagmethod(tag({}), 'index', function(t, k) return k end) t = {{1}, {{{2}}, 3}; a = {b = {{}}}} "
         "u = {{{{}}}} and {{{}}} print(t[1].p, t[2][1][1].q, t[2][1][1][1], t.a.b[1].r, u[1][1].s, u[1][1][1])",
         "p|q|2|r|s|1"},
        // The method of plain tables does not see the globals, which a script reads raw.
        {"settagmethod(tag({}), 'index', function(t, k) return 'I' .. k end) t = {} x = 1 "
         "print(t.a, unknown, getglobal('unknown'), globals().b, x)",
         "Ia|nil|nil|Ib|1"},
        {"settagmethod(tag(nil), 'getglobal', function(name) return name end) print(unknown)", "unknown"},
        {"v = settag({}, newtag()) settagmethod(tag(v), 'setglobal', function(n, old, new) old[n] = new end) "
         "v = 4 print(v.v)",
         "4"},
        {"v = settag({}, newtag()) for i, e in {'concat', 'unm', 'lt', 'function'} do "
         "settagmethod(tag(v), e, function(a, b, event) return event or b end) end "
         "print(v .. 'a', -v, v < v, v <= v, v(5))",
         "concat|unm|1|nil|5"},
        {"v = settag({}, newtag()) settagmethod(tag(v), 'concat', function(a, b) return type(a) .. type(b) end) "
         "print(v .. 1, 1 .. v, 1 .. 2 .. v, v .. 1 .. 2, gettagmethod(tag(v), 'gc'))",
         "tablenumber|stringtable|1stringtable|tablestring|nil"},
        // A whole number written as a key reaches the methods as a number of the old dialect, which does not wrap.
        {"t = settag({}, newtag()) settagmethod(tag(t), 'gettable', function(t, k) return k * k end) "
         "settagmethod(tag(t), 'settable', function(t, k, v) write(k * k, ' ') end) t[4294967296] = 1 "
         "r = {[4294967296] = 2} print(t[4294967296], r[4294967296.0])",
         "1.844674407370955e+19 1.844674407370955e+19|2"},
        {"local pow = gettagmethod(tag(1), 'pow') print(2 ^ 3, '2' ^ 2) "
         "settagmethod(tag(1), 'pow', function(a, b) return %pow(b, a) end) print(2 ^ 3, -2 ^ 2)",
         "8|4|9|-4"},
    });
}

TEST(LuaLanguage, ErrorsNameTheScriptAndTheLine)
{
    for (const auto& [source, expected] : std::initializer_list<Case>{
             {"a = [[\n\n]]\nb = a % 2", "case.lua:4:"},
             {"x = {\n1,\n2}\nif x then\n\ny = x.a.b end", "case.lua:6:"},
             {"local a\nfunction f() return a end", "case.lua:2: cannot access a variable in outer scope"},
             {"local function f() end", "<name> expected"},
             {"x = #t", "<expression> expected"},
             {"x = {1, a = 2}", "`}' expected"},
             {"x = 'a", "unfinished string"},
             {"x = .5..'a'", "ambiguous syntax (decimal point x string concatenation)"},
             {"x = 'a' x = x:len()", "attempt to index a string"},
             {"function f() return f() end f()", "stack overflow"},
             {"function f() dostring('f()') error() end f()", "overflow"},
             {"\033Lua", "precompiled"},
             {"x = [[", "unfinished long string"},
             {"x = 'a' + 1", "case.lua:1: attempt to perform arithmetic on a string value"},
             {"x = {} .. 1", "attempt to concat a table value"},
             {"settagmethod(tag(1), 'add', print)", "cannot change `add' tag method for type `number'"},
             {"x = format('%100d', 1)", "invalid format (width or precision too long)"},
             {"call(type, {1}, 'p')", "deprecated option `p' in `call'"},
             {"assert(dostring('x = 1\\n\\ny = nil + 1'))", "string \"x = 1...\":3: attempt to perform arithmetic"},
             {"dostring('\\27Lua')", "case.lua:1: `dostring' cannot run pre-compiled code"},
             // A loop that would never end.
             {"for i = 1, 2, 0 do end", "step is zero"},
             {"for i = 1, 2, 0 do i = i end", "case.lua:1: `for' step is zero"},
         })
        EXPECT_THAT(RunProgram(source), HasSubstr(expected)) << source;
}

// d(30) down to d(0) makes 31 levels; with error above them and call and main below that is 34,
// and the listing jumps from 11 to 25.
TEST(LuaLanguage, AnErrorReachesAlertWithTheStackWhereItHappened)
{
    // The mode 'x' makes call return after an error, so the program itself succeeds and RunProgram
    // hands back what _ALERT wrote.
    const std::string output = RunProgram("_ALERT = function(m) write(m) end\n"
                                          "function f(x)\n"
                                          "  return x .. {}\n"
                                          "end\n"
                                          "function g() local y = f(1) end\n"
                                          "call(g, {}, 'x')\n"
                                          "function d(n) if n > 0 then d(n - 1) else error('deep') end end\n"
                                          "call(d, {30}, 'x') call(error, {nil}, 'x')\n");
    // Inner levels come first. f has a name because g called it as a global; g was handed to call
    // as a value, so it shows only its line and chunk.
    EXPECT_THAT(output, testing::StartsWith("error: case.lua:3: attempt to concat a table value\n"
                                            "stack traceback:\n"
                                            "   1:  function `f' at line 3 [case.lua]\n"
                                            "   2:  function <5:case.lua> at line 5\n"
                                            "   3:  function `call' [C]\n"
                                            "   4:  main of case.lua at line 6\n"
                                            "error: deep\n"
                                            "stack traceback:\n"
                                            "   1:  function `error' [C]\n"
                                            "   2:  function `d' at line 7 [case.lua]\n"));
    // The first twelve levels and the last ten; error(nil) shows nothing.
    EXPECT_THAT(output, testing::EndsWith("  11:  function `d' at line 7 [case.lua]\n"
                                          "       ...\n"
                                          "  25:  function `d' at line 7 [case.lua]\n"
                                          "  26:  function `d' at line 7 [case.lua]\n"
                                          "  27:  function `d' at line 7 [case.lua]\n"
                                          "  28:  function `d' at line 7 [case.lua]\n"
                                          "  29:  function `d' at line 7 [case.lua]\n"
                                          "  30:  function `d' at line 7 [case.lua]\n"
                                          "  31:  function `d' at line 7 [case.lua]\n"
                                          "  32:  function <7:case.lua> at line 7\n"
                                          "  33:  function `call' [C]\n"
                                          "  34:  main of case.lua at line 8\n"));
}

TEST(LuaLanguage, TheDebugLibraryIsThereOnlyWhenAskedFor)
{
    // lua_close is the deleter, so the state is closed even when the ASSERT below leaves the test
    // early.
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state(Lua_Create(), lua_close);
    lua_State* L = state.get();
    Lua_OpenAllLibs(L);
    testing::internal::CaptureStdout();
    ASSERT_EQ(Lua_DoString(L, R"(
function f(a, b)
  local c, true = a + b, 4
  local i = getinfo(1)
  print(i.currentline, i.linedefined, i.what, i.name, i.namewhat, i.short_src, i.func == f)
  print(getlocal(1, 1), getlocal(1, 4), getlocal(1, 6))
  print(setlocal(1, 3, 10), setlocal(1, 9, 1), c)
end
f(1, 2)
local up = 3
local h = function() return %up end
print(getinfo(h).nups, getinfo(h, "S").what, getinfo(1, "S").what, getinfo(print).short_src, getinfo(50))
function f2() return 1 .. 2 end
setcallhook(function(event) write(event, " ") end) f2() setcallhook(nil) print()
setlinehook(function(line) write(line, " ") end)
x = 1
setlinehook(nil) print()
)",
                           "debug.lua"),
              LUA4_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "4\t2\tLua\tf\tglobal\tdebug.lua\t1\n"
                                                      "a\ttrue\tnil\n"
                                                      "c\tnil\t10\n"
                                                      "1\tLua\tmain\tC\tnil\n"
                                                      "return call return call \n"
                                                      "16 17 \n");
}

TEST(LuaLanguage, DeepNestingIsASyntaxError)
{
    // 50000 open parentheses must end in a logged message, not in an exhausted C stack.
    EXPECT_THAT(RunProgram("x = " + std::string(50000, '(')), HasSubstr("too deeply nested"));
}

TEST(LuaLanguage, FilesStayInsideTheWritableFolder)
{
    const ScratchFolder scratch;
    scratch.WriteAsset("outside.lua", "x = 1");
    // The first program reads its file back in pieces: a word, a number, the empty remainder of
    // that line, two characters, the rest, then nil at the end. In the pattern case '{.}' consumes
    // the newline and yields an empty string; '%d' then fails at the end of the file and read
    // stops, so '.' adds no value.
    ExpectOutputs({
        {"writeto('/a.txt') write('return ', 12, '\\nrest') writeto() f = openfile('a.txt', 'r') "
         "print(read(f, '*w', '*n', '*l', 2, '*a', '*l')) closefile(f)",
         "return|12||re|st|nil"},
        {"writeto('b.lua') write('return 7') writeto() print(dofile('b.lua'))", "7"},
        {"local a, b, c, d = openfile('../x', 'w'), writeto('|touch x'), dofile('../assets/outside.lua'), nil "
         "d = remove('../assets/outside.lua') print(a, b, c, d, execute, exit, getenv, read())",
         "nil|nil|nil|nil|nil|nil|nil|nil"},
        {"print(setlocale('C'), setlocale('C', 'numeric'), setlocale('de_DE'), setlocale(''))", "C|C|nil|nil"},
        // Read patterns: classes, repeats and skipped parts in braces; a pattern that does not fit reads nil.
        {"writeto('p.txt') write('  key = 12;rest\\n9x') writeto() readfrom('p.txt') "
         "print(read('{%s*}%a+', '{%s*=%s*}%d+', ';', '[^\\n]*', '{.}', '%d%a?', '%d', '.')) readfrom()",
         "key|12|;|rest||9x|nil"},
        {"f = openfile('c.txt', 'w') t = tag(f) print(closefile(f), tag(f) == t, remove('c.txt'), "
         "openfile('c.txt', 'r,ccs=UTF-8'))",
         "userdata(0): (nil)|nil|userdata(0): (nil)|nil|Invalid argument|22"},
    });
    // a.txt, b.lua and p.txt remain, c.txt having been removed; the root's two entries show that
    // '../x' created nothing there.
    EXPECT_EQ(host::ListFolder(scratch.Writable()).size(), 3u);
    EXPECT_EQ(host::ListFolder(scratch.Root()).size(), 2u);
}

} // namespace

// The math library of Lua 4.0, whose angles are degrees.
#include "base/script/LuaRuntime.h"
#include "host/app/Clock.h"

#include <cmath>
#include <numbers>

namespace lua4 {
namespace {

// Radians in one degree. Multiplying by it turns a script's angle into what the C functions take,
// and dividing turns their answer back: 90 * kDegree is pi / 2, and asin(1) / kDegree is 90.
constexpr double kDegree = std::numbers::pi / 180;

// The function is a template argument, so each use in the table below is a plain function of its
// own, which needs no upvalue. The parameter's type also picks the double overload of names such
// as `floor`.
template <double (*Function)(double)>
int Unary(lua_State* L)
{
    return Result(L, Function(CheckNumber(L, 1)));
}

template <double (*Function)(double)>
int OfAngle(lua_State* L)
{
    return Result(L, Function(CheckNumber(L, 1) * kDegree));
}

template <double (*Function)(double)>
int ToAngle(lua_State* L)
{
    return Result(L, Function(CheckNumber(L, 1)) / kDegree);
}

/// Only a number that compares beyond the one so far replaces it, so that min(0, -0) is 0.
template <bool Greatest>
int Extreme(lua_State* L)
{
    // The first argument is the starting value, and a comparison with NaN is false. So a NaN in
    // front stays the result, while one further back is passed over.
    double extreme = CheckNumber(L, 1);
    for (int i = 2; i <= lua_gettop(L); ++i) {
        const double number = CheckNumber(L, i);
        if (Greatest ? number > extreme : number < extreme)
            extreme = number;
    }
    return Result(L, extreme);
}

int SplitExponent(lua_State* L)
{
    // std::frexp hands back the exponent through a pointer, so the fraction is pushed first and
    // the exponent after it: frexp(8) gives 0.5 and 4.
    int exponent = 0;
    Result(L, std::frexp(CheckNumber(L, 1), &exponent));
    return 1 + Result(L, exponent);
}

int Random(lua_State* L)
{
    // Scaled by 2^-31, so a draw of 2^30 becomes 0.5. The draw comes before the arguments are
    // looked at, so a call that then fails has taken one too.
    const double fraction = std::ldexp(host::Random(), -31);
    const int count = lua_gettop(L);
    if (count == 0)
        return Result(L, fraction);
    if (count > 2)
        return luaL_error(L, "wrong number of arguments");
    // The bounds are kept as doubles, so that `high - low + 1` cannot overflow an int even for the
    // widest interval. With one argument the interval starts at 1: random(6) with a fraction of
    // 0.5 gives 1 + floor(3), which is 4.
    const double low = count == 2 ? CheckInt(L, 1) : 1;
    const double high = CheckInt(L, count);
    luaL_argcheck(L, low <= high, count, "interval is empty");
    return Result(L, low + std::floor(fraction * (high - low + 1)));
}

int RandomSeed(lua_State* L)
{
    // A negative seed wraps around: -1 becomes 4294967295.
    host::SeedRandom(static_cast<uint32_t>(CheckInt(L, 1)));
    return 0;
}

} // namespace

void OpenMathLib(lua_State* L)
{
    static constexpr TLua_Funcs kFunctions[] = {
        {"abs", Unary<fabs>},
        {"ceil", Unary<ceil>},
        {"floor", Unary<floor>},
        {"sqrt", Unary<sqrt>},
        {"exp", Unary<exp>},
        {"log", Unary<log>},
        {"log10", Unary<log10>},
        {"sin", OfAngle<sin>},
        {"cos", OfAngle<cos>},
        {"tan", OfAngle<tan>},
        {"asin", ToAngle<asin>},
        {"acos", ToAngle<acos>},
        {"atan", ToAngle<atan>},
        {"atan2", [](lua_State* L) { return Result(L, std::atan2(CheckNumber(L, 1), CheckNumber(L, 2)) / kDegree); }},
        {"deg", [](lua_State* L) { return Result(L, CheckNumber(L, 1) / kDegree); }},
        {"rad", [](lua_State* L) { return Result(L, CheckNumber(L, 1) * kDegree); }},
        {"mod", [](lua_State* L) { return Result(L, std::fmod(CheckNumber(L, 1), CheckNumber(L, 2))); }},
        {"ldexp", [](lua_State* L) { return Result(L, std::ldexp(CheckNumber(L, 1), CheckInt(L, 2))); }},
        {"frexp", SplitExponent},
        {"min", Extreme<false>},
        {"max", Extreme<true>},
        {"random", Random},
        {"randomseed", RandomSeed},
    };
    RegisterAll(L, kFunctions);
    // What `^` does with numbers, which a script may replace.
    Lua_GetGlobal(L, "settagmethod");
    // The same as a script's settagmethod(2, "pow", f). It goes through the global, so the tag
    // functions must be registered before this library is opened.
    lua_pushnumber(L, kNumber);
    lua_pushliteral(L, "pow");
    lua_pushcfunction(L, [](lua_State* L) { return Result(L, std::pow(CheckNumber(L, 1), CheckNumber(L, 2))); });
    // No results are asked for, which drops the previous method that settagmethod returns.
    lua_call(L, 3, 0);
    lua_pushnumber(L, std::numbers::pi);
    Lua_SetGlobal(L, "PI");
}

} // namespace lua4

/*
 * Makes blanks alike by mapping one byte to one byte, so lengths never change and the other bytes,
 * letter case included, must match exactly.
 */
#include "testbed/server/HeroNames.h"

#include "base/text/Literals.h"

#include <fmt/format.h>

#include <algorithm>

namespace testbed {
namespace {

constexpr char kKeptBlank = '\xD9';

char BlankKept(char letter)
{
    return letter == ' ' || letter == '\xA0' ? kKeptBlank : letter;
}

} // namespace

std::string NameKey(std::string_view name)
{
    std::string key(name);
    std::ranges::transform(key, key.begin(), BlankKept);
    return key;
}

bool SameName(std::string_view first, std::string_view second)
{
    return std::ranges::equal(first, second, {}, BlankKept, BlankKept);
}

// An empty part is held by every name, as find() then succeeds at once.
bool NameHolds(std::string_view name, std::string_view part)
{
    return NameKey(name).find(NameKey(part)) != std::string::npos;
}

// The name is shown as it was given, its blanks unchanged.
std::string NoSuchName(std::string_view name)
{
    return fmt::format("{}{}.", "Không có nhân vật nào tên là "_tcvn, name);
}

} // namespace testbed

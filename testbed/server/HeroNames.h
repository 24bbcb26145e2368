/// Player names as the sample compares them. A character keeps each blank of its name as the game's hard space (0xD9),
/// while a name that a player types carries a plain blank or a no-break one (0xA0) in its place: all three are the
/// same blank, so that a name finds its bearer however its blanks came.
#pragma once

#include "base/container/ByteReader.h"

#include <string>
#include <string_view>

namespace testbed {

/// The name with every kind of blank made the one that characters keep.
std::string NameKey(std::string_view name);

bool SameName(std::string_view first, std::string_view second);

/// The first name holds the second, blanks compared as in SameName.
bool NameHolds(std::string_view name, std::string_view part);

/// What tells a player that no character bears the name he gave.
std::string NoSuchName(std::string_view name);

} // namespace testbed

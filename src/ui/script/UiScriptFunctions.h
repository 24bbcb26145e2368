// The functions that the user interface's script can call. One that gets the wrong number of arguments, or a name that
// it does not know, does nothing. Engine thread only.
#pragma once

#include "base/script/LuaLib.h"

#include <span>

std::span<const TLua_Funcs> GetUiScriptFunctions();

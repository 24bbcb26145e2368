/// The native functions that every script of the core may call. Engine thread.
#pragma once

#include "base/script/LuaLib.h"

#include <span>

extern const std::span<const TLua_Funcs> GameScriptFuns;

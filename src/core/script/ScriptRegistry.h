/// The game's scripts, loaded once when the core starts. Engine thread.
#pragma once

#include <cstdint>
#include <string_view>

class KLuaScript;

/// Empties the registry and loads the scripts of a list: one path a line, up to the first empty line or 300 lines.
void g_InitClientScript(std::string_view listFile);
/// The id is g_FileName2Id of the path as the list spells it. Null when no such script was loaded.
KLuaScript* g_GetScript(uint32_t dwScriptId);

/// The texts that the server names by number. A text that is missing reads as a plea to update the game. Engine thread.
#pragma once

#include <cstddef>
#include <string>

std::string g_GetStringRes(int nStringID, size_t nMaxLen = std::string::npos);
std::string g_GetStringTask(int nStringID, size_t nMaxLen = std::string::npos);

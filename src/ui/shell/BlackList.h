// The roles whose chat the player does not want to see. Engine thread only.
//
// The list is stored with the role's settings as script lines, which rebuild it when they run.
#pragma once

#include <string_view>

class KIniFile;

void ClearBlackList();
/// Empties the list before a role's settings rebuild it.
inline void CreateBlackListUnit()
{
    ClearBlackList();
}
/// An empty name is ignored, and a long one is cut to what a role's name can be.
void AddBlackList(std::string_view name);
void RemoveBlackList(std::string_view name);
bool IsInBlackName(std::string_view name);
/// Writes one line for each name, under the keys from `nStart` on. Answers the next free key.
int SaveBlackListPrivateSetting(KIniFile& file, std::string_view section, int nStart);

// Tells the script's event listeners of changes to the friends window's units, groups and members. Engine thread only.
//
// Each answers as KUiBase::NotifyEvent does, or 1 when nothing is sent: the unit has no name, or the call is too long.
#pragma once

#include <string_view>

class AddinNotify {
public:
    using Text = std::string_view;

    static int CreateUnit(Text unit);
    static int DeleteUnit(Text unit);
    static int CreateUnitGroup(Text unit, Text name);
    static int RenameUnitGroup(Text unit, Text name, Text newName);
    static int DeleteUnitGroup(Text unit, Text name);
    static int MoveUnitGroup(Text unit, Text name, Text name2);
    static int CreateUnitMember(Text unit, Text name, Text group);
    static int DeleteUnitMember(Text unit, Text name);
    static int MoveUnitMember(Text unit, Text name, Text group);
    static int SetUnitMemberStatus(Text unit, Text name, Text status);
};

/*
 * Turns each change into the text of one script call and hands it to g_UiBase.NotifyEvent, whose
 * answer goes back to the caller. The public methods differ only in the function name, the
 * arguments and the length limit they pass; the local helper formats the call and makes the
 * checks.
 */
#include "ui/shell/AddinNotify.h"

#include "ui/shell/KUiBase.h"
#include "ui/shell/ScriptText.h"

namespace {

constexpr size_t kMaxCallLength = 255;
constexpr size_t kMaxLongCallLength = 511;

/// The first argument is the unit. A call that is too long is not sent: cut, it would be another call.
int Send(std::string_view function, std::initializer_list<std::string_view> arguments,
         size_t maxLength = kMaxCallLength)
{
    const std::string call = FormatScriptCall(function, arguments);
    // The list must hold at least one argument, since the first is read unchecked. A call of
    // exactly maxLength characters still goes out: by default 255 passes and 256 answers 1.
    return arguments.begin()->empty() || call.size() > maxLength ? 1 : g_UiBase.NotifyEvent(call);
}

} // namespace

int AddinNotify::CreateUnit(Text unit)
{
    return Send("CreateUnit", {unit});
}

int AddinNotify::DeleteUnit(Text unit)
{
    return Send("DeleteUnit", {unit});
}

int AddinNotify::CreateUnitGroup(Text unit, Text name)
{
    return Send("CreateUnitGroup", {unit, name});
}

int AddinNotify::RenameUnitGroup(Text unit, Text name, Text newName)
{
    return Send("RenameUnitGroup", {unit, name, newName}, kMaxLongCallLength);
}

int AddinNotify::DeleteUnitGroup(Text unit, Text name)
{
    return Send("DeleteUnitGroup", {unit, name});
}

int AddinNotify::MoveUnitGroup(Text unit, Text name, Text name2)
{
    return Send("MoveUnitGroup", {unit, name, name2}, kMaxLongCallLength);
}

int AddinNotify::CreateUnitMember(Text unit, Text name, Text group)
{
    return Send("CreateUnitMember", {unit, name, group}, kMaxLongCallLength);
}

int AddinNotify::DeleteUnitMember(Text unit, Text name)
{
    return Send("DeleteUnitMember", {unit, name});
}

int AddinNotify::MoveUnitMember(Text unit, Text name, Text group)
{
    return Send("MoveUnitMember", {unit, name, group}, kMaxLongCallLength);
}

int AddinNotify::SetUnitMemberStatus(Text unit, Text name, Text status)
{
    // Held to the shorter limit, unlike the other calls with three arguments.
    return Send("SetUnitMemberStatus", {unit, name, status});
}

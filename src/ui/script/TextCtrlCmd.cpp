/*
 * Passes a line on without its first character, which decides the way; an empty line answers
 * false.
 */
#include "ui/script/TextCtrlCmd.h"

#include "ui/script/KShortcutKeyCentre.h"

bool TextMsgFilter(std::string_view line)
{
    if (line.starts_with('/'))
        return KShortcutKeyCentre::TranslateExcuteScript(line.substr(1));
    return line.starts_with('?') && KShortcutKeyCentre::ExcuteScript(line.substr(1));
}

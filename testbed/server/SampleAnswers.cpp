#include "testbed/server/SampleAnswers.h"

#include "net/protocol/ScriptRecords.h"
#include "testbed/server/SampleBattle.h"

#include <algorithm>

namespace testbed {

Bytes SpokenWord(std::string_view text)
{
    // The separator ends a page of the box: one in a name that a player typed must not cut the word short.
    std::string content(text);
    std::ranges::replace(content, SCRIPTACTION_SEPARATOR, ' ');
    content.append({SCRIPTACTION_SEPARATOR, '0'}); // the text itself, not the number of a resource
    return Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_TALKDIALOG,
                                            .m_bOptionNum = 1,
                                            .m_nBufferLen = static_cast<int32_t>(content.size())},
                   AsBytes(content));
}

void AnswerOnTop(const Outlet& send, std::string_view text)
{
    send(SystemText(text));
    send(SpokenWord(text));
}

} // namespace testbed

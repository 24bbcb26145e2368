// Unions and challenges, which need another guild: the sample has none, and says so.
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGuild.h"
#include "testbed/server/SampleGuildMessages.h"

namespace testbed {
namespace {

// Answers requests about unions, other guilds and challenges for a world with a single guild. The
// lists are sent empty or with that guild alone, and the rest get a line of refusal; nothing here
// changes the guild. The values run on from 18 to 22 and are compared with the request's message
// id, so their order must be kept.
enum UnionRequest : uint8_t { kFoundUnion = 18, kJoinUnion, kAcceptUnion, kExpelFromUnion, kLeaveUnion };

} // namespace

void SampleGuild::SendUnions(const Hero& hero, uint8_t btPage) const
{
    // No union, on whichever page: an empty list, complete.
    hero.send(TongMessage(s2c_tong_all_unions,
                          ByteWriter().Write(btPage).Write(uint8_t{0}).Write(uint8_t{1}).Write(uint8_t{0}).Take()));
}

// The guild stands on page 0 alone. The count in the head and the record behind it hang on the
// same test, so they must change together.
void SampleGuild::SendGuildList(const Hero& hero, uint8_t btPage) const
{
    VTongList guild{.dwID = g_FileName2Id(m_Name), .btLevel = kLevel};
    SetField(guild.szName, m_Name);
    ByteWriter body;
    body.Write(TONG_TONGLIST_INFO_SYNC{.m_nPage = btPage, .m_btTCount = static_cast<uint8_t>(btPage == 0)});
    if (btPage == 0)
        body.Write(guild);
    hero.send(TongMessage(s2c_tong_tong_list, body.Take()));
}

// Founding or joining fails for want of another guild, the other three for want of a union. An id
// outside these five gets no answer.
void SampleGuild::RefuseUnion(const Hero& hero, uint8_t btMsgId) const
{
    switch (btMsgId) {
    case kFoundUnion:
    case kJoinUnion:
        return AnswerOnTop(hero, "Thế giới này chỉ có một bang: không có bang nào để cùng lập liên minh."_tcvn);
    case kAcceptUnion:
    case kExpelFromUnion:
    case kLeaveUnion: return AnswerOnTop(hero, "Bang không ở trong liên minh nào."_tcvn);
    default: return;
    }
}

// The target is an id made from a guild's name, so the guild's own is worked out here to tell the
// two refusals apart.
void SampleGuild::Challenge(const Hero& hero, uint32_t dwTarget) const
{
    AnswerOnTop(hero, dwTarget == g_FileName2Id(m_Name)
                          ? "Không thể khiêu chiến chính bang mình."_tcvn
                          : "Thế giới này chỉ có một bang: không có bang nào khác để khiêu chiến."_tcvn);
}

} // namespace testbed

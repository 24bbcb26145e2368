/// The guild that the sample game keeps: every role that enters leads it, beside 29 members who never play, so that
/// its member list runs over two pages. It answers the guild requests that the windows make most: the head data, the
/// member pages, a search, expelling, rights and the camp.
#pragma once

#include "base/container/ByteReader.h"
#include "net/protocol/TongInfoRecords.h"
#include "testbed/server/SampleActors.h"

#include <string>
#include <vector>

namespace testbed {

class SampleGuild {
public:
    static constexpr int kMembersPerPage = 25;

    SampleGuild();

    /// Tells the hero that he leads the guild.
    void Welcome(const Hero& hero);
    /// A c2s_extendtong message.
    void Receive(const Hero& hero, ByteSpan message);

    const std::vector<VTMemInfomation>& Members() const { return m_Members; }
    uint8_t Camp() const { return m_btCamp; }

private:
    void SendHead(const Hero& hero) const;
    void SendPage(const Hero& hero, uint8_t btPage) const;
    void Find(const Hero& hero, std::string_view name) const;
    void Kick(const Hero& hero, uint32_t dwTarget);
    void GiveRights(const Hero& hero, uint32_t dwTarget, uint32_t dwRights, uint8_t btPage);
    void ChangeCamp(const Hero& hero, uint8_t btCamp);
    /// The master's row takes the name of the hero who asks.
    std::vector<VTMemInfomation> MembersFor(const Hero& hero) const;

    std::string m_Name;
    uint8_t m_btCamp = 3;
    int32_t m_nMoney = 3500000;
    std::vector<VTMemInfomation> m_Members; ///< The first is the master.
};

} // namespace testbed

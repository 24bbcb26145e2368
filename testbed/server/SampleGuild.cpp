#include "testbed/server/SampleGuild.h"

#include "base/container/ByteWriter.h"
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/TongRecords.h"
#include "testbed/server/WorldMessages.h"

#include <algorithm>

namespace testbed {
namespace {

constexpr int kRecruits = 29;
constexpr int kPerPacket = 5;
constexpr int32_t kCampFee = 100000;

Bytes TongMessage(uint8_t btMsgId, ByteSpan body)
{
    return Message(S2C_TONG_HEAD{.m_btMsgId = btMsgId}, body);
}

template <PlainRecord Record>
Bytes TongMessage(uint8_t btMsgId, const Record& record)
{
    return TongMessage(btMsgId, ByteWriter().Write(record).Take());
}

VTMemInfomation Member(std::string_view name, uint8_t btFigure, int nIndex)
{
    VTMemInfomation member{};
    member.JoinDay = static_cast<uint8_t>(1 + nIndex % 28);
    member.JoinMon = static_cast<uint8_t>(1 + nIndex % 12);
    member.JoinYear = 26;
    member.MemberClass = btFigure;
    member.btSex = static_cast<uint8_t>(nIndex % 2);
    member.nOffer = (nIndex * 7919) % 50000;
    member.wWeeklyOffer = static_cast<uint16_t>((nIndex * 37) % 500);
    member.wCurTaskOffer = static_cast<uint16_t>(nIndex % 9);
    member.dwParam = nIndex % 11 == 0 ? 1 : 0;
    member.m_bOnline = nIndex % 3 != 0;
    member.m_dwLogMin = static_cast<uint32_t>(nIndex * 97);
    SetField(member.szName, name);
    return member;
}

} // namespace

SampleGuild::SampleGuild() : m_Name("Thiên Long"_tcvn)
{
    m_Members.push_back(Member({}, 4, 0));
    for (int i = 1; i <= kRecruits; ++i) {
        const uint8_t btFigure = i <= 2 ? 3 : i <= 6 ? 2 : 1;
        m_Members.push_back(Member(FormatText("Hiệp Khách %02d"_tcvn, i), btFigure, i));
    }
}

std::vector<VTMemInfomation> SampleGuild::MembersFor(const Hero& hero) const
{
    std::vector<VTMemInfomation> members = m_Members;
    SetField(members.front().szName, hero.name);
    members.front().m_bOnline = 1;
    return members;
}

void SampleGuild::Welcome(const Hero& hero)
{
    TONG_SELF_INFO_SYNC self{.m_btMsgId = s2c_tong_self_info, .m_btJoinFlag = 1, .m_btFigure = 4, .m_btCamp = m_btCamp};
    SetField(self.m_szTongName, m_Name);
    hero.send(Message(self));
    // Figures are known by the body's title.
    const NPC_TITLE_SYNC title{
        .m_dwNpcID = hero.id, .m_Type = NPC_TITLE_TONG, .m_btFigure = 4, .m_dwTongNameID = g_FileName2Id(m_Name)};
    hero.send(Message(title, AsBytes(std::string_view("Bang chủ"_tcvn))));
}

void SampleGuild::Receive(const Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    const auto head = reader.Peek<TONG_COMMAND_HEAD>();
    if (!head)
        return;
    switch (head->m_btMsgId) {
    case 2:
        if (const auto info = reader.Peek<TONG_APPLY_INFO_COMMAND>()) {
            if (info->m_btInfoID == 0)
                SendHead(hero);
            else if (info->m_btInfoID == 1)
                SendPage(hero, info->m_nParam2);
        }
        return;
    case 6:
        if (const auto kick = reader.Peek<TONG_APPLY_KICK_COMMAND>())
            Kick(hero, kick->m_dwTargetID);
        return;
    case 8:
        if (const auto right = reader.Peek<TONG_APPLY_RIGHT_COMMAND>())
            GiveRights(hero, right->m_dwTargetID, right->m_dwRParam, right->m_btPage);
        return;
    case 13:
        if (const auto camp = reader.Peek<TONG_APPLY_CHANGECAMP_COMMAND>())
            ChangeCamp(hero, camp->btCamp);
        return;
    case 30:
        reader.Skip(sizeof(TONG_COMMAND_HEAD));
        if (const auto name = reader.ReadText(32))
            Find(hero, FieldText(*name));
        return;
    default: return;
    }
}

void SampleGuild::SendHead(const Hero& hero) const
{
    const std::vector<VTMemInfomation> members = MembersFor(hero);
    KTongInfo info{};
    info.m_TStruct.CreateDay = 1;
    info.m_TStruct.CreateMon = 1;
    info.m_TStruct.CreateYear = 26;
    info.m_TStruct.nCamp = m_btCamp;
    info.m_TStruct.nLevel = 3;
    info.m_TStruct.nMoney = m_nMoney;
    info.m_TStruct.nExp = 5200;
    info.m_TStruct.nTotalOffer = 123456;
    info.m_TStruct.nBuildLevel = 2;
    info.m_TStruct.nBuildFund = 250000;
    SetField(info.m_TStruct.szName, m_Name);
    info.MemNum = static_cast<uint16_t>(members.size());
    info.m_nCount = static_cast<uint8_t>(std::min<size_t>(members.size(), 8));
    for (int i = 0; i < info.m_nCount; ++i) {
        info.m_sMember[i].m_bOnline = members[i].m_bOnline;
        info.m_sMember[i].m_Figure = members[i].MemberClass;
        SetField(info.m_sMember[i].m_szName, FieldText(members[i].szName));
    }
    hero.send(TongMessage(s2c_tong_head_info, info));
}

void SampleGuild::SendPage(const Hero& hero, uint8_t btPage) const
{
    const std::vector<VTMemInfomation> members = MembersFor(hero);
    const size_t nFirst = size_t{btPage} * kMembersPerPage;
    const size_t nCount = nFirst < members.size() ? std::min<size_t>(kMembersPerPage, members.size() - nFirst) : 0;
    // An empty page is one packet without members.
    const size_t nPackets = std::max<size_t>(1, (nCount + kPerPacket - 1) / kPerPacket);
    for (size_t k = 0; k < nPackets; ++k) {
        const size_t nInPacket = std::min<size_t>(kPerPacket, nCount - std::min(nCount, k * kPerPacket));
        ByteWriter body;
        body.Write(btPage)
            .Write(static_cast<uint8_t>(k))
            .Write(static_cast<uint8_t>(k + 1 == nPackets))
            .Write(static_cast<uint8_t>(nInPacket));
        for (size_t i = 0; i < nInPacket; ++i)
            body.Write(members[nFirst + k * kPerPacket + i]);
        hero.send(TongMessage(s2c_tong_member_list, body.Take()));
    }
}

void SampleGuild::Find(const Hero& hero, std::string_view name) const
{
    ByteWriter body;
    std::vector<VTMemInfomation> found;
    for (const VTMemInfomation& member : MembersFor(hero))
        if (FieldText(member.szName).find(name) != std::string_view::npos)
            found.push_back(member);
    body.Write(static_cast<uint8_t>(std::min<size_t>(found.size(), 20)));
    for (size_t i = 0; i < std::min<size_t>(found.size(), 20); ++i)
        body.Write(found[i]);
    hero.send(TongMessage(s2c_tong_found_member, body.Take()));
}

void SampleGuild::Kick(const Hero& hero, uint32_t dwTarget)
{
    const auto member = std::ranges::find_if(m_Members.begin() + 1, m_Members.end(), [&](const auto& m) {
        return g_FileName2Id(FieldText(m.szName)) == dwTarget;
    });
    if (member == m_Members.end())
        return;
    const auto btPage = static_cast<uint8_t>((member - m_Members.begin()) / kMembersPerPage);
    m_Members.erase(member);
    m_nMoney -= 5000;
    hero.send(TongMessage(s2c_tong_kick, TONG_KICK_SYNC{.m_btPage = btPage, .m_nMoney = m_nMoney}));
}

void SampleGuild::GiveRights(const Hero& hero, uint32_t dwTarget, uint32_t dwRights, uint8_t btPage)
{
    for (VTMemInfomation& member : m_Members)
        if (g_FileName2Id(FieldText(member.szName)) == dwTarget)
            member.dwParam = (member.dwParam & 1) | dwRights;
    hero.send(TongMessage(
        s2c_tong_right,
        TONG_RIGHT_SYNC{.m_dwTargetID = static_cast<int32_t>(dwTarget), .m_dwRParam = dwRights, .m_btPage = btPage}));
}

void SampleGuild::ChangeCamp(const Hero& hero, uint8_t btCamp)
{
    if (btCamp < 1 || btCamp > 3 || btCamp == m_btCamp)
        return;
    m_btCamp = btCamp;
    m_nMoney -= kCampFee;
    hero.send(TongMessage(
        s2c_tong_change_camp,
        TONG_CHANGECAMP_SYNC{.m_btCamp = btCamp, .m_dwTongNameID = g_FileName2Id(m_Name), .m_dwMoney = m_nMoney}));
}

} // namespace testbed

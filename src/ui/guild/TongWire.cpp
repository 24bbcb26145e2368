/*
 * Turns raw guild messages into records, checking the bytes left before each read.
 * TongMessageBytes first trims what arrived to its declared size, and the other readers take that
 * span. They check the fixed part, then walk the entries with one ByteReader, which moves past an
 * entry only once it is known to fit. Fixed records are copied out, but separate texts are views
 * into the message, so its buffer must outlive the result.
 */
#include "ui/guild/TongWire.h"

#include "base/text/FixedField.h"

#include <algorithm>

namespace {

// These sizes include the message head. The boards' 8, for example, are a head of 4, a part of 1,
// a page of 2 and a count of 1. The unchecked dereferences after each size test rely on them
// matching the structs.
constexpr size_t kRecordListFixed = 13;
constexpr size_t kBoardsFixed = 8;
constexpr size_t kFoundFixed = 5;
constexpr size_t kWorkshopFixed = 9;
constexpr size_t kApplicantFixed = 11;
constexpr size_t kMaxApplicantName = 31;
constexpr size_t kMaxBoardMessage = 127;
constexpr size_t kMaxDescription = 1999;

std::string_view Cut(std::string_view text, size_t nMax)
{
    return text.substr(0, std::min(nMax, text.size()));
}

/// The entries of a record list of kinds 1 to 3.
void ReadRecords(ByteReader& reader, unsigned nCount, std::vector<TongRecordEntry>& out)
{
    for (unsigned i = 0; i < nCount; ++i) {
        const auto info = reader.Peek<VTRecordInfo>();
        // Peek leaves the position alone, and its success means the subtraction cannot wrap. With
        // lengths 5 and 300 but only 304 bytes after the fixed part, reading ends here and the
        // earlier entries stay.
        if (!info || reader.Remaining() - sizeof(VTRecordInfo) < size_t{info->wStringLen1} + info->wStringLen2)
            return;
        reader.Skip(sizeof(VTRecordInfo));
        const std::string_view text1 = *reader.ReadText(info->wStringLen1);
        const std::string_view text2 = *reader.ReadText(info->wStringLen2);
        out.push_back({*info, text1, text2});
    }
}

void ReadApplicants(ByteReader& reader, unsigned nCount, std::vector<TongApplicant>& out)
{
    for (unsigned i = 0; i < nCount; ++i) {
        const auto fixed = reader.Slice(reader.Position(), kApplicantFixed);
        if (!fixed)
            return;
        // The length follows an id of 8 bytes, the level and the online byte, hence index 10. It
        // is read ahead to test the fit, and the Skip(1) below passes over it.
        const uint8_t nNameLength = (*fixed)[10];
        if (reader.Remaining() - kApplicantFixed < nNameLength)
            return;
        TongApplicant applicant;
        const auto id = reader.Read<uint64_t>();
        applicant.id = *id;
        applicant.btLevel = *reader.Read<uint8_t>();
        applicant.btOnline = *reader.Read<uint8_t>();
        reader.Skip(1);
        // The whole declared length is consumed even if the name is then cut: a name of 40 bytes
        // moves the reader by 40 and keeps at most 31, so the next applicant starts at the right
        // byte.
        const std::string_view name = *reader.ReadText(nNameLength);
        applicant.name = Cut(FieldText(name), kMaxApplicantName);
        out.push_back(applicant);
    }
}

} // namespace

ByteSpan TongMessageBytes(const void* pData, intptr_t nLength)
{
    // Compared as signed, so a negative length is refused before the cast could make it huge.
    if (!pData || nLength < static_cast<intptr_t>(sizeof(S2C_TONG_HEAD)))
        return {};
    const ByteSpan arrived(static_cast<const uint8_t*>(pData), static_cast<size_t>(nLength));
    // The low byte comes first: 44 and 1 declare 1 * 256 + 44 + 1 = 301 bytes. If only 200
    // arrived, 200 are kept. A declared size below the head passes here and fails the readers' own
    // size checks.
    const size_t nDeclared = size_t{arrived[1]} + size_t{arrived[2]} * 256 + 1;
    return arrived.first(std::min(nDeclared, arrived.size()));
}

std::optional<TongRecordList> ReadTongRecordList(ByteSpan message)
{
    if (message.size() < kRecordListFixed)
        return std::nullopt;
    ByteReader reader(message);
    reader.Skip(sizeof(S2C_TONG_HEAD));
    const auto sync = reader.Read<TONG_RECORD_INFO_SYNC>();
    TongRecordList list;
    list.btKind = sync->m_btRecType;
    list.nVersion = sync->m_nVersion;
    list.btContinued = sync->m_btStep;
    list.btPage = sync->m_btPage;
    // The count is only the sender's claim, so the number of entries is the size of the filled
    // vector.
    if (list.btKind == 4)
        ReadApplicants(reader, sync->wCount, list.applicants);
    else
        ReadRecords(reader, sync->wCount, list.records);
    return list;
}

std::optional<VTWeekGoalInfo> ReadTongWeekGoal(ByteSpan message)
{
    // No head is skipped first, because the struct starts at the message's first byte; a shorter
    // message gives no value.
    return ByteReader(message).Peek<VTWeekGoalInfo>();
}

std::optional<TongBoards> ReadTongBoards(ByteSpan message)
{
    if (message.size() < kBoardsFixed)
        return std::nullopt;
    ByteReader reader(message);
    reader.Skip(sizeof(S2C_TONG_HEAD));
    TongBoards boards;
    boards.btPart = *reader.Read<uint8_t>();
    boards.wPage = *reader.Read<uint16_t>();
    const uint8_t nCount = *reader.Read<uint8_t>();
    for (unsigned i = 0; i < nCount; ++i) {
        auto info = reader.Peek<VTRecruitInfoSync>();
        if (!info || reader.Remaining() - sizeof(VTRecruitInfoSync) < info->btMsgLen)
            break;
        reader.Skip(sizeof(VTRecruitInfoSync));
        const std::string_view text = *reader.ReadText(info->btMsgLen);
        // Rewrites the name in the peeked copy, so the message bytes stay as they arrived.
        SetField(info->szTong, FieldText(info->szTong));
        boards.boards.push_back({*info, Cut(FieldText(text), kMaxBoardMessage)});
    }
    return boards;
}

std::optional<std::vector<VTMemInfomation>> ReadTongFoundMembers(ByteSpan message)
{
    if (message.size() < kFoundFixed)
        return std::nullopt;
    ByteReader reader(message);
    reader.Skip(sizeof(S2C_TONG_HEAD));
    const uint8_t nCount = *reader.Read<uint8_t>();
    std::vector<VTMemInfomation> members;
    for (unsigned i = 0; i < nCount; ++i) {
        auto member = reader.Read<VTMemInfomation>();
        if (!member)
            break;
        // Both fields are terminated in the copy before it is stored, so the list does not depend
        // on the message's buffer.
        SetField(member->szName, FieldText(member->szName));
        SetField(member->szTitle, FieldText(member->szTitle));
        members.push_back(*member);
    }
    return members;
}

std::optional<VTWorkShopHead> ReadTongWorkshopHead(ByteSpan message)
{
    return ByteReader(message).Peek<VTWorkShopHead>();
}

std::optional<TongWorkshop> ReadTongWorkshop(ByteSpan message)
{
    if (message.size() < kWorkshopFixed)
        return std::nullopt;
    ByteReader reader(message);
    const auto fixed = reader.Read<VTOneWorkShopFixed>();
    // The description has no length of its own and takes what follows the fixed part, up to a
    // zero.
    return TongWorkshop{*fixed, Cut(reader.ReadTerminatedText(), kMaxDescription)};
}

// The guild messages that reach the windows as the server sent them, read within their own size: the size is bytes
// 1-2 plus one, and never more than what arrived. A short fixed part drops the message; the entries stop at the first
// one that does not fit; a text is cut to its field and to the message's end. Engine thread only.
//
// | message        | id | fixed part | then                                                             |
// |----------------|----|------------|------------------------------------------------------------------|
// | record list    | 26 | 13 bytes   | count x (VTRecordInfo, string 1, string 2) or applicants (11 + name) |
// | week goal      | 27 | 55 bytes   |                                                                  |
// | recruit boards | 28 | 8 bytes    | count x (VTRecruitInfoSync, message)                            |
// | found members  | 29 | 5 bytes    | count x VTMemInfomation                                          |
// | workshop head  | 31 | 11 bytes   |                                                                  |
// | one workshop   | 32 | 9 bytes    | the description, up to a zero                                    |
#pragma once

#include "base/container/ByteReader.h"
#include "net/protocol/TongInfoRecords.h"

#include <optional>
#include <string_view>
#include <vector>

/// The bytes of a raw guild message of `nLength` bytes that arrived at `pData`.
ByteSpan TongMessageBytes(const void* pData, intptr_t nLength);

struct TongRecordEntry {
    VTRecordInfo info;
    std::string_view text1;
    std::string_view text2;
};

struct TongApplicant {
    uint64_t id = 0; ///< The low 32 bits are the applicant's id.
    uint8_t btLevel = 0;
    uint8_t btOnline = 0;
    std::string_view name; ///< At most 31 bytes.
};

struct TongRecordList {
    uint8_t btKind = 0; ///< 1 affairs, 2 history, 3 announcement, 4 applicants.
    int32_t nVersion = 0;
    uint8_t btContinued = 0;
    uint8_t btPage = 0;
    std::vector<TongRecordEntry> records;  ///< Kinds other than 4.
    std::vector<TongApplicant> applicants; ///< Kind 4.
};
std::optional<TongRecordList> ReadTongRecordList(ByteSpan message);

std::optional<VTWeekGoalInfo> ReadTongWeekGoal(ByteSpan message);

struct TongBoard {
    VTRecruitInfoSync info;
    std::string_view message; ///< At most 127 bytes.
};
struct TongBoards {
    uint8_t btPart = 0;
    uint16_t wPage = 0;
    std::vector<TongBoard> boards;
};
std::optional<TongBoards> ReadTongBoards(ByteSpan message);

/// The members that a name search found, names terminated.
std::optional<std::vector<VTMemInfomation>> ReadTongFoundMembers(ByteSpan message);

std::optional<VTWorkShopHead> ReadTongWorkshopHead(ByteSpan message);

struct TongWorkshop {
    VTOneWorkShopFixed fixed;
    std::string_view description; ///< At most 1999 bytes.
};
std::optional<TongWorkshop> ReadTongWorkshop(ByteSpan message);

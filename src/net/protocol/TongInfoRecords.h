/// What the server sends in s2c_extendtong. A record here starts behind the S2C_TONG_HEAD. The lists reach the guild
/// windows as they lie here, with their counts cut to fit and their names terminated.
#pragma once

#include "net/protocol/ProtocolIds.h"

#include <cstdint>

// Names the kinds of guild message, told apart by m_btMsgId in S2C_TONG_HEAD. The values follow
// from position alone, from 0 for s2c_tong_create_fail to 32 for s2c_tong_one_workshop, so a name
// inserted or removed in the middle renumbers all that follow and breaks the agreement with the
// server. Requests count differently: a kick is 7 here and 6 in TONG_APPLY_KICK_COMMAND.
enum S2C_TONG_MESSAGE : uint8_t {
    s2c_tong_create_fail,
    s2c_tong_head_info,
    s2c_tong_other_head_info,
    s2c_tong_self_info,
    s2c_tong_apply_add,
    s2c_tong_add,
    s2c_tong_member_list,
    s2c_tong_kick,
    s2c_tong_result,
    s2c_tong_right,
    s2c_tong_assign,
    s2c_tong_set_recruit,
    s2c_tong_set_title,
    s2c_tong_set_all_title,
    s2c_tong_change_camp,
    s2c_tong_money,
    s2c_tong_distribute,
    s2c_tong_dispense,
    s2c_tong_force_retire,
    s2c_tong_all_unions,
    s2c_tong_create_union,
    s2c_tong_union_info_fail,
    s2c_tong_union_members,
    s2c_tong_join_union,
    s2c_tong_accept_union,
    s2c_tong_leave_union,
    s2c_tong_records,
    s2c_tong_week_goal,
    s2c_tong_recruit_list,
    s2c_tong_found_member,
    s2c_tong_tong_list,
    s2c_tong_workshop_head,
    s2c_tong_one_workshop,
};

#pragma pack(push, 1)

// Laid out like TONG_COMMAND_HEAD, but with the server's id. The body starts at offset 4.
struct S2C_TONG_HEAD {
    uint8_t ProtocolType = s2c_extendtong;
    // The body therefore has m_wLength - 3 bytes. A full KTongInfo of 334 makes a message of 338,
    // with 337 here.
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint8_t m_btMsgId = 0;
};
static_assert(sizeof(S2C_TONG_HEAD) == 4);

// ---- Lists

struct TTongStructFirst {
    uint8_t CreateDay = 0;
    uint8_t CreateMon = 0;
    // A single byte holds at most 255, so this can't be a year written in full.
    uint8_t CreateYear = 0;
    uint8_t nCamp = 0;
    uint8_t nLevel = 0;
    int32_t nMoney = 0;
    int32_t nExp = 0;
    int32_t nTotalOffer = 0;
    uint8_t bLockAdd = 0;
    uint8_t nBuildLevel = 0;
    int32_t nBuildFund = 0;
    uint32_t dwUnionID = 0;
    char szName[20]{};
    char szUnion[12]{};
};
// Five single bytes, three numbers of 4, two more bytes, two numbers of 4 and the names: 5 + 12 +
// 2 + 8 + 32 = 59. KTongInfo begins with this record, so a change here moves its member list.
static_assert(sizeof(TTongStructFirst) == 59);

struct VTOneMem {
    uint8_t m_bOnline = 0;
    uint8_t m_Figure = 0;
    char m_szName[32]{};
};
static_assert(sizeof(VTOneMem) == 34);

/// The player's own guild.
struct KTongInfo {
    TTongStructFirst m_TStruct{};
    uint16_t MemNum = 0;
    // Counts the entries of m_sMember and is cut to 8 before a window sees it, since a byte could
    // claim up to 255. MemNum is a separate, wider number and must not be used as the bound of the
    // array.
    uint8_t m_nCount = 0;
    VTOneMem m_sMember[8]{};
};
// 59 + 2 + 1 + 8 * 34 = 334.
static_assert(sizeof(KTongInfo) == 334);

/// Another guild.
struct VTHeadInfoWithMem {
    // This number comes first here, while KTongInfo has it behind 59 bytes of guild data. The two
    // records can't be read through one another, although both end in a count and eight VTOneMem.
    uint16_t m_MemNum = 0;
    uint8_t m_btCamp = 0;
    uint8_t m_btLevel = 0;
    int32_t m_nMoney = 0;
    char m_szTongName[20]{};
    char m_szUnion[12]{};
    uint8_t m_nCount = 0;
    VTOneMem m_sMember[8]{};
};
static_assert(sizeof(VTHeadInfoWithMem) == 313);

struct STONG_MEMBER {
    uint8_t JoinDay = 0;
    uint8_t JoinMon = 0;
    uint8_t JoinYear = 0;
    uint8_t MemberClass = 0;
    uint8_t btSex = 0;
    int32_t nOffer = 0;
    uint16_t wWeeklyOffer = 0;
    uint16_t wCurTaskOffer = 0;
    uint32_t dwParam = 0;
    char szName[32]{};
    char szTitle[12]{};
};
// The day, month, year, class and sex take 5 bytes, so nOffer starts at offset 5 and the name at
// 17.
static_assert(sizeof(STONG_MEMBER) == 61);

// The base lies first, so the 61 bytes of STONG_MEMBER are followed by m_bOnline at 61 and
// m_dwLogMin at 62. A field added to the base shifts both, and a virtual function would put a
// pointer into the wire data.
struct VTMemInfomation : STONG_MEMBER {
    uint8_t m_bOnline = 0;
    uint32_t m_dwLogMin = 0;
};
static_assert(sizeof(VTMemInfomation) == 66);

struct VTongMemInfo {
    uint8_t m_nPage = 0;
    uint8_t m_nTime = 0;
    uint8_t m_bEnd = 0;
    // At most 5 once cut to fit m_sMember.
    uint8_t m_btMemCount = 0;
    VTMemInfomation m_sMember[5]{};
};
// 4 + 5 * 66 = 334.
static_assert(sizeof(VTongMemInfo) == 334);

struct VUnionMember {
    uint32_t dwID = 0;
    uint8_t btValue = 0;
    uint8_t btSubVal = 0;
    char szName[20]{};
    char szTSub[20]{};
};
static_assert(sizeof(VUnionMember) == 46);

struct VTongUnionMemInfo {
    uint8_t m_nPage = 0;
    uint8_t m_nTime = 0;
    uint8_t m_bEnd = 0;
    uint8_t m_btMemCount = 0;
    VUnionMember m_sMember[7]{};
};
// The same four leading bytes as VTongMemInfo, then seven entries: 4 + 7 * 46 = 326.
static_assert(sizeof(VTongUnionMemInfo) == 326);

struct VTongList {
    uint32_t dwID = 0;
    uint8_t btLevel = 0;
    uint8_t btSubVal = 0;
    char szName[20]{};
};
static_assert(sizeof(VTongList) == 26);

/// Followed by the guilds.
struct TONG_TONGLIST_INFO_SYNC {
    // VTongListInfo has m_bEnd as its third byte, where this record has its count. The bytes can't
    // be copied over as one block: the count would land in m_bEnd, and the guilds would start one
    // byte early.
    uint8_t m_nPage = 0;
    uint8_t m_nTime = 0;
    uint8_t m_btTCount = 0;
};
static_assert(sizeof(TONG_TONGLIST_INFO_SYNC) == 3);

struct VTongListInfo {
    uint8_t m_nPage = 0;
    uint8_t m_nTime = 0;
    uint8_t m_bEnd = 0;
    uint8_t m_btTCount = 0;
    VTongList m_sTong[7]{};
};
// 4 + 7 * 26 = 186.
static_assert(sizeof(VTongListInfo) == 186);

// ---- Inside the messages that the windows read for themselves

/// Followed by wCount of VTRecordInfo.
struct TONG_RECORD_INFO_SYNC {
    uint8_t m_btRecType = 0;
    int32_t m_nVersion = 0;
    uint8_t m_btStep = 0;
    uint8_t m_btPage = 0;
    uint16_t wCount = 0;
};
static_assert(sizeof(TONG_RECORD_INFO_SYNC) == 9);

struct VTRecordInfo {
    uint8_t btType = 0;
    uint8_t btDay = 0;
    uint8_t btMon = 0;
    uint8_t btYear = 0;
    uint16_t wContVal = 0;
    uint32_t dwParam = 0;
    uint16_t wStringLen1 = 0;
    uint16_t wStringLen2 = 0;
};
// The four single bytes and wContVal put dwParam at offset 6, which is not a multiple of 4.
// Without packing the record would grow to 16 bytes.
static_assert(sizeof(VTRecordInfo) == 14);

struct VTRecruitInfoSync {
    int32_t nCost = 0;
    uint32_t dwDate = 0;
    uint8_t btRefuseLevel = 0;
    uint8_t TrendSel = 0;
    uint8_t btActSel1 = 0;
    uint8_t btActSel2 = 0;
    uint8_t btActSel3 = 0;
    uint8_t btActSel4 = 0;
    uint8_t btLevel = 0;
    uint16_t wMemNum = 0;
    char szTong[20]{};
    // One byte, so it can state a length of 255 at most.
    uint8_t btMsgLen = 0;
};
static_assert(sizeof(VTRecruitInfoSync) == 38);

// ---- Whole messages, their head included, which the windows read as they came

struct VTWeekGoalInfo {
    // The head is part of the record, so this type is laid over the message from its first byte,
    // and not from behind the head like the lists above. Only the head has default values: a local
    // variable declared without braces holds indeterminate numbers in the other fields.
    S2C_TONG_HEAD head;
    uint16_t wWeek;
    uint8_t btGoalType;
    uint8_t btReserved1;
    int32_t nTongNeed;
    int32_t nTongValue;
    uint32_t dwTongPrize;
    uint16_t wSelfNeed;
    uint16_t wSelfPrize;
    // From here to wPrevSelfPrize the layout repeats that of btGoalType to wSelfPrize, 18 bytes
    // further on: btGoalType is at offset 6 and this at 24.
    uint8_t btPrevGoalType;
    uint8_t btReserved2;
    int32_t nPrevTongNeed;
    int32_t nPrevTongValue;
    uint32_t dwPrevTongPrize;
    uint16_t wPrevSelfNeed;
    uint16_t wPrevSelfPrize;
    uint32_t dwTrialMinutes;
    uint8_t btTongLevel;
    uint16_t wSelfValue;
    uint16_t wPrevSelfValue;
    uint32_t dwClockMinutes;
};
// 55 bytes with the head, so m_wLength is 54.
static_assert(sizeof(VTWeekGoalInfo) == 55);

struct VTWorkShopHead {
    S2C_TONG_HEAD head;
    uint8_t btCount;
    uint8_t btMaxCount;
    uint8_t btMaxRank;
    uint32_t dwServiceFee;
};
// The three single bytes behind the head put dwServiceFee at offset 7.
static_assert(sizeof(VTWorkShopHead) == 11);

struct VTOneWorkShopFixed {
    S2C_TONG_HEAD head;
    uint8_t btIndex;
    uint8_t btState;
    uint8_t btLevel;
    uint8_t btEffect;
};
static_assert(sizeof(VTOneWorkShopFixed) == 8);

// ---- Results

struct TONG_CREATE_FAIL_SYNC {
    uint8_t m_btFailId = 0;
};
static_assert(sizeof(TONG_CREATE_FAIL_SYNC) == 1);

/// Followed by the applicant's name.
struct TONG_APPLY_ADD_SYNC {
    int32_t m_nPlayerIdx = 0;
};
static_assert(sizeof(TONG_APPLY_ADD_SYNC) == 4);

/// Followed by the guild's name.
struct TONG_Add_SYNC {
    uint8_t m_btCamp = 0;
};
// The name starts at offset 1 of this record, which is offset 5 of the whole message.
static_assert(sizeof(TONG_Add_SYNC) == 1);

struct TONG_KICK_SYNC {
    uint8_t m_btPage = 0;
    int32_t m_nMoney = 0;
};
static_assert(sizeof(TONG_KICK_SYNC) == 5);

struct TONG_RIGHT_SYNC {
    int32_t m_dwTargetID = 0;
    uint32_t m_dwRParam = 0;
    uint8_t m_btPage = 0;
};
static_assert(sizeof(TONG_RIGHT_SYNC) == 9);

struct TONG_SETRECRUIT_SYNC {
    uint8_t m_btLockAdd = 0;
};
static_assert(sizeof(TONG_SETRECRUIT_SYNC) == 1);

/// Followed by the title.
struct TONG_SETTITLE_SYNC {
    uint32_t m_dwTargetID = 0;
    uint8_t m_btPage = 0;
};
static_assert(sizeof(TONG_SETTITLE_SYNC) == 5);

/// Followed by the title.
struct TONG_SETALL_TITLE_SYNC {
    uint32_t m_dwTongNameID = 0;
    uint8_t m_btSex = 0;
};
static_assert(sizeof(TONG_SETALL_TITLE_SYNC) == 5);

struct TONG_CHANGECAMP_SYNC {
    uint8_t m_btCamp = 0;
    uint32_t m_dwTongNameID = 0;
    int32_t m_dwMoney = 0;
};
static_assert(sizeof(TONG_CHANGECAMP_SYNC) == 9);

struct TONG_ACTMONEY_SYNC {
    uint32_t m_dwTongID = 0;
    uint8_t m_bSuccess = 0;
    uint8_t m_btMType = 0;       ///< 0 money, 1 contribution, 2 the building fund.
    uint8_t m_btMDetailType = 0; ///< 0 when money was withdrawn.
    int32_t m_nStoreVal = 0;
};
// Three single bytes lie between the id and the amount, so m_nStoreVal starts at offset 7.
static_assert(sizeof(TONG_ACTMONEY_SYNC) == 11);

struct TONG_DISTRIBUTE_SYNC {
    uint32_t m_dwTongID = 0;
    uint8_t m_btMType = 0; ///< 0 money, else contribution.
    int32_t nDirectCost = 0;
    int32_t nManagerCost = 0;
    int32_t nMemberCost = 0;
    uint8_t nDirCount = 0;
    uint8_t nMgrCount = 0;
    // Twice as wide as the two counts before it, which stop at 255.
    uint16_t nMemCount = 0;
    uint8_t bSuccess = 0;
    int32_t nReCost = 0;
};
// 4 + 1 + 12 + 1 + 1 + 2 + 1 + 4 = 26, with nReCost at offset 22.
static_assert(sizeof(TONG_DISTRIBUTE_SYNC) == 26);

struct TONG_DISPENSE_SYNC {
    uint32_t m_dwTongID = 0;
    int32_t m_nTotalOffer = 0;
    uint8_t m_bSelf = 0;
};
static_assert(sizeof(TONG_DISPENSE_SYNC) == 9);

struct TONG_FRETIRE_SYNC {
    uint32_t m_dwTargetID = 0;
    uint8_t m_btPage = 0;
};
static_assert(sizeof(TONG_FRETIRE_SYNC) == 5);

/// Followed by the union's name.
struct TONG_CREATEUNION_SYNC_CORE {
    uint32_t m_dwUnionID = 0;
    uint8_t m_btLevel = 0;
};
// The name starts at offset 5 of the record, so its size is the body's size less 5.
static_assert(sizeof(TONG_CREATEUNION_SYNC_CORE) == 5);

struct TONG_GETUNION_INFO_FAIL {
    uint32_t m_dwUnionID = 0;
};
static_assert(sizeof(TONG_GETUNION_INFO_FAIL) == 4);

/// Followed by the union's name.
struct TONG_BEACCEPTUNION_SYNC_CORE {
    int32_t m_dwTongID = 0;
    uint32_t m_dwUnionID = 0;
};
static_assert(sizeof(TONG_BEACCEPTUNION_SYNC_CORE) == 8);

struct TONG_LEAVEUNION_SYNC_CORE {
    uint32_t m_dwTongID = 0;
    uint32_t m_dwUnionID = 0;
};
// Two ids of equal width: swapping them would pass this assertion and still change what goes over
// the wire.
static_assert(sizeof(TONG_LEAVEUNION_SYNC_CORE) == 8);

#pragma pack(pop)

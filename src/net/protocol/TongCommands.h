/// The wire records of the requests about guilds.
#pragma once

#include "net/protocol/ProtocolIds.h"

#pragma pack(push, 1)

// Opens each guild request below, as its member Head. ProtocolType is the same for all of them and
// m_btMsgId tells them apart, from 1 to 31. The requests preset both but leave m_wLength at 0, and
// SendToServer passes a record on unchanged, so whoever fills a request must set the length before
// sending it.
struct TONG_COMMAND_HEAD {
    uint8_t ProtocolType = c2s_extendtong;
    // A request of fixed size has sizeof - 1 here: 10 for the 11 bytes of TONG_APPLY_INFO_COMMAND.
    // Text behind a record counts too.
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint8_t m_btMsgId = 0;
};
static_assert(sizeof(TONG_COMMAND_HEAD) == 4);

/// Followed by the name, without a zero.
struct TONG_APPLY_CREATE_COMMAND {
    // Only the message number is named, so the other members of the head keep their defaults: the
    // shared id and a length of 0.
    TONG_COMMAND_HEAD Head{.m_btMsgId = 1};
    uint8_t m_btCamp = 0;
};
// With no zero behind it, the name ends where m_wLength says. A name of 6 bytes makes a message of
// 5 + 6 = 11, so m_wLength is 10.
static_assert(sizeof(TONG_APPLY_CREATE_COMMAND) == 5);

struct TONG_APPLY_INFO_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 2};
    uint8_t m_btInfoID = 0;
    uint32_t m_nParam1 = 0; ///< The guild.
    uint8_t m_nParam2 = 0;  ///< The page.
    uint8_t m_bFeedBack = 0;
};
// The head takes 4 bytes and the fields 1 + 4 + 1 + 1, which makes 11. m_nParam1 therefore lies at
// the odd offset 5, which only packing allows.
static_assert(sizeof(TONG_APPLY_INFO_COMMAND) == 11);

struct TONG_APPLY_ADD_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 3};
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(TONG_APPLY_ADD_COMMAND) == 8);

struct TONG_ACCEPT_MEMBER_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 4};
    int32_t m_nPlayerIdx = 0;
    uint32_t m_dwNameID = 0;
    uint8_t m_btFlag = 0;
};
static_assert(sizeof(TONG_ACCEPT_MEMBER_COMMAND) == 13);

struct TONG_APPLY_INSTATE_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 5};
    uint32_t m_dwTargetID = 0;
    uint8_t m_btCurFigure = 0;
    uint8_t m_btNewFigure = 0;
};
// Swapping the two figures would keep the size at 10, so this assertion guards the length of the
// record and not the order of its fields.
static_assert(sizeof(TONG_APPLY_INSTATE_COMMAND) == 10);

struct TONG_APPLY_KICK_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 6};
    uint32_t m_dwTargetID = 0;
    uint8_t m_btTargetFg = 0;
};
static_assert(sizeof(TONG_APPLY_KICK_COMMAND) == 9);

struct TONG_APPLY_CHANGE_MASTER_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 7};
    uint32_t m_dwTargetID = 0;
};
static_assert(sizeof(TONG_APPLY_CHANGE_MASTER_COMMAND) == 8);

struct TONG_APPLY_RIGHT_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 8};
    uint32_t m_dwTargetID = 0;
    uint8_t m_btTargetFg = 0;
    uint32_t m_dwRParam = 0;
    uint8_t m_btPage = 0;
};
// m_dwRParam starts at offset 4 + 4 + 1 = 9, and m_btPage is the last byte, at 13.
static_assert(sizeof(TONG_APPLY_RIGHT_COMMAND) == 14);

struct TONG_APPLY_LEAVE_COMMAND {
    // The head alone is the request: 4 bytes, with 3 in m_wLength.
    TONG_COMMAND_HEAD Head{.m_btMsgId = 9};
};
static_assert(sizeof(TONG_APPLY_LEAVE_COMMAND) == 4);

struct TONG_APPLY_SETRECRUIT_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 10};
};
static_assert(sizeof(TONG_APPLY_SETRECRUIT_COMMAND) == 4);

/// Followed by the title, without a zero.
struct TONG_APPLY_SETTITLE_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 11};
    uint32_t m_dwTargetID = 0;
    uint8_t m_btFigure = 0;
    uint8_t m_btPage = 0;
};
// The title starts at offset 10. An empty title leaves the bare record, with 9 in m_wLength.
static_assert(sizeof(TONG_APPLY_SETTITLE_COMMAND) == 10);

/// Followed by the title, without a zero.
struct TONG_APPLY_ALL_TITLE_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 12};
    uint8_t m_btSex = 0;
};
static_assert(sizeof(TONG_APPLY_ALL_TITLE_COMMAND) == 5);

struct TONG_APPLY_CHANGECAMP_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 13};
    uint8_t btCamp = 0;
};
static_assert(sizeof(TONG_APPLY_CHANGECAMP_COMMAND) == 5);

struct TONG_APPLY_ACTIONMONEY_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 14};
    uint8_t m_btMType = 0;
    uint8_t m_btMDetailType = 0;
    int32_t m_nMoney = 0;
};
static_assert(sizeof(TONG_APPLY_ACTIONMONEY_COMMAND) == 10);

struct TONG_APPLY_DISTRIBUTE_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 15};
    uint8_t m_btMType = 0;
    int32_t nDirectCost = 0;
    int32_t nManagerCost = 0;
    int32_t nMemberCost = 0;
};
// The three costs lie side by side from offset 5: 4 + 1 + 3 * 4 = 17.
static_assert(sizeof(TONG_APPLY_DISTRIBUTE_COMMAND) == 17);

struct TONG_APPLY_DISPENSE_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 16};
    uint32_t m_dwTargetID = 0;
    int32_t m_nOffer = 0;
};
static_assert(sizeof(TONG_APPLY_DISPENSE_COMMAND) == 12);

struct TONG_APPLY_FRETIRE_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 17};
    uint32_t m_dwTargetID = 0;
    uint8_t m_btFigure = 0;
    uint8_t m_btPage = 0;
};
static_assert(sizeof(TONG_APPLY_FRETIRE_COMMAND) == 10);

struct TONG_APPLY_CREATEUNION_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 18};
    // Unlike the guild's name in TONG_APPLY_CREATE_COMMAND, this one has a fixed place inside the
    // record. A shorter name leaves zeros behind it, and one of 12 bytes leaves no room for a
    // zero.
    char m_szUnion[12]{};
};
// The length is 15 whatever the name, since all 12 bytes are sent.
static_assert(sizeof(TONG_APPLY_CREATEUNION_COMMAND) == 16);

struct TONG_APPLY_JOINUNION_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 19};
    uint32_t m_dwDstUnion = 0;
};
static_assert(sizeof(TONG_APPLY_JOINUNION_COMMAND) == 8);

struct TONG_APPLY_ACCEPTUNION_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 20};
    uint32_t m_dwTongID = 0;
};
static_assert(sizeof(TONG_APPLY_ACCEPTUNION_COMMAND) == 8);

struct TONG_APPLY_KICKUNION_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 21};
    uint32_t m_dwTongID = 0;
};
static_assert(sizeof(TONG_APPLY_KICKUNION_COMMAND) == 8);

struct TONG_APPLY_LEAVEUNION_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 22};
    // Takes up four bytes of the message. Without it the record would shrink from 8 bytes to the
    // bare head of 4, and the assertion below would stop the build.
    uint32_t m_dwUnused = 0;
};
static_assert(sizeof(TONG_APPLY_LEAVEUNION_COMMAND) == 8);

struct TONG_APPLY_GETREC_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 23};
    uint8_t m_btRecType = 0;
    int32_t m_nVersion = 0;
    uint8_t m_btPage = 0;
};
static_assert(sizeof(TONG_APPLY_GETREC_COMMAND) == 10);

/// Followed by the announcement, without a zero.
struct TONG_APPLY_ANNOUNCE_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 24};
};
// The announcement starts right behind the head, so its size is m_wLength - 3: a length of 23
// means 20 bytes of text.
static_assert(sizeof(TONG_APPLY_ANNOUNCE_COMMAND) == 4);

struct TONG_APPLY_TASKOFFER_INFO_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 25};
};
static_assert(sizeof(TONG_APPLY_TASKOFFER_INFO_COMMAND) == 4);

/// Followed by the text, without a zero.
struct TONG_APPLY_PUBLIC_RECRUIT_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 26};
    int32_t nCost = 0;
    uint8_t btAcceptLevel = 0;
    uint8_t btRefuseLevel = 0;
    uint8_t TrendSel = 0;
    // Four bytes in a row, the same layout as the separate members btActSel1 to btActSel4 of
    // VTRecruitInfoSync.
    uint8_t ActSel[4]{};
};
// The text starts at offset 15. With 20 bytes of text the message has 35, and m_wLength is 34.
static_assert(sizeof(TONG_APPLY_PUBLIC_RECRUIT_COMMAND) == 15);

struct TONG_APPLY_JOINRECRUIT_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 27};
    uint32_t m_dwTongID = 0;
};
static_assert(sizeof(TONG_APPLY_JOINRECRUIT_COMMAND) == 8);

struct TONG_APPLY_JOINR_ACCEPT_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 28};
    uint32_t m_dwDestID = 0;
    uint8_t m_bRefuse = 0;
    uint8_t m_btPage = 0;
};
static_assert(sizeof(TONG_APPLY_JOINR_ACCEPT_COMMAND) == 10);

struct TONG_APPLY_DELRECRUIT_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 29};
};
static_assert(sizeof(TONG_APPLY_DELRECRUIT_COMMAND) == 4);

struct TONG_APPLY_FINDNAME_COMMAND {
    TONG_COMMAND_HEAD Head{.m_btMsgId = 30};
    char m_szName[32]{};
};
// The name is sent at its full 32 bytes, so m_wLength is 35 for a short name as well.
static_assert(sizeof(TONG_APPLY_FINDNAME_COMMAND) == 36);

struct TONG_APPLY_CHALLENGE_COMMAND {
    // These numbers are a series of their own, apart from S2C_TONG_MESSAGE: 31 is this request
    // here, but s2c_tong_workshop_head in what the server sends.
    TONG_COMMAND_HEAD Head{.m_btMsgId = 31};
    uint32_t m_dwDesTongID = 0;
};
static_assert(sizeof(TONG_APPLY_CHALLENGE_COMMAND) == 8);

#pragma pack(pop)

/// What the post office says to the mailbox. Each record is the content of one script action and starts with a command
/// byte and a version byte; a record of any other version than kMailUiVersion is dropped. Packed and little-endian;
/// texts are game texts, ended by a zero inside their field when they are shorter than it.
///
/// | record                         | bytes            |
/// |--------------------------------|------------------|
/// | MAIL_UI_HDR (open, close)      | 2                |
/// | MAIL_UI_LIST + rows            | 13 + 110 × n     |
/// | MAIL_UI_DETAIL + items         | 632 + 136 × n, n ≤ 30 |
/// | MAIL_UI_NOTIFY                 | 75               |
/// | MAIL_UI_SENT                   | 12               |
/// | MAIL_UI_PREVIEW + items        | 12 + 136 × n     |
///
/// The mailbox answers with KUiMailActionReq (GameRecords.h) and MAIL_UI_COMPOSE_C2S (net/protocol/WindowRequests.h).
#pragma once

#include "core/shell/GameRecords.h"

#include <cstdint>

inline constexpr uint8_t kMailUiVersion = 5;
/// The most that the player object passes on of one script action.
inline constexpr int kMailUiMaxRecord = 2000;
inline constexpr int kMailMaxItems = 30;

enum enumMailUiCmd : uint8_t {
    mail_ui_cmd_open = 1,
    mail_ui_cmd_list,
    mail_ui_cmd_detail,
    mail_ui_cmd_close,
    mail_ui_cmd_notify,
    mail_ui_cmd_sent,
    mail_ui_cmd_preview,
};

enum enumMailFlag : uint8_t {
    mail_flag_read = 1,
    mail_flag_taken = 2,
    mail_flag_system = 4,
    mail_flag_bounce = 8,
    mail_flag_hidden = 16,
};

enum enumMailResult : uint16_t {
    mail_ok,
    mail_err_internal,
    mail_err_badrequest,
    mail_err_notfound,
    mail_err_notowner,
    mail_err_alreadytaken,
    mail_err_expired,
    mail_err_inboxfull,
    mail_err_duplicate,
    mail_err_toomanyitems,
    mail_err_notready,
    mail_err_tableversion,
};

#pragma pack(push, 1)

struct MAIL_UI_HDR {
    uint8_t byCmd = 0;
    uint8_t byVer = kMailUiVersion;
};
static_assert(sizeof(MAIL_UI_HDR) == 2);

struct MAIL_UI_LIST {
    MAIL_UI_HDR Hdr{mail_ui_cmd_list};
    uint32_t dwUnread = 0;
    uint32_t dwTotal = 0;
    uint8_t byHasMore = 0; ///< More pages follow.
    uint8_t byCount = 0;
    uint8_t byAppend = 0; ///< 0: a fresh list begins.
};
static_assert(sizeof(MAIL_UI_LIST) == 13);

struct MAIL_UI_ROW {
    int64_t nMailId = 0;     ///< 0 is never a mail.
    uint32_t dwSendTime = 0; ///< Seconds since 1970, UTC; 0 not given.
    uint8_t byFlags = 0;
    uint8_t byItemCount = 0;
    char szFrom[32]{};
    char szSubject[64]{};
};
static_assert(sizeof(MAIL_UI_ROW) == 110);

struct MAIL_UI_DETAIL {
    MAIL_UI_HDR Hdr{mail_ui_cmd_detail};
    int64_t nMailId = 0;
    uint8_t byFlags = 0;
    uint8_t byItemCount = 0;
    uint32_t dwMoney = 0;
    uint32_t dwCoin = 0;
    uint32_t dwExpireTime = 0; ///< Seconds since 1970, UTC; 0 none.
    char szFrom[32]{};
    char szSubject[64]{};
    char szBody[512]{};
};
static_assert(sizeof(MAIL_UI_DETAIL) == 632);

struct MAIL_UI_PREVIEW {
    MAIL_UI_HDR Hdr{mail_ui_cmd_preview};
    int64_t nMailId = 0;
    uint8_t byCount = 0;
    uint8_t byPad = 0;
};
static_assert(sizeof(MAIL_UI_PREVIEW) == 12);

struct MAIL_UI_NOTIFY {
    MAIL_UI_HDR Hdr{mail_ui_cmd_notify};
    uint32_t dwUnread = 0;
    uint32_t dwTotal = 0;
    uint8_t byNewMail = 0;
    char szSubject[64]{};
};
static_assert(sizeof(MAIL_UI_NOTIFY) == 75);

struct MAIL_UI_SENT {
    MAIL_UI_HDR Hdr{mail_ui_cmd_sent};
    uint16_t wResult = mail_ok;
    int64_t nMailId = 0;
};
static_assert(sizeof(MAIL_UI_SENT) == 12);

#pragma pack(pop)

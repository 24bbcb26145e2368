/// What the server says to the open market and to the limited-stock shop. Each message is the content of a script
/// action and starts with a command byte and a version byte; a message of any other version is dropped. Packed and
/// little-endian; texts are game texts, ended by a zero inside their field.
///
/// | open market        | bytes | limited-stock shop          | bytes |
/// |--------------------|-------|-----------------------------|-------|
/// | MKT_UI_PAGE + rows | 9 + 189 × n | LGS_UI_PAGE + rows    | 8 + 198, 190 or 188 × n |
/// | MKT_UI_RESULT      | 6     | LGS_UI_RESULT               | 6     |
/// | MKT_UI_OPEN        | 3     | LGS_UI_HDR (open, open sell) | 2    |
/// | MKT_UI_SETTING     | 12    |                             |       |
#pragma once

#include "core/shell/GameRecords.h"

#include <cstdint>

inline constexpr uint8_t kUiSyncVersion = 1;

enum enumMktUiCmd : uint8_t { mkt_ui_cmd_page = 1, mkt_ui_cmd_result, mkt_ui_cmd_open, mkt_ui_cmd_setting };
enum enumMktHistory : uint8_t {
    mkt_his_selling,
    mkt_his_sold,
    mkt_his_bought,
    mkt_his_cancelled,
    mkt_his_expired,
    mkt_his_count,
};
enum enumMktScope : uint8_t { mkt_scope_all, mkt_scope_local };
enum CT_CURRENCY : uint8_t { ct_cur_van = 1, ct_cur_xu };
enum enumMktResult : uint16_t {
    mkt_err_sold = 20,
    mkt_err_price,
    mkt_err_own,
    mkt_err_limit,
    mkt_err_cooldown,
    mkt_err_notseller,
    mkt_err_money,
    mkt_err_item,
    mkt_err_busy,
    mkt_err_fee,
    mkt_err_cancelwait = 39,
};

enum enumLgsUiCmd : uint8_t { lgs_ui_cmd_page = 1, lgs_ui_cmd_result, lgs_ui_cmd_open, lgs_ui_cmd_open_sell };
/// The limited-stock shop offers the currencies of PRICETYPE (GameEnums.h) up to the stone item.
inline constexpr int kLgsPriceTypes = pricetype_stone + 1;
enum enumLgsResult : uint16_t {
    lgs_err_sold = 30,
    lgs_err_price,
    lgs_err_own,
    lgs_err_limit,
    lgs_err_notseller,
    lgs_err_money,
    lgs_err_item,
    lgs_err_busy,
    lgs_err_stock,
};

#pragma pack(push, 1)

struct MKT_UI_HDR {
    uint8_t byCmd = 0;
    uint8_t byVer = kUiSyncVersion;
};
static_assert(sizeof(MKT_UI_HDR) == 2);

struct MKT_UI_OPEN {
    MKT_UI_HDR Hdr{mkt_ui_cmd_open};
    uint8_t byScope = 0; ///< 1 the own server only; anything else all servers.
};
static_assert(sizeof(MKT_UI_OPEN) == 3);

/// Followed by `byCount` rows, each an MKT_UI_ROW and at once its PostMsgItem.
struct MKT_UI_PAGE {
    MKT_UI_HDR Hdr{mkt_ui_cmd_page};
    uint8_t byHistory = 0; ///< Not 0: the player's own history.
    uint8_t byKind = 0;    ///< Of a history page: its tab, which is also the state of all its rows.
    uint16_t wPage = 0;
    uint16_t wPageCount = 0; ///< 0 counts as 1.
    uint8_t byCount = 0;
};
static_assert(sizeof(MKT_UI_PAGE) == 9);

struct MKT_UI_ROW {
    int64_t nListingId = 0;
    uint32_t dwPrice = 0;   ///< Silver in lượng, shown in vạn of 10000; or Xu.
    uint32_t dwSeconds = 0; ///< Market pages: left until the end. History pages: the duration shown.
    uint8_t byCurrency = ct_cur_van;
    uint8_t byBadge = 0;
    uint8_t bySameServer = 0;
    uint8_t byState = 0;
    uint8_t byMine = 0;
    char szPartner[32]{};
};
static_assert(sizeof(MKT_UI_ROW) == 53);
inline constexpr int kMktRowBytes = sizeof(MKT_UI_ROW) + sizeof(PostMsgItem);
static_assert(kMktRowBytes == 189);

struct MKT_UI_RESULT {
    MKT_UI_HDR Hdr{mkt_ui_cmd_result};
    uint8_t byAct = 0;
    uint8_t byReturned = 0; ///< Not 0: the item went back to the player by mail.
    uint16_t wResult = 0;   ///< 0 done.
};
static_assert(sizeof(MKT_UI_RESULT) == 6);

struct MKT_UI_SETTING {
    MKT_UI_HDR Hdr{mkt_ui_cmd_setting};
    uint8_t byTaxLocal = 0; ///< Percent; above 100 counts as 100.
    uint8_t byTaxCross = 0;
    uint32_t dwListSec = 0;
    uint32_t dwCancelWaitSec = 0;
};
static_assert(sizeof(MKT_UI_SETTING) == 12);

using LGS_UI_HDR = MKT_UI_HDR;

/// Followed by up to 9 rows, all of one of the three layouts below, each followed by its PostMsgItem.
struct LGS_UI_PAGE {
    LGS_UI_HDR Hdr{lgs_ui_cmd_page};
    uint8_t byTab = 0;
    uint16_t wPage = 0;
    uint16_t wPageCount = 0; ///< 0 counts as 1.
    uint8_t byCount = 0;
};
static_assert(sizeof(LGS_UI_PAGE) == 8);

struct LGS_UI_ROW_LEGACY {
    int64_t nListingId = 0;
    uint32_t dwPrice = 0;
    uint32_t dwSeconds = 0;
    uint8_t byPriceType = 0;
    uint16_t wStock = 0;
    uint8_t byMine = 0;
    char szSeller[32]{};
};
static_assert(sizeof(LGS_UI_ROW_LEGACY) == 52);

struct LGS_UI_ROW_STOCKMAX {
    int64_t nListingId = 0;
    uint32_t dwPrice = 0;
    uint32_t dwSeconds = 0; ///< 0: no end known.
    uint8_t byPriceType = 0;
    uint16_t wStock = 0;
    uint16_t wStockMax = 0; ///< 0 takes wStock.
    uint8_t byMine = 0;
    char szSeller[32]{};
};
static_assert(sizeof(LGS_UI_ROW_STOCKMAX) == 54);

struct LGS_UI_ROW : LGS_UI_ROW_STOCKMAX {
    int16_t nStoneGenre = 0;
    int16_t nStoneDetail = 0;
    int16_t nStoneParti = 0;
    int16_t nTaskId = 0;
};
static_assert(sizeof(LGS_UI_ROW) == 62);

using LGS_UI_RESULT = MKT_UI_RESULT;

#pragma pack(pop)

// The texts of the open market, from section "Text" of its scheme file, and the magic attributes that its attribute
// filter offers, from section "AttrList". Engine thread only.
//
// A text key that the file gives with a value that is not empty replaces the built-in text; any other keeps it.
// "AttrList" names the attributes by "Count" and the keys "0", "1", ..., each "id,key" with the attribute's key in the
// magic descriptions; one malformed entry keeps the whole built-in list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class KIniFile;

enum class CtText {
    ColItem,
    ColSeller,
    ColOrigin,
    ColPrice,
    ColRemain,
    ColPartner,
    ColTime,
    ColState,
    CrossServer,
    SameServer,
    UnitVan,
    UnitXu,
    Day,
    Hour,
    Minute,
    Expired,
    BadgeFast,
    BadgeMany,
    BadgeNew,
    BadgeTrust,
    StateSelling,
    StateSold,
    StateBought,
    StateCancel,
    StateExpired,
    Attr0,
    Level0 = Attr0 + 6,
    Series0 = Level0 + 11,
    Sex0 = Series0 + 6,
    Kind0 = Sex0 + 3,
    Sort0 = Kind0 + 10,
    TipPrev = Sort0 + 4,
    TipNext,
    TipRefresh,
    TipHistory,
    TipBump,
    TipBuy,
    TipUnlist,
    TipClose,
    TipSort,
    AttrNone,
    AttrMenuNone,
    TipAttr,
    TipSell,
    BtnSell,
    BuyTitle,
    BtnMua,
    BtnUnlist,
    BtnHuy,
    MsgListOk,
    MsgBuyOk,
    MsgCancelOk,
    MsgBumpOk,
    MsgBumpOwn,
    MsgReturned,
    ErrSold,
    ErrPrice,
    ErrOwn,
    ErrLimit,
    ErrCooldown,
    ErrNotSeller,
    ErrMoney,
    ErrItem,
    ErrBusy,
    ErrNotReady,
    ErrExpired,
    ErrOther,
    ErrCancelWait,
    UnitMinute,
    UnitSecond,
    Count,
};

/// The text as the last scheme file left it.
const std::string& CtTx(CtText id);
/// The n-th text from `first` on, as the menus number their items.
const std::string& CtTx(CtText first, int n);
/// Back to the built-in texts, then those of the file. Null: only the built-in ones.
void CtLoadTexts(const KIniFile* pIni);

// ---- Attributes

inline constexpr int kMaxCtAttr = 64;

struct CT_ATTR {
    uint16_t nMagic = 0; ///< Sent as the query's attribute id.
    std::string szKey;   ///< At most 47 bytes.
};

/// The 41 built-in attributes.
void CtResetAttrList();
/// Takes the file's list when every entry of it is well formed.
void CtLoadAttrList(const KIniFile& ini);
int CtAttrCount();
const CT_ATTR& CtAttr(int nIndex);
/// Names each attribute from "\settings\MagicDesc.Ini", once until the list changes.
void CtLoadAttrNames();
const std::string& CtAttrName(int nIndex);
/// The name of an attribute from its description: up to the first ':', without the placeholders ('#' and the three
/// bytes after it) and the blanks and '+' around it. The key when nothing is left.
std::string CtAttrNameOf(std::string_view description, std::string_view key);

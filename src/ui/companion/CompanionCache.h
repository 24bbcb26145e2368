// What the client knows of the player's companions: the list in server order with the details that have arrived, the
// feature's state, the selection, the skill tables of the factions, the equipment being shown and the last notice.
// It outlives the companion window, so that opening it again shows the last data at once. Engine thread only.
//
// The server's messages, by command byte (the version byte must be 1):
//
// | cmd | record                          | at least |
// |-----|---------------------------------|----------|
// | 1   | CPN_UI_LIST + CPN_UI_BRIEF...   | 14       |
// | 2   | CPN_UI_DETAIL                   | 426      |
// | 6   | CPN_UI_SKILLS + CPN_UI_SKILLDEF | 6        |
// | 8   | CPN_UI_EQUIP + items            | 10       |
// | 9   | CPN_UI_NOTICE                   | 5        |
#pragma once

#include "base/container/ByteReader.h"
#include "net/protocol/CompanionRecords.h"
#include "net/protocol/WindowRequests.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kCpMaxList = 20;
inline constexpr int kCpFactions = 11;
inline constexpr int kCpMaxSkillDefs = 48;
inline constexpr int kCpParts = 15;
inline constexpr uint32_t kCpMaxReviveSeconds = 86400;

struct KCpEntry {
    CPN_UI_BRIEF Brief;
    CPN_UI_DETAIL Det;
    bool bDetail = false;
    uint32_t dwReviveLeft = 0; ///< Seconds, at the last sync.
    uint32_t dwReviveTick = 0; ///< Tick of that sync.
    uint32_t dwReviveMax = 0;  ///< The longest wait seen since it fell: the length of its bar.
};

struct KCpFacSkills {
    bool bHave = false;
    int nCount = 0;
    std::array<CPN_UI_SKILLDEF, kCpMaxSkillDefs> Def{};
};

struct KCpFaction {
    std::string_view name; ///< TCVN3
    int nElement;
    int nSexRule; ///< 0 any, 1 male only, 2 female only
    std::string_view desc;
};

extern std::array<KCpEntry, kCpMaxList> s_Cp;
extern std::array<KCpEntry, kCpMaxList> s_CpOld;
extern int s_nCpCount;
extern int s_nCpUiState;
extern int s_nCpMaxComp;
extern int s_nCpMaxSummon;
extern uint32_t s_dwCpDefaultUid;
extern int s_nCpSel;
extern uint32_t s_dwCpSelUid;
extern uint32_t s_dwCpListTick;
extern uint32_t s_dwCpDetReqUid;
extern uint32_t s_dwCpDetReqTick;
extern std::array<KCpFacSkills, kCpFactions> s_CpFacSk;
extern uint32_t s_dwCpEqUid;
extern std::array<int, kCpParts> s_nCpEqItem;
extern bool s_bCpEqNew;
extern std::string s_szCpNotice;
extern uint32_t s_dwCpNoticeTick;

/// Rows 0..10; a faction of 11 or more reads row 0.
const KCpFaction& CpFaction(int nFaction);
int CpFactionRow(int nFaction);
/// "Kim", "Mộc", "Thủy", "Hỏa", "Thổ" (TCVN3), and the words of the sprite paths; element 5 or more reads 0.
std::string_view CpSeriesName(int nElement);
std::string_view CpHeWord(int nElement);
/// The label of an empty equipment part 0..14.
std::string_view CpPartLabel(int nPart);
/// The top-left corner of the part's slot.
struct KCpPoint {
    int x, y;
};
KCpPoint CpSlotPos(int nPart);

/// The selected entry, or null.
KCpEntry* CpSelected();
/// The listed entry with that id, or -1.
int CpIndexOf(uint32_t dwUid);

/// Milliseconds left of the revive wait, never below 0.
int64_t CpReviveLeftMs(const KCpEntry& entry, uint32_t uNow);
/// The whole wait, for the bar.
int64_t CpReviveTotalMs(const KCpEntry& entry);
/// "m:ss" of a wait.
std::string CpReviveText(int64_t nLeftMs);
/// The share of a `nFull` bar that `value` of `max` gives, computed wide; 0 for a max below 1.
int CpBarWidth(int64_t value, int64_t max, int nFull);

/// 1 when the name may be a companion's: 2..14 bytes of letters and digits, no reserved word, and no other listed
/// companion (every index but `except`) of the same name in any case.
int CpCheckName(std::string_view name, int except);

/// Drops "<...>" tags.
std::string CpStripTags(std::string_view text);

/// What a list message did to the selection, for the window.
struct KCpListResult {
    int nSelect = -1;
};

/// The cache side of the server's messages. Each returns false when the message was dropped.
bool CpApplyList(ByteReader message, uint32_t uNow, KCpListResult& result);
bool CpStoreDetail(ByteReader message, uint32_t uNow);
bool CpApplySkills(ByteReader message);
bool CpApplyNotice(ByteReader message, uint32_t uNow);

/// Index of `nSel` in a list of `nCount`: out of range gives 0, or -1 for an empty list.
int CpNormaliseIndex(int nSel, int nCount);

/// Frees every equipment display item and forgets whose it was.
void CpReleaseEquip();
/// Frees one part's item.
void CpReleasePart(int nPart);
/// The equipment message; needs the core.
bool CpApplyEquip(ByteReader message);

/// Forgets everything: a new character starts with an empty list.
void CpResetCache();

/// Sends the request through the core; false without it.
bool CpSend(const CPN_UI_C2S& request);
/// A request about the selected companion.
CPN_UI_C2S CpRequest(enumCpnUiAct act, uint8_t byParam = 0, int32_t nValue = 0);
void CpSendValue(enumCpnUiField field, int32_t nValue);

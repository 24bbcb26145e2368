/*
 * Applies the server's companion messages to a set of globals and builds the requests that go
 * back. A list message rebuilds the entries but carries over, by uid, the details and revive
 * timing already known; a detail message fills in one listed entry, and both keep the brief and
 * the detailed record in step. The list step only proposes a selection, which the caller has to
 * store. Equipment is held as item indices created in the core, so each index must be released
 * before it is overwritten or forgotten. Requests are filled from the current selection and handed
 * to the core.
 */
#include "ui/companion/CompanionCache.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/GameRecords.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

std::array<KCpEntry, kCpMaxList> s_Cp;
// Scratch copy of the previous list, used by CpApplyList while it overwrites s_Cp.
std::array<KCpEntry, kCpMaxList> s_CpOld;
int s_nCpCount = 0;
int s_nCpUiState = cpn_ui_loading;
int s_nCpMaxComp = kCpMaxList;
int s_nCpMaxSummon = 2;
uint32_t s_dwCpDefaultUid = 0;
int s_nCpSel = -1;
// Identifies the selection by companion, so that CpApplyList can find it again after the order
// changes.
uint32_t s_dwCpSelUid = 0;
uint32_t s_dwCpListTick = 0;
// 0 means that no detail request is outstanding; CpStoreDetail clears it when the awaited
// companion's detail arrives.
uint32_t s_dwCpDetReqUid = 0;
uint32_t s_dwCpDetReqTick = 0;
std::array<KCpFacSkills, kCpFactions> s_CpFacSk;
uint32_t s_dwCpEqUid = 0;
// Item indices in the core, one per part; 0 means there is no item to release.
std::array<int, kCpParts> s_nCpEqItem{};
bool s_bCpEqNew = false;
std::string s_szCpNotice;
uint32_t s_dwCpNoticeTick = 0;

namespace {

const std::array<KCpFaction, kCpFactions>& Factions()
{
    static const std::array<KCpFaction, kCpFactions> kRows{{
        {"Thiếu Lâm"_tcvn, 0, 1, "Ngoại công cận chiến, phòng thủ rất chắc."_tcvn},
        {"Thiên Vương"_tcvn, 0, 0, "Chùy thương đao, sát thương ngoại công lớn."_tcvn},
        {"Đường Môn"_tcvn, 1, 0, "ám khí tầm xa, bẫy và cơ quan."_tcvn},
        {"Ngũ Độc"_tcvn, 1, 0, "Độc công, nguyền rủa làm suy yếu đối thủ."_tcvn},
        {"Nga My"_tcvn, 2, 2, "Kiếm pháp nhẹ nhàng, giỏi buff và hồi máu."_tcvn},
        {"Thúy Yên"_tcvn, 2, 2, "Băng công, làm chậm và đóng băng đối thủ."_tcvn},
        {"Cái Bang"_tcvn, 3, 0, "Chưởng và bổng pháp, linh hoạt công thủ."_tcvn},
        {"Thiên Nhẫn"_tcvn, 3, 0, "Hỏa công nội lực, đánh lan diện rộng."_tcvn},
        {"Võ Đang"_tcvn, 4, 0, "Kiếm khí nội công, sát thương ổn định."_tcvn},
        {"Côn Lôn"_tcvn, 4, 0, "Lôi công và bùa chú, khống chế tốt."_tcvn},
        {"Hoa Sơn"_tcvn, 2, 0, "Kiếm khí nội ngoại kiêm tu, thân pháp linh hoạt."_tcvn},
    }};
    return kRows;
}

/// Revive timing after a sync: only a fallen companion waits.
void SetRevive(KCpEntry& entry, uint32_t dwLeft, uint32_t uNow)
{
    // Reads the state from the brief, so the brief must be updated before this call. Clearing the
    // maximum here lets the next fall start with a fresh bar length.
    if (entry.Brief.byState != cpn_state_dead) {
        entry.dwReviveLeft = entry.dwReviveTick = entry.dwReviveMax = 0;
        return;
    }
    entry.dwReviveLeft = std::min(dwLeft, kCpMaxReviveSeconds);
    entry.dwReviveTick = uNow;
    // Later syncs report less time left, but the bar keeps its length: 90 seconds and then 60
    // leaves the maximum at 90, so the bar stands at two thirds.
    entry.dwReviveMax = std::max(entry.dwReviveMax, entry.dwReviveLeft);
}

/// The brief fields that a detail's record also carries.
void BriefToRecord(const CPN_UI_BRIEF& brief, TCpnRecord& rec)
{
    // CpStoreDetail copies the same fields the other way; a field added to one side is needed on
    // the other, or the two records drift apart.
    SetField(rec.szName, FieldText(brief.szName));
    rec.byFaction = brief.byFaction;
    rec.bySex = brief.bySex;
    rec.byAvatar = brief.byAvatar;
    rec.byState = brief.byState;
    rec.wLevel = brief.wLevel;
    rec.byStar = brief.byStar;
}

// Changes A..Z only and leaves bytes from 0x80 up alone, since they are letters of the TCVN3 text.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text)
{
    std::string lower(text.substr(0, 31));
    std::ranges::transform(lower, lower.begin(), Lower);
    return lower;
}

// Takes an unsigned char because isalnum is undefined for negative values; the test below 0x80
// keeps the locale from deciding about high bytes. A space fails both ranges, so names cannot
// contain one.
bool NameByteAllowed(unsigned char c)
{
    return (c < 0x80 && std::isalnum(c)) || (c >= 0xA1 && c <= 0xFE);
}

} // namespace

const KCpFaction& CpFaction(int nFaction)
{
    return Factions()[static_cast<size_t>(CpFactionRow(nFaction))];
}

int CpFactionRow(int nFaction)
{
    return nFaction >= 0 && nFaction < kCpFactions ? nFaction : 0;
}

std::string_view CpSeriesName(int nElement)
{
    static const std::array<std::string_view, 5> kNames{"Kim"_tcvn, "Mộc"_tcvn, "Thủy"_tcvn, "Hỏa"_tcvn, "Thổ"_tcvn};
    return kNames[static_cast<size_t>(nElement >= 0 && nElement < 5 ? nElement : 0)];
}

std::string_view CpHeWord(int nElement)
{
    static const std::array<std::string_view, 5> kWords{"kim", "moc", "thuy", "hoa", "tho"};
    return kWords[static_cast<size_t>(nElement >= 0 && nElement < 5 ? nElement : 0)];
}

std::string_view CpPartLabel(int nPart)
{
    static const std::array<std::string_view, kCpParts> kLabels{
        "Nón"_tcvn,  "áo"_tcvn,  "Đai"_tcvn,  "Vũ khí"_tcvn, "Giày"_tcvn,    "B.tay"_tcvn, "Liên"_tcvn, "Nhẫn"_tcvn,
        "Nhẫn"_tcvn, "Bội"_tcvn, "Ngựa"_tcvn, "M.nạ"_tcvn,   "P.phong"_tcvn, "ấn"_tcvn,    "T.sức"_tcvn};
    return nPart >= 0 && nPart < kCpParts ? kLabels[static_cast<size_t>(nPart)] : std::string_view{};
}

KCpPoint CpSlotPos(int nPart)
{
    static constexpr std::array<KCpPoint, 10> kFirst{{{238, 128},
                                                      {238, 232},
                                                      {238, 284},
                                                      {436, 128},
                                                      {238, 336},
                                                      {436, 180},
                                                      {238, 180},
                                                      {436, 232},
                                                      {436, 284},
                                                      {436, 336}}};
    if (nPart >= 0 && nPart < 10)
        return kFirst[static_cast<size_t>(nPart)];
    // Parts 10 to 14 form a bottom row 50 pixels apart: part 10 is at x = 235 and part 14 at 435.
    return {nPart * 50 - 265, 424};
}

// The pointer refers to a slot, not to a companion: after the next list message the same slot may
// hold another one, so it should not be kept.
KCpEntry* CpSelected()
{
    return s_nCpSel >= 0 && s_nCpSel < s_nCpCount ? &s_Cp[static_cast<size_t>(s_nCpSel)] : nullptr;
}

// An entry whose uid is 0 would match 0, which is why CpApplyList and CpStoreDetail rule out 0
// before calling.
int CpIndexOf(uint32_t dwUid)
{
    for (int i = 0; i < s_nCpCount; ++i) {
        if (s_Cp[static_cast<size_t>(i)].Brief.dwUid == dwUid)
            return i;
    }
    return -1;
}

int64_t CpReviveLeftMs(const KCpEntry& entry, uint32_t uNow)
{
    // The tick wraps, so the elapsed time is taken unsigned; the rest is signed and wide, never clamped in 32 bits.
    const int64_t nElapsed = static_cast<uint32_t>(uNow - entry.dwReviveTick);
    return std::max<int64_t>(0, int64_t{entry.dwReviveLeft} * 1000 - nElapsed);
}

int64_t CpReviveTotalMs(const KCpEntry& entry)
{
    // A wait of up to a minute is measured against a full minute, which also keeps the total above
    // zero when no wait is known.
    return entry.dwReviveMax <= 60 ? 60000 : int64_t{entry.dwReviveMax} * 1000;
}

std::string CpReviveText(int64_t nLeftMs)
{
    // Adding 999 rounds up to whole seconds, so 0:00 appears only when nothing is left. 77500 ms
    // gives 78 seconds, shown as 1:18, and 59001 ms already shows 1:00.
    const int64_t nMinutes = (nLeftMs + 999) / 60000;
    const int64_t nSeconds = (nLeftMs + 999) / 1000 - nMinutes * 60;
    return fmt::format("{}:{:02}", nMinutes, nSeconds);
}

int CpBarWidth(int64_t value, int64_t max, int nFull)
{
    if (max < 1)
        return 0;
    // Multiplies before dividing to keep the fraction: 60000 of 90000 on a 100 pixel bar gives 66.
    // Only the upper end is capped, so the value must not be negative.
    return static_cast<int>(std::min<int64_t>(value * nFull / max, nFull));
}

int CpCheckName(std::string_view name, int except)
{
    if (name.size() < 2 || name.size() > 14 || name.front() == ' ' || name.back() == ' ')
        return 0;
    if (!std::ranges::all_of(name, [](char c) { return NameByteAllowed(static_cast<unsigned char>(c)); }))
        return 0;
    const std::string lower = LowerAscii(name);
    // "gm" is refused only at the start, the other words anywhere in the name.
    if (lower.starts_with("gm") || lower.find("admin") != std::string::npos ||
        lower.find("system") != std::string::npos || lower.find("server") != std::string::npos)
        return 0;
    for (int i = 0; i < s_nCpCount; ++i) {
        // Skipping `except` lets a companion keep its own name; with -1 the name is compared with
        // the whole list.
        if (i != except && LowerAscii(FieldText(s_Cp[static_cast<size_t>(i)].Brief.szName)) == LowerAscii(name))
            return 0;
    }
    return 1;
}

std::string CpStripTags(std::string_view text)
{
    // A '<' that is never closed swallows the rest of the text: "a<b" gives "a". A '>' outside a
    // tag is kept.
    std::string out;
    bool bInTag = false;
    for (const char c : text) {
        if (bInTag)
            bInTag = c != '>';
        else if (c == '<')
            bInTag = true;
        else
            out.push_back(c);
    }
    return out;
}

int CpNormaliseIndex(int nSel, int nCount)
{
    if (nCount <= 0)
        return -1;
    return nSel >= 0 && nSel < nCount ? nSel : 0;
}

bool CpApplyList(ByteReader message, uint32_t uNow, KCpListResult& result)
{
    const auto head = message.Read<CPN_UI_LIST>();
    if (!head)
        return false;
    // Bounded by the claimed count, the whole records present and the array size. If 5 are claimed
    // but only 3 fit in the message, 3 are read, so the reads in the loop cannot run out.
    const int n = static_cast<int>(
        std::min<size_t>({head->byCount, message.Remaining() / sizeof(CPN_UI_BRIEF), static_cast<size_t>(kCpMaxList)}));
    // The copy is needed because slots are overwritten in place: when A, B becomes B, A, writing B
    // to slot 0 destroys the A that slot 1 still needs.
    s_CpOld = s_Cp;
    const int nOldCount = s_nCpCount;
    for (int j = 0; j < n; ++j) {
        const CPN_UI_BRIEF brief = *message.Read<CPN_UI_BRIEF>();
        KCpEntry& entry = s_Cp[static_cast<size_t>(j)];
        entry = {};
        for (int k = 0; k < nOldCount && brief.dwUid != 0; ++k) {
            if (s_CpOld[static_cast<size_t>(k)].Brief.dwUid == brief.dwUid) {
                // Brings back the detail and the longest revive wait; the brief part is then
                // replaced with the new data.
                entry = s_CpOld[static_cast<size_t>(k)];
                break;
            }
        }
        entry.Brief = brief;
        SetField(entry.Brief.szName, FieldText(brief.szName));
        if (entry.bDetail)
            BriefToRecord(entry.Brief, entry.Det.Rec);
        SetRevive(entry, brief.dwReviveLeft, uNow);
    }
    for (int j = n; j < kCpMaxList; ++j)
        s_Cp[static_cast<size_t>(j)] = {};
    s_dwCpDefaultUid = head->dwDefaultUid;
    s_nCpMaxComp = head->byMaxComp >= 1 && head->byMaxComp <= kCpMaxList ? head->byMaxComp : kCpMaxList;
    s_nCpMaxSummon = head->byMaxSummon;
    // Must be set before the selection is worked out below, as CpIndexOf searches only this many
    // entries.
    s_nCpCount = n;
    s_nCpUiState = head->byState;
    s_dwCpListTick = uNow;

    // Order of preference: the server's choice unless it is 255 or outside the list, then the
    // companion selected before, then the old index pulled into range. Old index 4 in a list of 3
    // gives 2, no selection gives 0, and an empty list gives -1. The globals of the selection are
    // not changed here.
    int nSel = -1;
    if (head->bySelect != 255 && head->bySelect < n)
        nSel = head->bySelect;
    else if (const int nKept = s_dwCpSelUid != 0 ? CpIndexOf(s_dwCpSelUid) : -1; nKept >= 0)
        nSel = nKept;
    else {
        nSel = std::min(s_nCpSel, n - 1);
        if (nSel < 0 && n > 0)
            nSel = 0;
    }
    result.nSelect = nSel;
    return true;
}

bool CpStoreDetail(ByteReader message, uint32_t uNow)
{
    auto detail = message.Read<CPN_UI_DETAIL>();
    if (!detail)
        return false;
    const uint32_t dwUid = detail->Rec.dwUid;
    int nIndex = -1;
    // The index is only a hint: it may be out of the list, or name another companion.
    if (detail->byIdx < s_nCpCount && s_Cp[detail->byIdx].Brief.dwUid == dwUid)
        nIndex = detail->byIdx;
    else if (dwUid != 0)
        nIndex = CpIndexOf(dwUid);
    // A detail for a companion that is not listed is dropped; the list has to arrive first.
    if (nIndex < 0)
        return false;
    KCpEntry& entry = s_Cp[static_cast<size_t>(nIndex)];
    entry.Det = *detail;
    entry.bDetail = true;
    SetField(entry.Det.Rec.szName, FieldText(detail->Rec.szName));
    const TCpnRecord& rec = entry.Det.Rec;
    SetField(entry.Brief.szName, FieldText(rec.szName));
    entry.Brief.byFaction = rec.byFaction;
    entry.Brief.bySex = rec.bySex;
    entry.Brief.byAvatar = rec.byAvatar;
    entry.Brief.byState = rec.byState;
    entry.Brief.wLevel = rec.wLevel;
    entry.Brief.byStar = rec.byStar;
    entry.Brief.dwReviveLeft = detail->dwReviveLeft;
    // Comes after the brief's state has been replaced, because SetRevive decides by it.
    SetRevive(entry, detail->dwReviveLeft, uNow);
    if (dwUid == s_dwCpDetReqUid)
        s_dwCpDetReqUid = 0;
    return true;
}

bool CpApplySkills(ByteReader message)
{
    const auto head = message.Read<CPN_UI_SKILLS>();
    if (!head || head->byFaction >= kCpFactions)
        return false;
    KCpFacSkills& table = s_CpFacSk[head->byFaction];
    // Each message replaces the faction's whole table. Definitions with id 0 are skipped without
    // using a slot, so the entries below nCount have no gaps.
    table = {};
    const size_t nUsed = std::min<size_t>(head->byCount, message.Remaining() / sizeof(CPN_UI_SKILLDEF));
    for (size_t i = 0; i < nUsed && table.nCount < kCpMaxSkillDefs; ++i) {
        const CPN_UI_SKILLDEF def = *message.Read<CPN_UI_SKILLDEF>();
        if (def.wId != 0)
            table.Def[static_cast<size_t>(table.nCount++)] = def;
    }
    // Set even when no skill was stored, which tells an empty table from one that has not arrived.
    table.bHave = true;
    return true;
}

bool CpApplyNotice(ByteReader message, uint32_t uNow)
{
    if (message.Size() < 5)
        return false;
    message.Skip(4);
    // At most 255 bytes are taken, then cut at the first zero byte if there is one, and only then
    // stripped of tags.
    const size_t nLen = std::min<size_t>(message.Remaining(), 255);
    const std::string_view text = *message.ReadText(nLen);
    s_szCpNotice = CpStripTags(text.substr(0, text.find('\0')));
    s_dwCpNoticeTick = uNow;
    return true;
}

// The part must be within 0..14. The active state is withdrawn with -1 while the item still
// exists, then the item is removed. Zeroing the index makes a second call harmless.
void CpReleasePart(int nPart)
{
    int& nItem = s_nCpEqItem[static_cast<size_t>(nPart)];
    if (nItem != 0 && g_pCoreShell) {
        g_pCoreShell->OperationRequest(GOI_COMPANION_ITEMACTIVE, static_cast<uintptr_t>(nItem), -1);
        g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, nItem);
    }
    nItem = 0;
}

void CpReleaseEquip()
{
    for (int nPart = 0; nPart < kCpParts; ++nPart)
        CpReleasePart(nPart);
    s_dwCpEqUid = 0;
}

bool CpApplyEquip(ByteReader message)
{
    const auto head = message.Read<CPN_UI_EQUIP>();
    if (!head || !g_pCoreShell)
        return false;
    // Items of another companion are all released first, so the parts shown never mix two owners.
    if (head->dwUid != s_dwCpEqUid) {
        CpReleaseEquip();
        s_dwCpEqUid = head->dwUid;
    }
    // Empties the range the message covers, so a part in it that gets no item below ends up bare.
    // A byTo beyond the last part is cut to 14, and a reversed range releases nothing.
    if (head->byFrom < kCpParts && head->byTo >= head->byFrom) {
        for (int nPart = head->byFrom; nPart <= std::min<int>(head->byTo, kCpParts - 1); ++nPart)
            CpReleasePart(nPart);
    }
    const int nOwner = CpIndexOf(s_dwCpEqUid);
    const int nElement = nOwner >= 0 ? CpFaction(s_Cp[static_cast<size_t>(nOwner)].Brief.byFaction).nElement : -1;
    for (int i = 0; i < head->byCount; ++i) {
        // Both records are read before the part is checked, so that skipping a bad part leaves the
        // reader at the next pair.
        const auto slot = message.Read<CPN_UI_EQITEM>();
        auto item = message.Read<PostMsgItem>();
        if (!slot || !item)
            break;
        if (slot->byPart >= kCpParts)
            continue;
        // Still needed after the range was emptied: a part may lie outside that range or occur
        // twice.
        CpReleasePart(slot->byPart);
        const auto nItem = static_cast<int>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, ParamOf(*item)));
        s_nCpEqItem[slot->byPart] = nItem;
        if (nItem != 0) {
            // Packs element + 1, part and active byte. Element 2, part 3, active 1 gives 3 * 65536
            // + 768 + 1 = 197377. An unlisted owner has element -1, which makes the upper part 0,
            // so the value never equals the -1 used for release.
            const intptr_t nActive = (nElement + 1) * 65536 + slot->byPart * 256 + slot->byActive;
            g_pCoreShell->OperationRequest(GOI_COMPANION_ITEMACTIVE, static_cast<uintptr_t>(nItem), nActive);
        }
    }
    s_bCpEqNew = true;
    return true;
}

void CpResetCache()
{
    // Goes first, while the item indices are still known to be released.
    CpReleaseEquip();
    s_Cp = {};
    s_CpOld = {};
    s_nCpCount = 0;
    s_nCpUiState = cpn_ui_loading;
    s_nCpSel = -1;
    s_dwCpSelUid = 0;
    s_dwCpDetReqUid = 0;
    s_dwCpDefaultUid = 0;
    s_CpFacSk = {};
    s_bCpEqNew = false;
    s_szCpNotice.clear();
    s_dwCpNoticeTick = 0;
}

// True means the request was handed to the core, not that the server accepted it.
bool CpSend(const CPN_UI_C2S& request)
{
    if (!g_pCoreShell)
        return false;
    g_pCoreShell->OperationRequest(GOI_COMPANION_CMD, ParamOf(request), 0);
    return true;
}

CPN_UI_C2S CpRequest(enumCpnUiAct act, uint8_t byParam, int32_t nValue)
{
    CPN_UI_C2S request{};
    request.byAct = act;
    request.byParam = byParam;
    request.nValue = nValue;
    // Carries both the list index and the uid; with nothing selected both stay 0.
    if (const KCpEntry* pSel = CpSelected()) {
        request.byIdx = static_cast<uint8_t>(s_nCpSel);
        request.dwUid = pSel->Brief.dwUid;
    }
    return request;
}

void CpSendValue(enumCpnUiField field, int32_t nValue)
{
    CpSend(CpRequest(cpn_ui_act_setvalue, field, nValue));
}

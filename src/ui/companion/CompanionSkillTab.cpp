// The companion window's skills tab: the faction's skills with their levels and "+", and the 14 AI skill slots.
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/QueryIds.h"
#include "ui/companion/KUiCompanion.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Shows the faction's skills beside the 14 skill slots and sends level-ups and slot choices. Three
// sources meet here: the record holds learned levels and slots, the faction table holds the
// definitions, and a small cache holds names and icons from the core shell. The same Locked,
// Trained and MaxLevel tests decide whether a plus is drawn and whether a tap on it sends
// anything. A slot tap lists the learned skills that CpSlotAccepts allows, and the choice returns
// through OnMenuSelected.
constexpr uint32_t kGold = 0xFFFADE50;
constexpr uint32_t kPale = 0xFFEBE8DC;
constexpr uint32_t kGrey = 0xFF96948A;
constexpr uint32_t kGilt = 0xD6B260;
constexpr int kRows = 9;
constexpr int kRowH = 39;
constexpr int kSlots = 14;
constexpr int kMaxMenuItems = 33;
constexpr size_t kSkInfoEntries = 256;
constexpr size_t kDescLimit = 1700;
// Row tops for the 14 slots, spaced 20 apart with 24 between groups. Painting, hit testing and
// menu placement all read this table.
constexpr std::array<int, kSlots> s_SkRowY{108, 128, 152, 172, 192, 216, 236, 256, 280, 300, 324, 344, 364, 388};

struct KCpSkInfo {
    int nId = 0;
    std::string szName;
    std::string szIcon;
};

std::vector<KCpSkInfo> s_CpSkInfo;
size_t s_nCpSkInfoNext = 0;
std::string s_szCpDesc;

// Looks up the cache first and asks the shell on a miss. A skill without a name is cached as # and
// its number, so it is not asked for again while it stays there. The reference is good only until
// the entry is overwritten; copy the text to keep it.
const KCpSkInfo& CpSkInfo(int nId)
{
    for (const KCpSkInfo& info : s_CpSkInfo) {
        if (info.nId == nId)
            return info;
    }
    KCpSkInfo info;
    info.nId = nId;
    if (nId >= 1 && g_pCoreShell) {
        g_pCoreShell->GetGameData(GDI_GET_SKILLNAME, static_cast<uintptr_t>(nId), ParamOf(info.szName));
        g_pCoreShell->GetGameData(GDI_GET_SKILLICON, static_cast<uintptr_t>(nId), ParamOf(info.szIcon));
        info.szName.resize(std::min<size_t>(info.szName.size(), 63));
        info.szIcon.resize(std::min<size_t>(info.szIcon.size(), 127));
    }
    if (info.szName.empty())
        info.szName = fmt::format("#{}", nId);
    if (s_CpSkInfo.size() < kSkInfoEntries) {
        // Reserving the full capacity before the first insertion means later ones do not
        // reallocate, so references handed out earlier stay valid.
        s_CpSkInfo.reserve(kSkInfoEntries);
        s_CpSkInfo.push_back(std::move(info));
        return s_CpSkInfo.back();
    }
    // A full cache is overwritten in a ring: the 257th skill replaces entry 0, the next entry 1.
    KCpSkInfo& slot = s_CpSkInfo[s_nCpSkInfoNext];
    s_nCpSkInfoNext = (s_nCpSkInfoNext + 1) % kSkInfoEntries;
    slot = std::move(info);
    return slot;
}

// An unlearned skill has level 0. Ids below 1 are turned away first, so id 0 cannot match an
// unused record entry.
int CpSkillLevel(const TCpnRecord& rec, int nId)
{
    if (nId < 1)
        return 0;
    for (const TCpnSkill& skill : rec.Skill) {
        if (skill.wId == nId)
            return skill.byLevel;
    }
    return 0;
}

int MaxLevel(const CPN_UI_SKILLDEF& def)
{
    // A definition with no maximum of its own gets 20.
    return def.byMax == 0 ? 20 : def.byMax;
}

// Only an unlearned skill can be locked: with wReq 30 and a companion at level 25, level 0 is
// locked but level 1 is not.
bool Locked(const CPN_UI_SKILLDEF& def, int nLevel, int nCompanionLevel)
{
    return nLevel == 0 && nCompanionLevel < def.wReq;
}

// The flag matters from level 1 on. Such a skill loses its plus, while at level 0 it can still be
// raised with a point.
bool Trained(const CPN_UI_SKILLDEF& def, int nLevel)
{
    return nLevel >= 1 && (def.wRes & cpn_sk_trained) != 0;
}

const KCpFacSkills& TableOf(const KCpEntry& entry)
{
    return s_CpFacSk[static_cast<size_t>(CpFactionRow(entry.Brief.byFaction))];
}

// Returns a pointer into the table, or null when the id is absent, which CpSlotAccepts takes as no
// restriction.
const CPN_UI_SKILLDEF* FindDef(const KCpFacSkills& table, int nId)
{
    for (int i = 0; i < table.nCount; ++i) {
        if (table.Def[static_cast<size_t>(i)].wId == nId)
            return &table.Def[static_cast<size_t>(i)];
    }
    return nullptr;
}

int SlotAt(int y)
{
    for (int k = 0; k < kSlots; ++k) {
        // Each slot is 18 pixels high, so y 126 and 127 between the first two belong to neither.
        if (y >= s_SkRowY[static_cast<size_t>(k)] && y <= s_SkRowY[static_cast<size_t>(k)] + 17)
            return k;
    }
    return -1;
}

/// The visible row under y, or -1.
int RowAt(int y)
{
    for (int i = 0; i < kRows; ++i) {
        // Neighbouring rows share one pixel, and the upper one wins: y 147 is row 0.
        if (y >= 108 + kRowH * i && y <= 147 + kRowH * i)
            return i;
    }
    return -1;
}

} // namespace

bool CpSlotAccepts(int nSlot, const CPN_UI_SKILLDEF* pDef)
{
    if (!pDef || (pDef->wRes & cpn_sk_slot_rules) == 0)
        return true;
    const unsigned f = pDef->wRes;
    // This bit bars the skill from all slots, whatever other bits are set.
    if ((f & 0x10) != 0)
        return false;
    // The cases follow the groups of rows in s_SkRowY. With 0x04 as the only bit set, slots 2 to 4
    // and 10 to 13 accept the skill; with 0x01 alone, only 8 and 9 do.
    switch (nSlot) {
    case 0:
    case 1:
    case 5:
    case 6:
    case 7: return (f & 0x22) != 0 && (f & 1) == 0;
    case 2:
    case 3:
    case 4: return (f & 0x0C) != 0 && (f & 1) == 0;
    case 8:
    case 9: return (f & 1) != 0;
    case 10:
    case 11:
    case 12: return (f & 0x21) == 0;
    case 13: return (f & 0x0C) != 0 && (f & 3) == 0;
    default: return false;
    }
}

void KUiCompanion::PaintSkill()
{
    const KCpEntry& entry = *CpSelected();
    if (!entry.bDetail) {
        CpText("Đang tải dữ liệu bạn đồng hành..."_tcvn, 481, 270, kGrey, 1);
        return;
    }
    const TCpnRecord& rec = entry.Det.Rec;
    CpText(fmt::format(fmt::runtime("Điểm còn: {}"_tcvn), +rec.wSkillPoint), 454, 89, 0xFF78DC6E, 2);
    const KCpFacSkills& table = TableOf(entry);
    if (table.bHave) {
        ScrollSkills(0);
        for (int i = 0; i < kRows && m_nSkTop + i < table.nCount; ++i)
            PaintSkillRow(entry, table.Def[static_cast<size_t>(m_nSkTop + i)], m_nSkTop + i, 130 + kRowH * i);
        if (table.nCount > kRows) {
            CpFill(456, 108, 3, 349, 0x060606);
            if (table.nCount <= 3141) {
                // The thumb is 349 * 9 / count high. For 18 skills that is 174, and at the last
                // position it starts at 108 + 175 = 283 and ends exactly with the track at 457.
                // More than 3141 skills would give it no height, hence the check above.
                const int t = 3141 / table.nCount;
                CpFill(456, 108 + m_nSkTop * (349 - t) / (table.nCount - kRows), 3, t, kGilt);
            }
            CpText(fmt::format("{}/{}", std::min(m_nSkTop + kRows, table.nCount), table.nCount), 337, 89, kGrey, 1);
        }
    } else {
        CpText("Đang tải..."_tcvn, 349, 258, kGrey, 1);
    }
    for (int k = 0; k < kSlots; ++k) {
        const int y = s_SkRowY[static_cast<size_t>(k)] + 3;
        if (const int nId = rec.wSlot[k]; nId != 0)
            CpText(CpSkInfo(nId).szName, 574, y, kGold, 0, 128);
        else
            CpText("Không thiết lập"_tcvn, 574, y, 0xFFDC281E);
    }
    // Drawn on the row of slot 7, the only one where OnClickSkill accepts a tap in this column.
    CpText(std::to_string(+rec.byDoiChieu), 550, s_SkRowY[7] + 3, 0xFFEB5A50, 1);
}

void KUiCompanion::PaintSkillRow(const KCpEntry& entry, const CPN_UI_SKILLDEF& def, int nIndex, int b)
{
    const bool bSel = nIndex == m_nSelSkill;
    if (bSel) {
        CpFill(239, b - 22, 220, 40, 0x12967428);
        CpFrame(239, b - 22, 220, 40, kGilt);
    }
    CpFill(242, b - 20, 37, 37, 0x706C5C);
    CpFill(243, b - 19, 35, 35, 0x0E0F0D);
    const KCpSkInfo& info = CpSkInfo(def.wId);
    if (!info.szIcon.empty())
        CpImage(info.szIcon, 0, 242, b - 20);
    const int nLevel = CpSkillLevel(entry.Det.Rec, def.wId);
    // A locked row shows the level it needs and returns, so it gets neither a level nor a plus.
    if (Locked(def, nLevel, entry.Det.Rec.wLevel)) {
        CpFill(242, b - 20, 37, 37, 0x0C000000);
        CpText(info.szName, 286, b - 17, 0xFF6E6C64, 0, 146);
        CpText(fmt::format(fmt::runtime("Cần cấp {}"_tcvn), def.wReq), 286, b, 0xFFEB5A50);
        return;
    }
    const int nMax = MaxLevel(def);
    const bool bTrained = Trained(def, nLevel);
    CpText(info.szName, 286, b - 17, bSel ? kGold : kPale, 0, 146);
    // Reaching the maximum takes precedence over being trained, so a trained skill at its maximum
    // is gold.
    const uint32_t uColor = nLevel >= nMax ? kGold : bTrained ? 0xFFAA966E : 0xFFC8C4B6;
    CpText(fmt::format(fmt::runtime(bTrained ? "Cấp {} / {} - luyện"_tcvn : "Cấp {} / {}"_tcvn), nLevel, nMax), 286, b,
           uColor);
    if (!bTrained && nLevel < nMax)
        CpImage(R"(\spr\Ui3\tongtax\AddBtn.spr)", 0, 436, b - 9);
}

int KUiCompanion::OnClickSkill(int x, int y)
{
    const KCpEntry& entry = *CpSelected();
    if (!entry.bDetail)
        return 0;
    const KCpFacSkills& table = TableOf(entry);
    if (table.bHave && x >= 239 && x <= 458) {
        const int nRow = y >= 108 && y <= 459 ? RowAt(y) : -1;
        if (nRow < 0 || m_nSkTop + nRow >= table.nCount)
            return 0;
        const int nIndex = m_nSkTop + nRow;
        // The row becomes selected even when the tap is on its plus.
        m_nSelSkill = nIndex;
        const CPN_UI_SKILLDEF& def = table.Def[static_cast<size_t>(nIndex)];
        if (x >= 432 && x <= 454 && y >= 117 + kRowH * nRow && y <= 139 + kRowH * nRow) {
            const int nLevel = CpSkillLevel(entry.Det.Rec, def.wId);
            // Repeats the conditions for drawing the plus. When they fail the tap still counts as
            // handled but sends nothing.
            if (!Locked(def, nLevel, entry.Det.Rec.wLevel) && nLevel < MaxLevel(def) && !Trained(def, nLevel))
                CpSend(CpRequest(cpn_ui_act_skillup, 0, def.wId));
        } else {
            ShowSkillDesc(x, y);
        }
        return 1;
    }
    const int nSlot = SlotAt(y);
    if (x >= 540 && x <= 560) {
        if (nSlot != 7)
            return 0;
        const int v = entry.Det.Rec.byDoiChieu;
        // Steps 1 to 5 and back to 1; any value outside that range, such as 0, goes to 2. The
        // record is not changed here.
        CpSendValue(cpn_field_doichieu, v >= 1 && v <= 4 ? v + 1 : v == 5 ? 1 : 2);
        return 1;
    }
    if (x >= 568 && x <= 721 && nSlot >= 0) {
        PopupSkillMenu(nSlot, 568, s_SkRowY[static_cast<size_t>(nSlot)] + 18);
        return 1;
    }
    return 0;
}

void KUiCompanion::ShowSkillDesc(int x, int y)
{
    const KCpEntry* pSel = CpSelected();
    // The limit of 428 keeps the description away from the plus column, which starts at 432.
    if (!ReadyWithSelection() || !pSel->bDetail || !g_pCoreShell || x < 239 || x > 428)
        return;
    const KCpFacSkills& table = TableOf(*pSel);
    const int nRow = RowAt(y);
    if (nRow < 0 || m_nSkTop + nRow >= table.nCount)
        return;
    const int nId = table.Def[static_cast<size_t>(m_nSkTop + nRow)].wId;
    if (nId == 0)
        return;
    int nExp = 0;
    for (const TCpnSkillExp& exp : pSel->Det.Rec.SkillExp) {
        if (exp.wId == nId)
            nExp = exp.nExp;
    }
    // The text is a shared static that the shell fills through pszOut, so the previous description
    // is removed first.
    s_szCpDesc.clear();
    KCpnSkillDescReq request{
        .nSkillId = nId, .nLevel = CpSkillLevel(pSel->Det.Rec, nId), .nExp = nExp, .pszOut = &s_szCpDesc};
    if (g_pCoreShell->GetGameData(GDI_CPN_SKILL_DESC, ParamOf(request), 0) <= 0)
        return;
    if (s_szCpDesc.size() > kDescLimit)
        s_szCpDesc.resize(kDescLimit);
    // The hover text is placed with y going up, so the window's y is flipped.
    SetMouseHoverObjectDesc(this, nId, s_szCpDesc, 462, GetSize().cy - y, false);
}

void KUiCompanion::PopupSkillMenu(int nSlot, int x, int y)
{
    const KCpEntry* pSel = CpSelected();
    if (!pSel || !pSel->bDetail)
        return;
    const KCpFacSkills& table = TableOf(*pSel);
    // The first entry has value 0 and clears the slot, so the menu is never empty.
    std::vector<std::pair<int, std::string>> items{{0, "Không thiết lập"_tcvn}};
    for (const TCpnSkill& skill : pSel->Det.Rec.Skill) {
        // The limit includes the clearing entry, leaving room for 32 skills, and agrees with the
        // highest row MenuChoiceValid accepts.
        if (static_cast<int>(items.size()) >= kMaxMenuItems)
            break;
        // A learned skill missing from the faction table, or one whose table has not loaded, is
        // still offered, because FindDef then gives null.
        if (skill.wId == 0 || skill.byLevel == 0 || !CpSlotAccepts(nSlot, FindDef(table, skill.wId)))
            continue;
        // The name is copied, since a later lookup may overwrite the cache entry it came from.
        items.emplace_back(skill.wId, CpSkInfo(skill.wId).szName);
    }
    KPopupMenuData menu = KPopupMenu::InitMenuData(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        menu.Items[i].szData = items[i].second;
        m_nMenuMap[i] = items[i].first;
    }
    m_nMenuSlot = nSlot;
    m_nMenuCount = static_cast<int>(items.size());
    PopupAt(menu, 1, x, y);
}

// The companion window's character tab: picture, portrait, name, equipment slots, bars, attributes, statistics, stars,
// experience share and star-up progress, and the portrait picker over it.
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/QueryIds.h"
#include "ui/companion/KUiCompanion.h"
#include "widgets/list/KPopupMenu.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Paints the character tab from the selected entry and turns taps on it into requests. Painting
// has two stages: the brief supplies the picture, name, slots and stars, while bars and statistics
// wait until the entry's detail has arrived. Click handling repeats the painted coordinates as
// literals, so moving a control means changing both places. The portrait picker is a mode held in
// m_bAvatarPick; while it is set, item boxes are left out and OnClick sends taps to the picker.
// Equipment choices leave through the shared popup menu and come back in OnMenuSelected.
constexpr uint32_t kGold = 0xFFFADE50;
constexpr uint32_t kPale = 0xFFEBE8DC;
constexpr uint32_t kGrey = 0xFF96948A;
constexpr uint32_t kGreen = 0xFF78DC6E;
constexpr uint32_t kGilt = 0xD6B260;
constexpr uint32_t kHighlight = 0x18FFFFFF;
constexpr uint32_t kTrack = 0x3C9687;
constexpr int kFrameMs = 140;
constexpr int kPortraits = 20;
constexpr int kMaxCandidates = 24;
constexpr int kMaxMenuItems = 33;

// Portrait numbers from 20 up fall back to 0, so the two-digit sprite names stay within 00 to 19.
int PortraitOf(int n)
{
    return n < kPortraits ? n : 0;
}

/// A bar with its 4-pixel highlight, when it has any width.
void Bar(int x, int y, int w, int h, uint32_t uColor)
{
    if (w <= 0)
        return;
    CpFill(x, y, w, h, uColor);
    CpFill(x, y, w, 4, kHighlight);
}

} // namespace

// Negative values print as 0. A dot goes before a digit when the count of digits still to come is
// a multiple of three: 1234567 gets one at index 1 (six left) and one at index 4 (three left),
// giving 1.234.567.
std::string CpGroupDigits(int64_t nValue)
{
    const std::string digits = std::to_string(std::max<int64_t>(nValue, 0));
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.push_back('.');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// Turns an x on the slider into a share from 0 to 100 in steps of 5. Adding 2 before dropping the
// remainder rounds to the nearest step: x 606 gives 50 and stays 50, x 612 gives 53 and becomes
// 55. Positions past either end clamp first, so x 488 gives 0 and x 723 gives 100.
int CpShareAt(int x)
{
    int v = std::clamp((x * 100 - 49894) / 212, 0, 100);
    return v + 2 - (v + 2) % 5;
}

// The selection is dereferenced unchecked here; PaintBody returns early when there is none, and
// any other caller must do the same.
void KUiCompanion::PaintChar()
{
    const KCpEntry& entry = *CpSelected();
    const CPN_UI_BRIEF& brief = entry.Brief;
    const KCpFaction& faction = CpFaction(brief.byFaction);
    const bool bDead = brief.byState == cpn_state_dead;
    const uint32_t uNow = IR_GetCurrentTime();

    const std::string body = fmt::format(R"(\spr\Ui3\Companion\role_s_{}_{}.spr)", CpHeWord(faction.nElement),
                                         brief.bySex == 0 ? "nam" : "nu");
    const KCpImgInfo& info = CpImgInfo(body);
    // A dead companion is frozen on frame 0. Otherwise the clock picks the frame: at 1000 ms with
    // 5 frames, 1000 / 140 is 7, and 7 % 5 shows frame 2. The picture is centred on x 357 and
    // within a 282-pixel height starting at y 124.
    CpImage(body, bDead ? 0 : static_cast<int>(uNow / kFrameMs % static_cast<uint32_t>(info.nN)), 357 - info.nW / 2,
            (282 - info.nH) / 2 + 124);
    if (bDead) {
        const int64_t nLeft = CpReviveLeftMs(entry, uNow);
        const int64_t nTotal = CpReviveTotalMs(entry);
        CpFill(285, 85, 144, 331, 0x0C000000);
        CpText("Trọng thương"_tcvn, 357, 248, 0xFFEB5A50, 1);
        CpFill(295, 266, 124, 12, 0x5A584C);
        CpFill(296, 267, 122, 10, 0x060606);
        // The bar shows time already waited, so it fills as the revival nears. The lower bound of
        // 0 covers a remaining time larger than the total.
        const int nW = CpBarWidth(std::max<int64_t>(0, nTotal - nLeft), nTotal, 122);
        if (nW > 0) {
            CpFill(296, 267, nW, 10, 0xC85A28);
            CpFill(296, 267, nW, 3, kHighlight);
        }
        // Both parts round up to whole seconds from the same sum, so the seconds never show 60:
        // 59001 ms gives 1 minute and 60 - 60 = 0 seconds, shown as 1:00, and 1 ms still shows
        // 0:01.
        const int64_t nMinutes = (nLeft + 999) / 60000;
        const int64_t nSeconds = (nLeft + 999) / 1000 - nMinutes * 60;
        CpText(fmt::format(fmt::runtime("Hồi sinh sau {}:{:02}"_tcvn), nMinutes, nSeconds), 357, 282, kGold, 1);
        CpText("Bấm Hồi sinh để hồi ngay"_tcvn, 357, 298, kGrey, 1);
    }

    CpImage(fmt::format(R"(\spr\Ui3\Companion\avs{:02}.spr)", PortraitOf(brief.byAvatar)), 0, 236, 82);
    CpFrame(235, 81, 44, 44, kGilt);
    CpFill(236, 112, 42, 12, 0x0C000000);
    CpText("Đổi"_tcvn, 257, 112, kGold, 1);

    CpText(FieldText(brief.szName), 381, 88, kGold, 1);
    CpText(fmt::format(fmt::runtime("Cấp {} - {} - {} - Hệ {}"_tcvn), brief.wLevel, faction.name,
                       brief.bySex == 0 ? "Nam"_tcvn : "Nữ"_tcvn, CpSeriesName(faction.nElement)),
           381, 105, kPale, 1);

    // The equipment arrays hold one companion's items, marked by s_dwCpEqUid. Without this match
    // the slots would show another companion's gear after a change of selection.
    const bool bOwnEquip = s_dwCpEqUid != 0 && s_dwCpEqUid == brief.dwUid;
    for (int nPart = 0; nPart < kCpParts; ++nPart) {
        const KCpPoint slot = CpSlotPos(nPart);
        CpFill(slot.x + 2, slot.y + 2, 37, 37, 0x0E0F0D);
        CpFrame(slot.x + 1, slot.y + 1, 39, 39, kGilt);
        // Slots that are empty, or whose items belong to another companion, show their label.
        // Filled ones draw their item box, except while the portrait picker is open.
        if (!bOwnEquip || s_nCpEqItem[static_cast<size_t>(nPart)] == 0)
            CpText(CpPartLabel(nPart), slot.x + 21, slot.y + 15, kGrey, 1);
        else if (!m_bAvatarPick)
            s_pCv->Order(&m_EqBox[static_cast<size_t>(nPart)]);
    }

    // Star i is lit when byStar is above i, so 3 lights the first three of five; the bonus text
    // counts 5% a star, here +15%.
    for (int i = 0; i < 5; ++i)
        CpImage(R"(\spr\Ui3\Companion\star2.spr)", brief.byStar > i ? 1 : 0, 643 + 15 * i, 425);
    if (brief.byStar >= 1)
        CpText(fmt::format("+{}%", 5 * brief.byStar), 562, 427, kGreen);

    // Everything below reads entry.Det, which has no content to show until bDetail is set.
    if (!entry.bDetail) {
        CpText("Đang tải dữ liệu bạn đồng hành..."_tcvn, 606, 228, kGrey, 1);
        return;
    }
    PaintCharBars(entry);
    PaintCharStats(entry);
}

void KUiCompanion::PaintCharBars(const KCpEntry& entry)
{
    const CPN_UI_DETAIL& det = entry.Det;
    const TCpnRecord& rec = det.Rec;
    // The unary plus yields a promoted int, so all three arguments of clamp have the same type.
    const int nPerMille = std::clamp(+det.nExpPerMille, 0, 1000);
    struct BarRow {
        int64_t value;
        int64_t max;
        uint32_t uColor;
    };
    const std::array<BarRow, 4> rows{{{rec.nLife, det.nLifeMax, 0xBE2824},
                                      {rec.nMana, det.nManaMax, 0x285AC8},
                                      {nPerMille, 1000, 0xC8A01E},
                                      {rec.nDayExp, det.nDayCap, 0x28A078}}};
    for (int i = 0; i < 4; ++i) {
        const BarRow& row = rows[static_cast<size_t>(i)];
        // Rows fall at 109, 127, 145 and 163, the same heights as the literal text positions
        // below.
        const int y = 109 + 18 * i;
        // A row with no positive maximum gets no bar, though its figures are still written.
        if (row.max > 0)
            Bar(567, y, CpBarWidth(row.value, row.max, 150), 13, row.uColor);
    }
    CpText(fmt::format("{} / {}", +rec.nLife, +det.nLifeMax), 642, 109, kPale, 1);
    CpText(fmt::format("{} / {}", +rec.nMana, +det.nManaMax), 642, 127, kPale, 1);
    // Per mille is split into whole and tenth: 457 prints as 45.7%.
    CpText(fmt::format("{}.{}%", nPerMille / 10, nPerMille % 10), 642, 145, kPale, 1);
    // A cap below 1 does not count as reached, so 0 / 0 stays pale instead of turning gold.
    const bool bCapped = det.nDayCap >= 1 && rec.nDayExp >= det.nDayCap;
    CpText(fmt::format("{} / {}", CpGroupDigits(+rec.nDayExp), CpGroupDigits(+det.nDayCap)), 642, 163,
           bCapped ? kGold : kPale, 1);
}

void KUiCompanion::PaintCharStats(const KCpEntry& entry)
{
    const CPN_UI_DETAIL& det = entry.Det;
    const TCpnRecord& rec = det.Rec;
    CpText(fmt::format(fmt::runtime("Tiềm năng: {}"_tcvn), +rec.wPotential), 718, 191, kGreen, 2);
    static constexpr std::array<int, 4> kAttrY{213, 232, 251, 270};
    for (size_t i = 0; i < 4; ++i) {
        // The large figure already includes the addition, which is repeated in green beside it: 40
        // with 5 added reads 45 and +5. The sum is made in 64 bits.
        CpText(std::to_string(int64_t{rec.wAttr[i]} + det.nAttrAdd[i]), 606, kAttrY[i], kGold, 2);
        if (det.nAttrAdd[i] != 0)
            CpText(fmt::format("+{}", +det.nAttrAdd[i]), 612, kAttrY[i], kGreen);
    }
    CpText(fmt::format("{}-{}", +det.nStat[0], +det.nStat[1]), 604, 295, kPale, 2);
    CpText(std::to_string(+det.nStat[2]), 722, 295, kPale, 2);
    CpText(std::to_string(+det.nStat[3]), 604, 310, kPale, 2);
    CpText(fmt::format("{}%", +det.nStat[4]), 722, 310, kPale, 2);
    static constexpr std::array<KCpPoint, 4> kRes{{{604, 325}, {722, 325}, {604, 340}, {722, 340}}};
    for (size_t i = 0; i < 4; ++i)
        CpText(fmt::format("{}%", +det.nRes[i]), kRes[i].x, kRes[i].y, kPale, 2);
    // On the line above the potential, which would otherwise hold both.
    if (entry.Brief.byState != cpn_state_summon)
        CpText("(nghỉ: chưa tính đồ)"_tcvn, 718, 177, 0xFFAA966E, 2);

    CpText(fmt::format(fmt::runtime("Chủ nhận {}%"_tcvn), +rec.byExpShare), 718, 373, kGold, 2);
    // Integer scaling by about 2.12 pixels per percent, the counterpart of CpShareAt: a share of
    // 50 gives 106, which puts the knob at x 600. From 100 up the position is pinned to 212.
    const int p = rec.byExpShare >= 100 ? 212 : rec.byExpShare * 277879 / 131072;
    if (p > 1)
        CpFill(501, 397, p - 1, 5, kTrack);
    CpImage(R"(\spr\Ui3\Companion\knob.spr)", 0, p + 494, 390);

    // The second test also protects the division by nStarNeed in the other branch.
    if (entry.Brief.byStar >= 5 || det.nStarNeed < 1) {
        Bar(539, 449, 96, 13, 0xE0A020);
        CpText("Tối đa"_tcvn, 587, 449, kPale, 1);
    } else {
        // Only the bar is limited to the range 0 to nStarNeed; the text prints the raw figure.
        // With 150 of 100 the bar is 96 pixels wide and the text reads 150 / 100 in gold.
        const int64_t nHave = std::min<int64_t>(std::max(+rec.nStarExp, 0), +det.nStarNeed);
        Bar(539, 449, static_cast<int>(nHave * 96 / det.nStarNeed), 13, 0xE0A020);
        CpText(fmt::format("{} / {}", +rec.nStarExp, +det.nStarNeed), 587, 449,
               rec.nStarExp >= det.nStarNeed ? kGold : kPale, 1);
    }
}

// Returns 1 when the tap was used and 0 otherwise. The portrait and slots come first because they
// work without the detail; the plus buttons and the slider need it.
int KUiCompanion::OnClickChar(int x, int y)
{
    KCpEntry& entry = *CpSelected();
    if (x >= 236 && x <= 277 && y >= 82 && y <= 123) {
        m_bAvatarPick = true;
        RefreshEquip();
        return 1;
    }
    // Only empty slots of the matching companion open the menu, placed just under the slot. A tap
    // on a filled slot falls through to the checks below.
    if (s_dwCpEqUid != 0 && s_dwCpEqUid == entry.Brief.dwUid) {
        for (int nPart = 0; nPart < kCpParts; ++nPart) {
            const KCpPoint slot = CpSlotPos(nPart);
            if (s_nCpEqItem[static_cast<size_t>(nPart)] == 0 && x >= slot.x + 1 && x <= slot.x + 39 &&
                y >= slot.y + 1 && y <= slot.y + 39) {
                PopupEquipMenu(nPart, slot.x + 1, slot.y + 40);
                return 1;
            }
        }
    }
    if (!entry.bDetail)
        return 0;
    if (x >= 700 && x <= 714) {
        static constexpr std::array<int, 4> kPlusY{212, 231, 250, 269};
        for (size_t i = 0; i < 4; ++i) {
            if (y >= kPlusY[i] && y <= kPlusY[i] + 14) {
                CpSend(CpRequest(cpn_ui_act_addpoint, static_cast<uint8_t>(i)));
                return 1;
            }
        }
    }
    // The zone reaches beyond the track on both sides so that 0 and 100 are easy to hit; CpShareAt
    // clamps the excess.
    if (x >= 488 && x <= 723 && y >= 382 && y <= 411) {
        const int v = CpShareAt(x);
        if (v != entry.Det.Rec.byExpShare) {
            CpSendValue(cpn_field_expshare, v);
            // The local record changes at once, so the knob follows the finger, and a drag that
            // repeats OnClick at the same share sends nothing more.
            entry.Det.Rec.byExpShare = static_cast<uint8_t>(v);
        }
        return 1;
    }
    return 0;
}

void KUiCompanion::PopupEquipMenu(int nPart, int x, int y)
{
    if (!ReadyWithSelection() || !g_pCoreShell)
        return;
    std::array<KCpnEquipCand, kMaxCandidates> candidates{};
    // The last argument packs the part into the upper 16 bits and the buffer's capacity into the
    // lower: part 2 gives 2 * 65536 + 24 = 131096. The capacity must match the array above.
    const int nFound = static_cast<int>(
        g_pCoreShell->GetGameData(GDI_CPN_EQUIP_ITEMS, ParamOf(candidates.data()), nPart * 65536 + kMaxCandidates));
    // A negative result becomes 0 and ends in the notice, and a result above 24 cannot run past
    // the array.
    const int nCount = std::clamp(nFound, 0, kMaxCandidates);
    if (nCount == 0) {
        Notice("Hành trang không có trang bị phù hợp."_tcvn);
        return;
    }
    KPopupMenuData menu = KPopupMenu::InitMenuData(std::min(nCount, kMaxMenuItems));
    for (int i = 0; i < nCount; ++i) {
        const KCpnEquipCand& candidate = candidates[static_cast<size_t>(i)];
        menu.Items[static_cast<size_t>(i)].szData = std::string(FieldText(candidate.szName).substr(0, 127));
        // The menu reports only a row number, so this map keeps the item index for each row.
        // OnMenuSelected reads it back under kind 3, together with m_nMenuSlot and m_nMenuCount.
        m_nMenuMap[static_cast<size_t>(i)] = candidate.nItemIdx;
    }
    m_nMenuSlot = nPart;
    m_nMenuCount = nCount;
    PopupAt(menu, 3, x, y);
}

void KUiCompanion::PaintAvatarPicker()
{
    const int nCurrent = PortraitOf(CpSelected()->Brief.byAvatar);
    CpFill(232, 80, 498, 392, 0x0E000000);
    CpFill(315, 117, 332, 302, 0xB89A50);
    CpFill(316, 118, 330, 300, 0x141A1E);
    CpFill(316, 118, 330, 24, 0x24302C);
    CpText("Chọn chân dung"_tcvn, 481, 123, 0xFFFFE6A0, 1);
    // Twenty portraits in rows of five, 60 pixels apart: number 7 is column 2, row 1, at 456, 214.
    // OnClickAvatarPicker repeats this grid.
    for (int i = 0; i < kPortraits; ++i) {
        const int x = 336 + 60 * (i % 5);
        const int y = 154 + 60 * (i / 5);
        CpImage(fmt::format(R"(\spr\Ui3\Companion\av{:02}.spr)", i), 0, x, y);
        CpFrame(x - 1, y - 1, 52, 52, i == nCurrent ? kGilt : 0x706C5C);
        if (i == nCurrent)
            CpFrame(x - 2, y - 2, 54, 54, kGilt);
    }
    CpText("Bấm vào ảnh để chọn, bấm ra ngoài để đóng."_tcvn, 481, 396, kGrey, 1);
}

int KUiCompanion::OnClickAvatarPicker(int x, int y)
{
    // These bounds are the panel's inner area. A tap outside is used up by closing the picker, so
    // it does not also act on what lies beneath.
    if (x < 316 || x > 645 || y < 118 || y > 417) {
        CloseAvatarPicker();
        return 1;
    }
    for (int i = 0; i < kPortraits; ++i) {
        const int nLeft = 336 + 60 * (i % 5);
        const int nTop = 154 + 60 * (i / 5);
        if (x >= nLeft && x <= nLeft + 49 && y >= nTop && y <= nTop + 49) {
            // Choosing the portrait already shown sends nothing. The comparison uses the displayed
            // number, so a stored value of 25 counts as 0.
            if (const KCpEntry* pSel = CpSelected(); pSel && i != PortraitOf(pSel->Brief.byAvatar))
                CpSend(CpRequest(cpn_ui_act_avatar, 0, i));
            CloseAvatarPicker();
            return 1;
        }
    }
    // A tap inside the panel but between portraits is swallowed and leaves the picker open.
    return 1;
}

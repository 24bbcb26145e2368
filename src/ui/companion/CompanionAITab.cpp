// The companion window's behaviour tab: mode, switches, target priority, heal threshold, follow distance or held
// place, combat or counter-attack range, and the potion it drinks by itself.
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/QueryIds.h"
#include "ui/companion/KUiCompanion.h"
#include "widgets/list/KPopupMenu.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr uint32_t kGold = 0xFFFADE50;
constexpr uint32_t kPale = 0xFFEBE8DC;
constexpr uint32_t kGrey = 0xFF96948A;
constexpr uint32_t kSoft = 0xFFC8C4B6;
constexpr uint32_t kTan = 0xFFAA966E;
constexpr uint32_t kTrack = 0x3C9687;
constexpr uint32_t kShade = 0x0A000000;
constexpr std::string_view kRadio = R"(\spr\Ui3\Companion\radio.spr)";
constexpr std::string_view kCheck = R"(\spr\Ui3\Companion\chk.spr)";
constexpr std::string_view kKnob = R"(\spr\Ui3\Companion\knob.spr)";
constexpr int kMaxPotions = 16;

// A mode byte above cp_mode_stand reads as follow, so the result can index the four rows of mode
// text in PaintAI.
int ModeOf(const TCpnRecord& rec)
{
    return rec.byMode <= cp_mode_stand ? int{rec.byMode} : int{cp_mode_follow};
}

int Bit(const TCpnRecord& rec, int nBit)
{
    return (rec.wFlags >> nBit) & 1;
}

// Sends the opposite of the stored bit, with the bit number above the low byte: bit 3 clear gives
// 3 * 256 + 1 = 769, bit 3 set gives 768. The record is not touched, so the box keeps its look
// until the record itself changes.
void SendFlag(const TCpnRecord& rec, int nBit)
{
    CpSendValue(cpn_field_flag, nBit * 256 + (Bit(rec, nBit) == 0 ? 1 : 0));
}

/// A distance slider, its label and its ends, at the row of the given top.
void DistanceSlider(std::string_view label, int nValue, int y)
{
    const int p = CpDistanceKnob(nValue);
    CpText(label, 494, y, kPale);
    CpText(std::to_string(nValue), 716, y, kGold, 2);
    CpFill(496, y + 24, 216, 7, 0x5A584C);
    CpFill(497, y + 25, 214, 5, 0x060606);
    // The fill is p - 1 pixels wide, so a p of 0 or 1 leaves nothing to draw.
    if (p > 1)
        CpFill(497, y + 25, p - 1, 5, kTrack);
    CpImage(kKnob, 0, p + 490, y + 18);
    CpText("Gần"_tcvn, 496, y + 39, kGrey);
    CpText("Xa", 711, y + 39, kGrey, 2);
}

// Without the core the list is empty. The clamp keeps the returned count usable as an array bound:
// -1 becomes 0 and 20 becomes 16.
int ListPotions(std::array<KCpnPotionInfo, kMaxPotions>& pots)
{
    if (!g_pCoreShell)
        return 0;
    const auto n = static_cast<int>(g_pCoreShell->GetGameData(GDI_CPN_POTIONS, ParamOf(pots.data()), kMaxPotions));
    return std::clamp(n, 0, kMaxPotions);
}

} // namespace

// Maps a window x to a percentage in steps of 5; adding 2 before dropping the remainder rounds to
// the nearest step. x = 356 gives 10707 / 215 = 49, then 51 - 1 = 50. Clicks beside the track
// clamp to 0 or 100.
int CpHealAt(int x)
{
    const int v = std::clamp((100 * x - 24893) / 215, 0, 100);
    return v + 2 - (v + 2) % 5;
}

// Maps a window x to a distance of 1..1024. x = 604 gives 110591 / 215 = 514, plus 1 is 515; an x
// up to 496 gives 1, and one from 711 on gives 1024.
int CpDistanceAt(int x)
{
    return std::clamp((1023 * x - 507301) / 215, 0, 1023) + 1;
}

// The reverse of CpDistanceAt, in pixels along the track: 515 gives 514 * 215 / 1023 = 108, so
// DistanceSlider puts the knob at 598, six pixels left of the click at 604. The cap holds a stored
// value above 1024 at the track's end.
int CpDistanceKnob(int v)
{
    return std::min((v - 1) * 215 / 1023, 215);
}

// The caller must make sure a companion is selected, as the pointer from CpSelected is used
// directly. The coordinates drawn here are paired with the hit areas in OnClickAI, so a control
// has to be moved in both.
void KUiCompanion::PaintAI()
{
    const KCpEntry& entry = *CpSelected();
    if (!entry.bDetail) {
        CpText("Đang tải dữ liệu bạn đồng hành..."_tcvn, 481, 270, kGrey, 1);
        return;
    }
    const TCpnRecord& rec = entry.Det.Rec;
    const int m = ModeOf(rec);
    // The rows follow the mode values: m picks the row, and OnClickAI sends a radio's index as the
    // mode.
    static const std::array<std::pair<std::string_view, std::string_view>, 4> kModes{{
        {"Theo sau: chỉ bám theo chủ nhân, KHÔNG chủ động đánh quái."_tcvn,
         "Vẫn buff, hồi máu, tự vệ; phản đòn nếu bật."_tcvn},
        {"Hỗ trợ: đánh cùng mục tiêu với chủ nhân hoặc kẻ đánh chủ nhân."_tcvn,
         "Không tự lao vào quái khác; quá phạm vi thì quay về."_tcvn},
        {"Tự do: tự tìm quái trong phạm vi chiến đấu quanh chủ nhân để đánh."_tcvn,
         "Mạnh nhất khi train bãi, nhưng có thể kéo thêm quái."_tcvn},
        {"Đứng yên: giữ nguyên vị trí hiện tại, không theo chủ nhân."_tcvn,
         "Chỉ buff/hồi máu tại chỗ; phản đòn kẻ đánh mình nếu bật."_tcvn},
    }};
    for (int i = 0; i < 4; ++i)
        CpImage(kRadio, i == m ? 1 : 0, 250 + 120 * i, 107);
    CpText(kModes[static_cast<size_t>(m)].first, 250, 122, kSoft);
    CpText(kModes[static_cast<size_t>(m)].second, 250, 135, kSoft);

    for (int i = 0; i < 3; ++i)
        CpImage(kCheck, Bit(rec, i), 246, 185 + 23 * i);
    static constexpr std::array<KCpPoint, 4> kPrio{{{250, 278}, {368, 278}, {250, 297}, {368, 297}}};
    for (size_t i = 0; i < 4; ++i)
        CpImage(kRadio, rec.byPrio == i ? 1 : 0, kPrio[i].x, kPrio[i].y);

    // Drawn after the boxes and radios so that it covers those without effect in this mode: the
    // first switch in free mode, the first two switches and the priorities in follow and stand.
    // OnClickAI ignores the same controls.
    if (m == cp_mode_free) {
        CpFill(239, 183, 236, 23, kShade);
        CpText("Tự do: đánh mọi quái trong phạm vi"_tcvn, 358, 189, kTan, 1);
    } else if (m != cp_mode_assist) {
        CpFill(239, 183, 236, 46, kShade);
        CpText("Không đánh chủ động"_tcvn, 358, 200, kTan, 1);
        CpFill(239, 252, 236, 63, kShade);
        CpText("Không dùng ở chế độ này"_tcvn, 358, 274, kTan, 1);
    }

    // In stand mode this box is drawn empty whatever the stored bit, which stays in the record and
    // shows again in another mode.
    CpImage(kCheck, Bit(rec, 3) != 0 && m != cp_mode_stand ? 1 : 0, 494, 185);
    CpImage(kCheck, Bit(rec, 4), 494, 208);
    CpImage(kCheck, Bit(rec, 5), 494, 231);
    if (m == cp_mode_stand) {
        CpText("Đứng yên: chỉ buff ai đứng trong"_tcvn, 498, 262, kSoft);
        CpText("tầm chiêu, không chạy tới buff."_tcvn, 498, 278, kSoft);
    } else {
        CpText("Chiêu Hỗ trợ, Vòng sáng, Buff bùa"_tcvn, 498, 262, kGrey);
        CpText("chọn ở tab Kỹ năng."_tcvn, 498, 278, kGrey);
    }

    // The unary plus hands the formatter an int value instead of a reference to the record's byte.
    CpText(fmt::format("{}%", +rec.byHpHeal), 469, 351, kGold, 2);
    // 50 percent gives 10750 / 100 = 107 pixels; a byte above 100 stops at the full 215.
    const int p = std::min(rec.byHpHeal * 215 / 100, 215);
    if (p > 1)
        CpFill(251, 374, p - 1, 5, kTrack);
    CpImage(kKnob, 0, p + 244, 367);

    CpFill(242, 384, 229, 34, 0x141310);
    CpText("Giảm sát thương từ quái"_tcvn, 248, 387, kPale);
    CpText(fmt::format("{}%", +entry.Det.nStat[5]), 469, 387, 0xFF78DC6E, 2);
    CpText("50% + 10% mỗi sao, 5 sao = 100%"_tcvn, 248, 403, kGrey);

    PaintPotion(rec);
    PaintAISliders(entry);
}

// Ends in one of three displays: the chosen potion with its count, a notice that the chosen one
// has run out, or an invitation to choose. The list is asked for again on each call, so the count
// follows the bag.
void KUiCompanion::PaintPotion(const TCpnRecord& rec)
{
    std::array<KCpnPotionInfo, kMaxPotions> pots{};
    const int nPots = ListPotions(pots);
    // The top byte is 1 when a potion is set; the low 24 bits hold detail, particular and level, a
    // byte each. Detail 1, particular 2, level 3 is stored as 0x01010203 and compared as 0x010203.
    const bool bChosen = (rec.dwPotion >> 24) == 1;
    const KCpnPotionInfo* pFound = nullptr;
    for (int i = 0; bChosen && i < nPots && !pFound; ++i) {
        const KCpnPotionInfo& pot = pots[static_cast<size_t>(i)];
        const uint32_t uKey =
            static_cast<uint32_t>((pot.nDetail & 0xFF) << 16 | (pot.nParticular & 0xFF) << 8 | (pot.nLevel & 0xFF));
        if (uKey == (rec.dwPotion & 0xFFFFFF))
            pFound = &pot;
    }
    if (pFound) {
        std::string image;
        if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_CHAT_ITEM_IMAGE, ParamOf(image), pFound->nItemIdx) &&
            !image.empty())
            CpImage(image, 0, 248, 430);
        CpText(FieldText(pFound->szName), 282, 429, kPale);
        // The converted text is not checked against its argument at compile time, so its
        // placeholder must be kept matching by hand.
        CpText(fmt::format(fmt::runtime("Còn {} bình trong hành trang"_tcvn), pFound->nCount), 282, 443, kGrey);
        return;
    }
    CpImage(R"(\spr\item\medecine\baiguolu.spr)", 0, 248, 430);
    if (bChosen)
        CpText("Bình đã chọn đã hết"_tcvn, 282, 429, kGold);
    else
        CpText("Bấm vào đây để chọn bình thuốc"_tcvn, 282, 429, kPale);
    CpText("Tự uống khi máu thấp / hết mana"_tcvn, 282, 443, kGrey);
}

void KUiCompanion::PaintAISliders(const KCpEntry& entry)
{
    const TCpnRecord& rec = entry.Det.Rec;
    const int m = ModeOf(rec);
    if (m == cp_mode_stand) {
        CpText("Vị trí giữ"_tcvn, 494, 351, kPale);
        CpText(fmt::format("({}, {})", +entry.Det.dwHoldX, +entry.Det.dwHoldY), 716, 351, kGold, 2);
        CpImage(R"(\spr\Ui3\Companion\btn_datcho.spr)", 0, 494, 370);
    } else {
        DistanceSlider("Đi theo cách chủ nhân"_tcvn, rec.wFollow, 351);
    }
    // The lower slider edits one of two separate fields, and OnClickAI must choose by the same
    // test or a click would change the value that is not shown.
    if (m == cp_mode_assist || m == cp_mode_free)
        DistanceSlider("Phạm vi chiến đấu tối đa"_tcvn, rec.wCombat, 409);
    else
        DistanceSlider("Phạm vi phản đòn"_tcvn, rec.wGuard, 409);
}

// Returns 1 when the click landed on a control, even one that is disabled or already has that
// value, and 0 when nothing was hit.
int KUiCompanion::OnClickAI(int x, int y)
{
    KCpEntry& entry = *CpSelected();
    if (!entry.bDetail)
        return 0;
    TCpnRecord& rec = entry.Det.Rec;
    const int m = ModeOf(rec);
    if (y >= 104 && y <= 121) {
        for (int i = 0; i < 4; ++i) {
            if (x >= 250 + 120 * i && x <= 349 + 120 * i) {
                // Compares with the raw byte, not with m: an unknown mode is drawn as follow, yet
                // clicking follow still sends it.
                if (i != rec.byMode)
                    CpSendValue(cpn_field_mode, i);
                return 1;
            }
        }
    }
    if (x >= 246 && x <= 465) {
        const bool bNoAttack = m == cp_mode_follow || m == cp_mode_stand;
        if (y >= 185 && y <= 204) {
            if (!bNoAttack && m != cp_mode_free)
                SendFlag(rec, 0);
            return 1;
        }
        if (y >= 208 && y <= 227) {
            if (!bNoAttack)
                SendFlag(rec, 1);
            return 1;
        }
        if (y >= 231 && y <= 250) {
            SendFlag(rec, 2);
            return 1;
        }
    }
    struct Radio {
        int x0, x1, y0, y1;
    };
    static constexpr std::array<Radio, 4> kPrio{
        {{250, 361, 276, 291}, {368, 479, 276, 291}, {250, 361, 295, 310}, {368, 479, 295, 310}}};
    for (size_t i = 0; i < 4; ++i) {
        const Radio& r = kPrio[i];
        if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) {
            if (m != cp_mode_follow && m != cp_mode_stand && rec.byPrio != i)
                CpSendValue(cpn_field_prio, static_cast<int32_t>(i));
            return 1;
        }
    }
    const bool bRight = x >= 494 && x <= 713;
    if (!bRight && x >= 240 && x <= 474 && y >= 363 && y <= 386) {
        const int v = CpHealAt(x);
        // Sent only on a change, then written to the record at once so that the knob moves without
        // waiting and a repeated click on the same step sends nothing.
        if (v != rec.byHpHeal) {
            CpSendValue(cpn_field_hpheal, v);
            rec.byHpHeal = static_cast<uint8_t>(v);
        }
        return 1;
    }
    if (bRight) {
        for (int i = 0; i < 3; ++i) {
            if (y >= 185 + 23 * i && y <= 204 + 23 * i) {
                SendFlag(rec, 3 + i);
                return 1;
            }
        }
    }
    if (m == cp_mode_stand) {
        if (x >= 494 && x <= 643 && y >= 370 && y <= 393) {
            CpSend(CpRequest(cpn_ui_act_holdpos));
            return 1;
        }
    } else if (x >= 486 && x <= 724 && y >= 365 && y <= 388) {
        const int v = CpDistanceAt(x);
        if (v != rec.wFollow) {
            CpSendValue(cpn_field_follow, v);
            rec.wFollow = static_cast<uint16_t>(v);
        }
        return 1;
    }
    if (x >= 486 && x <= 724 && y >= 423 && y <= 446) {
        const int v = CpDistanceAt(x);
        const bool bCombat = m == cp_mode_assist || m == cp_mode_free;
        uint16_t& stored = bCombat ? rec.wCombat : rec.wGuard;
        if (v != stored) {
            CpSendValue(bCombat ? cpn_field_combat : cpn_field_guard, v);
            stored = static_cast<uint16_t>(v);
        }
        return 1;
    }
    if (x >= 246 && x <= 468 && y >= 426 && y <= 459) {
        PopupPotionMenu(248, 460);
        return 1;
    }
    return 0;
}

// Takes a snapshot of the potions in m_Pot and gives each menu row a value: 0 for no potion, i + 1
// for m_Pot[i], -1 for the line about an empty bag. The third potion thus has value 3 and sits in
// m_Pot[2].
void KUiCompanion::PopupPotionMenu(int x, int y)
{
    const KCpEntry* pSel = CpSelected();
    if (!pSel || !pSel->bDetail || !g_pCoreShell)
        return;
    m_nPotCount = ListPotions(m_Pot);
    std::vector<std::pair<int, std::string>> items{{0, "Không thiết lập"_tcvn}};
    for (int i = 0; i < m_nPotCount; ++i) {
        const KCpnPotionInfo& pot = m_Pot[static_cast<size_t>(i)];
        items.emplace_back(i + 1, fmt::format("{} ({})", FieldText(pot.szName), pot.nCount));
    }
    if (m_nPotCount == 0)
        items.emplace_back(-1, "Hành trang không có bình thuốc"_tcvn);
    KPopupMenuData menu = KPopupMenu::InitMenuData(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        menu.Items[i].szData = items[i].second;
        // Maps the row position to its value. With 16 potions there are 17 rows, so m_nMenuMap
        // needs room for one more than kMaxPotions.
        m_nMenuMap[i] = items[i].first;
    }
    m_nMenuCount = static_cast<int>(items.size());
    PopupAt(menu, 2, x, y);
}

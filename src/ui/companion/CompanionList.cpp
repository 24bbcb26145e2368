// The companion window's frame: its painting, the list column, notices, popup menus and its own touch handling.
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/time/ImageClock.h"
#include "graphics/font/AsfMeasure.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/companion/KUiCompanionCreate.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Runs the companion window around its tabs: it paints the list column, then the active tab, then
// the notice, and routes input the same way. Touches are converted to window coordinates and
// sorted into slider drags, scrolling or plain taps; drags and taps both end in OnClick, which
// offers the point to the picker, the list and the tab in that order. Painting also drives data
// loading, since AutoDetail runs with each paint of a ready window that has a selection. Popup
// menus share one slot, count and value map, read back in OnMenuSelected by menu kind.
constexpr uint32_t kGold = 0xFFFADE50;
constexpr uint32_t kPale = 0xFFEBE8DC;
constexpr uint32_t kGrey = 0xFF96948A;
constexpr uint32_t kGreen = 0xFF78DC6E;
constexpr uint32_t kRed = 0xFFEB5A50;
constexpr uint32_t kSoft = 0xFFC8C4B6;
constexpr uint32_t kGilt = 0xD6B260;
constexpr uint32_t kDim = 0x706C5C;
constexpr uint32_t kShade = 0x0C000000;
constexpr uint32_t kSelFill = 0x12967428;
// The distance from one row to the next. The painted card is 58 high, which leaves a 4-pixel gap
// that OnClickList treats separately.
constexpr int kRowH = 62;
constexpr int kListTop = 70;
constexpr uint32_t kNoticeMs = 5000;
constexpr uint32_t kDetailAfterListMs = 800;
constexpr uint32_t kDetailRetryMs = 5000;
constexpr uint32_t kDragStepMs = 120;
// Movement below this on both axes still counts as a tap.
constexpr int kMoveSlop = 13;

/// Where a long notice breaks: the last space from byte 77 down to 38, or 77.
std::pair<std::string, std::string> NoticeLines(std::string_view text)
{
    constexpr size_t kLine = 77;
    if (text.size() <= kLine)
        return {std::string(text), {}};
    size_t nBreak = kLine;
    bool bSpace = false;
    // The text is longer than 77 bytes here, so index 77 exists. Stopping at 38 keeps the first
    // line from becoming very short and the unsigned index from wrapping.
    for (size_t i = kLine; i >= 38; --i) {
        if (text[i] == ' ') {
            nBreak = i;
            bSpace = true;
            break;
        }
    }
    std::string first(text.substr(0, nBreak));
    // The space at the break is dropped; a forced break at 77 loses no byte.
    std::string second(text.substr(nBreak + (bSpace ? 1 : 0)));
    // Only two lines are shown, so the rest is cut to 75 bytes plus two dots, 77 again.
    if (second.size() > kLine)
        second = second.substr(0, 75) + "..";
    return {std::move(first), std::move(second)};
}

// Any state other than summoned or dead reads as resting. The colour is set on each path, so the
// caller's initial value does not matter.
std::string_view StateWord(int nState, uint32_t& uColor)
{
    if (nState == cpn_state_summon) {
        uColor = kGreen;
        return "Đang theo"_tcvn;
    }
    if (nState == cpn_state_dead) {
        uColor = kRed;
        return "Trọng thương"_tcvn;
    }
    uColor = kGrey;
    return "Nghỉ ngơi"_tcvn;
}

} // namespace

// Gives code outside this file access to the line breaking, whose implementation has internal
// linkage.
std::pair<std::string, std::string> CpNoticeLines(std::string_view text)
{
    return NoticeLines(text);
}

void KUiCompanion::PaintWindow()
{
    KGameWindow::PaintWindow();
    // The drawing helpers take no canvas argument, so the scope must be a named object that lives
    // until PaintBody returns; an unnamed temporary would end before it.
    const KCpPaintScope scope(m_Canvas, GetSize().cy);
    PaintBody();
}

// The list is painted in each state, but tabs need a ready state and a selection, which lets the
// tab painters dereference CpSelected. The picker follows the tab and the notice comes last, so
// each lies over what was painted before.
void KUiCompanion::PaintBody()
{
    PaintList();
    if (s_nCpUiState != cpn_ui_ready) {
        if (s_nCpUiState == cpn_ui_loading)
            CpText("Đang tải dữ liệu bạn đồng hành..."_tcvn, 481, 270, kGrey, 1);
        else
            CpText("Tính năng Bạn Đồng Hành tạm thời không khả dụng."_tcvn, 481, 270, kRed, 1);
        return;
    }
    if (!CpSelected())
        return;
    AutoDetail();
    switch (m_nTab) {
    case 1: PaintSkill(); break;
    case 2: PaintAI(); break;
    default: PaintChar(); break;
    }
    if (m_nTab == 0 && m_bAvatarPick)
        PaintAvatarPicker();
    PaintNotice();
}

void KUiCompanion::AutoDetail()
{
    KCpEntry* pSel = CpSelected();
    if (!pSel || pSel->bDetail)
        return;
    const uint32_t uNow = IR_GetCurrentTime();
    // Leaves time after a list update before asking. Unsigned subtraction keeps the elapsed time
    // right when the millisecond counter wraps.
    if (uNow - s_dwCpListTick < kDetailAfterListMs)
        return;
    // The retry delay holds for one companion only: after a request at 10000 the same uid waits
    // until 15000, while a newly selected one may be asked for at once.
    if (s_dwCpDetReqUid == pSel->Brief.dwUid && uNow - s_dwCpDetReqTick < kDetailRetryMs)
        return;
    // The request is recorded only when sending succeeded, so a failed send is tried again on the
    // next paint.
    if (CpSend(CpRequest(cpn_ui_act_detail))) {
        s_dwCpDetReqUid = pSel->Brief.dwUid;
        s_dwCpDetReqTick = uNow;
    }
}

void KUiCompanion::PaintNotice()
{
    if (s_szCpNotice.empty() || IR_GetCurrentTime() - s_dwCpNoticeTick >= kNoticeMs)
        return;
    const auto [first, second] = NoticeLines(s_szCpNotice);
    int nW = std::max(KCpCanvas::TextWidth(first), KCpCanvas::TextWidth(second)) + 24;
    // The box is the wider line plus 24, with a ceiling of 486: a 462-pixel text reaches it
    // exactly, and wider ones get no more.
    if (nW - 24 >= 463)
        nW = 486;
    const int nH = second.empty() ? 22 : 36;
    CpFill(481 - nW / 2, 390, nW, nH, 0x0A000000);
    CpFrame(481 - nW / 2, 390, nW, nH, kGilt);
    CpText(first, 481, 394, kGold, 1);
    CpText(second, 481, 408, kGold, 1);
}

void KUiCompanion::PaintList()
{
    CpText(fmt::format("{} / {}", s_nCpCount, s_nCpMaxComp), 214, 51, kGold, 2);
    const uint32_t uNow = IR_GetCurrentTime();
    for (int r = 0; r < kListRows; ++r) {
        const int nIndex = m_nListTop + r;
        const int t = kListTop + kRowH * r;
        if (nIndex < s_nCpCount) {
            const KCpEntry& entry = s_Cp[static_cast<size_t>(nIndex)];
            const CPN_UI_BRIEF& brief = entry.Brief;
            const bool bSel = nIndex == s_nCpSel;
            if (bSel) {
                CpFill(28, t, 190, 58, kSelFill);
                CpFrame(28, t, 190, 58, kGilt);
            }
            // The same fallback as in the character tab: numbers from 20 up show portrait 0.
            CpImage(fmt::format(R"(\spr\Ui3\Companion\av{:02}.spr)", brief.byAvatar < 20 ? brief.byAvatar : 0), 0, 33,
                    t + 4);
            CpFrame(32, t + 3, 52, 52, kDim);
            const bool bDead = brief.byState == cpn_state_dead;
            if (bDead)
                CpFill(33, t + 4, 50, 50, kShade);
            CpText(FieldText(brief.szName), 92, t + 6, bSel ? kGold : kPale, 0, 108);
            CpText(fmt::format(fmt::runtime("Cấp {} - {}"_tcvn), brief.wLevel, CpFaction(brief.byFaction).name), 92,
                   t + 23, kSoft, 0, 126);
            // Dot frames are 0 for summoned, 1 for resting and 2 for dead.
            const int nDot = brief.byState == cpn_state_summon ? 0 : bDead ? 2 : 1;
            CpImage(R"(\spr\Ui3\Companion\dot.spr)", nDot, 92, t + 42);
            uint32_t uColor = 0;
            const std::string_view word = StateWord(brief.byState, uColor);
            CpText(word, 105, t + 40, uColor);
            if (bDead) {
                const int64_t nLeft = CpReviveLeftMs(entry, uNow);
                const int64_t nTotal = CpReviveTotalMs(entry);
                CpText(CpReviveText(nLeft), 212, t + 40, kGold, 2);
                CpFill(92, t + 54, 120, 3, 0x060606);
                // As in the character tab, the strip grows with the time waited and is held at 0
                // when the time left exceeds the total.
                CpFill(92, t + 54, CpBarWidth(std::max<int64_t>(0, nTotal - nLeft), nTotal, 120), 3, 0xC85A28);
            }
            if (brief.dwUid == s_dwCpDefaultUid)
                CpImage(R"(\spr\Ui3\Companion\star.spr)", 0, 199, t + 6);
        } else if (nIndex == s_nCpCount && s_nCpCount < s_nCpMaxComp && s_nCpUiState == cpn_ui_ready) {
            // The create row stands directly after the last companion: with 3 of at most 6, index
            // 3 carries it. It disappears when the list is full or the window is not ready.
            CpFrame(32, t + 3, 182, 50, kDim);
            CpText("+  Tạo bạn đồng hành mới"_tcvn, 123, t + 22, 0xFFD6B260, 1);
        }
    }
    // Counts over the whole list, not only the visible rows, so scrolling does not change the
    // figure.
    int nSummoned = 0;
    for (int i = 0; i < s_nCpCount; ++i)
        nSummoned += s_Cp[static_cast<size_t>(i)].Brief.byState == cpn_state_summon ? 1 : 0;
    CpText(fmt::format("{} / {}", nSummoned, s_nCpMaxSummon), 212, 466, kGreen, 2);
}

int KUiCompanion::OnClickList(int x, int y)
{
    // 127 is the last pixel of the first card, 70 + 57, so the lower limit is the end of the last
    // visible card.
    if (x < 28 || x > 217 || y < kListTop || y > 127 + kRowH * (kListRows - 1))
        return 0;
    const int r = (y - kListTop) / kRowH;
    // For y 130 the division gives row 0, whose card ended at 127, so the tap is used up without
    // effect. For y 135 it gives row 1, whose card runs to 189.
    if (y > 127 + kRowH * r)
        return 1; // the gap between two rows
    const int nIndex = m_nListTop + r;
    if (nIndex < s_nCpCount) {
        const KCpEntry& entry = s_Cp[static_cast<size_t>(nIndex)];
        // Tapping the selected row again asks for nothing once its detail is there.
        if (nIndex != s_nCpSel || !entry.bDetail) {
            CPN_UI_C2S request{};
            request.byAct = cpn_ui_act_detail;
            request.byIdx = static_cast<uint8_t>(nIndex);
            // The request carries the tapped row's own index and uid, because the selection does
            // not move until Select below.
            request.dwUid = entry.Brief.dwUid;
            if (CpSend(request)) {
                // Recording the request here keeps AutoDetail from repeating it for this companion
                // during the next 5 seconds.
                s_dwCpDetReqUid = entry.Brief.dwUid;
                s_dwCpDetReqTick = IR_GetCurrentTime();
            }
        }
        Select(nIndex);
    } else if (nIndex == s_nCpCount && s_nCpCount < s_nCpMaxComp) {
        // Opens under the same count conditions that make PaintList draw the create row. Taps on
        // other unused rows do nothing but still count as handled.
        KUiCompanionCreate::OpenWindow();
    }
    return 1;
}

int KUiCompanion::OnClick(int x, int y)
{
    if (s_nCpUiState != cpn_ui_ready)
        return 0;
    // The open picker comes before the list, so it takes each tap and the selection cannot be
    // changed from the list behind it.
    if (m_nTab == 0 && m_bAvatarPick)
        return OnClickAvatarPicker(x, y);
    if (OnClickList(x, y))
        return 1;
    if (!CpSelected())
        return 0;
    switch (m_nTab) {
    case 1: return OnClickSkill(x, y);
    case 2: return OnClickAI(x, y);
    default: return OnClickChar(x, y);
    }
}

void KUiCompanion::PopupAt(KPopupMenuData& menu, unsigned uKind, int x, int y)
{
    int nWidest = 0;
    for (const KPopupMenuItem& item : menu.Items)
        nWidest = std::max(nWidest, MeasureAsfTextWidth(item.szData, 14));
    menu.byFontSize = 14;
    menu.nItemHeight = 34;
    menu.m_StyleDraw = 1;
    menu.uSelItemBgColor = 0x181612;
    menu.uBorderLineColor = 0xD6B260;
    menu.usMenuFlag |= 0x10;
    // Texts up to 160 wide share a width of 200; beyond that the width is the text plus 40, so 161
    // gives 201.
    menu.nItemWidth = nWidest <= 160 ? 200 : nWidest + 40;
    // The menu is moved from, so callers must not read it after this call. The kind returns in
    // OnMenuSelected: 1 for skill slots, 2 for the potion, 3 for equipment.
    KPopupMenu::Popup(std::move(menu), this, uKind);
    // The window's point (y down) on the screen (y up), through the window's scale.
    const host::Vec2 world = ToWorldSpace({static_cast<float>(x), static_cast<float>(GetSize().cy - y)});
    KPopupMenu::SetAnchor(static_cast<int>(world.x), static_cast<int>(world.y), 18);
}

// Rows 0 to 32 match the 33-entry menu limit. Readiness is checked again because the list or
// selection may have changed while the menu was open.
bool KUiCompanion::MenuChoiceValid(int nItem) const
{
    return nItem >= 0 && nItem <= 32 && nItem < m_nMenuCount && ReadyWithSelection();
}

void KUiCompanion::OnMenuSelected(unsigned uKind, int nItem)
{
    // The slot is taken and reset before validation, so a rejected choice clears it too and a
    // later one cannot reuse it.
    const int nSlot = std::exchange(m_nMenuSlot, -1);
    if (!MenuChoiceValid(nItem))
        return;
    const int nValue = m_nMenuMap[static_cast<size_t>(nItem)];
    switch (uKind) {
    case 1:
        // Fourteen skill slots. A value of 0 is allowed through, being the menu's entry for no
        // skill.
        if (nSlot >= 0 && nSlot <= 13)
            CpSend(CpRequest(cpn_ui_act_setslot, static_cast<uint8_t>(nSlot), nValue));
        break;
    case 2:
        // Value 0 means no potion. Others count from 1, hence the - 1 when reading m_Pot.
        if (nValue == 0)
            CpSendValue(cpn_field_potion, 0);
        else if (nValue >= 1 && nValue <= m_nPotCount) {
            const KCpnPotionInfo& pot = m_Pot[static_cast<size_t>(nValue - 1)];
            // One byte for each field under a fixed top byte: detail 1, particular 2 and level 3
            // give 0x01010203. The top byte keeps an all-zero potion distinct from the 0 that
            // means none.
            CpSendValue(cpn_field_potion, 0x01000000 + (pot.nDetail & 0xFF) * 65536 + (pot.nParticular & 0xFF) * 256 +
                                              (pot.nLevel & 0xFF));
        }
        break;
    case 3:
        // Unlike a skill slot, equipping needs a real item, so 0 is refused.
        if (nSlot >= 0 && nSlot <= 14 && nValue > 0)
            CpSend(CpRequest(cpn_ui_act_equip, static_cast<uint8_t>(nSlot), nValue));
        break;
    default: break;
    }
}

// ---- Touch

void KUiCompanion::InstallTouch()
{
    // Installing twice keeps the first listener, so a touch is not handled two times.
    if (m_pTouch)
        return;
    m_pTouch = AddTouchListener();
    m_pTouch->onBegan = [this](const host::Touch& touch) {
        int x = 0;
        int y = 0;
        // Returning false declines a touch that is outside the window or arrives while it cannot
        // be seen.
        if (!IsVisible() || !CanBeSeen() || !TouchLocal(touch.location, x, y))
            return false;
        OnTouchBegan(x, y);
        return true;
    };
    m_pTouch->onMoved = [this](const host::Touch& touch) {
        int x = 0;
        int y = 0;
        // The result is ignored on purpose of position only: TouchLocal fills x and y even outside
        // the window, so a drag continues past the edge.
        TouchLocal(touch.location, x, y);
        OnTouchMoved(x, y);
    };
    m_pTouch->onEnded = [this](const host::Touch& touch) {
        int x = 0;
        int y = 0;
        TouchLocal(touch.location, x, y);
        OnTouchEnded(x, y);
    };
    m_pTouch->onCancelled = [this](const host::Touch&) { OnTouchCancelled(); };
    m_pTouch->SetSwallow(true);
}

bool KUiCompanion::TouchLocal(host::Vec2 world, int& x, int& y) const
{
    // Through the node's transform, so a window scaled to the screen still gets design pixels.
    const host::Vec2 local = ToNodeSpace(world);
    const tagSIZE size = GetSize();
    x = static_cast<int>(local.x);
    // Node space has y going up and the window's painting has it going down: in a window 500 high,
    // a local y of 480 becomes 20.
    y = static_cast<int>(static_cast<float>(size.cy) - local.y);
    return local.x >= 0 && local.y >= 0 && local.x < static_cast<float>(size.cx) &&
           local.y < static_cast<float>(size.cy);
}

void KUiCompanion::OnTouchBegan(int x, int y)
{
    g_MouseOver.CancelMouseHoverInfo();
    m_nTouchX0 = x;
    m_nTouchY0 = y;
    m_nTouchLastY = y;
    m_bTouchMoved = false;
    m_nScrollArea = 0;
    m_nDragRow = 0;
    if (ReadyWithSelection()) {
        if (m_nTab == 2 && x >= 240 && x <= 474) {
            // m_nDragRow stores a fixed y inside the slider's band, with 0 meaning no drag. Later
            // OnClick calls use it in place of the finger's y, so vertical drift does not lose the
            // slider.
            if (y >= 363 && y <= 386)
                m_nDragRow = 375;
            else if (y >= 387)
                return; // a plain tap: the potion and the boxes below the heal slider
        }
        if (m_nTab == 2 && m_nDragRow == 0 && x >= 486 && x <= 724) {
            if (y >= 365 && y <= 388)
                m_nDragRow = 377;
            else if (y >= 423 && y <= 446)
                m_nDragRow = 435;
        }
        // Excluded while the picker is open, since OnClick would hand the point to the picker.
        if (m_nTab == 0 && !m_bAvatarPick && x >= 488 && x <= 723 && y >= 382 && y <= 411)
            m_nDragRow = 396;
        if (m_nDragRow != 0) {
            m_dwDragTick = IR_GetCurrentTime();
            // Clicks at once, so the value jumps to the finger before any movement.
            OnClick(x, m_nDragRow);
            return;
        }
    }
    if (x >= 24 && x <= 221 && y >= 68 && y <= 439)
        m_nScrollArea = 1;
    else if (m_nTab == 1 && x >= 236 && x <= 461 && y >= 84 && y <= 467)
        m_nScrollArea = 2;
}

void KUiCompanion::OnTouchMoved(int x, int y)
{
    if (m_nDragRow != 0) {
        const uint32_t uNow = IR_GetCurrentTime();
        // Limits a drag to one click per 120 ms; OnTouchEnded applies the final position
        // regardless.
        if (uNow - m_dwDragTick >= kDragStepMs) {
            m_dwDragTick = uNow;
            OnClick(x, m_nDragRow);
        }
        return;
    }
    // Once set, the flag stays for the whole touch, so returning to the starting point does not
    // turn a scroll into a tap.
    if (std::abs(x - m_nTouchX0) >= kMoveSlop || std::abs(y - m_nTouchY0) >= kMoveSlop)
        m_bTouchMoved = true;
    if (m_nScrollArea == 0 || !m_bTouchMoved)
        return;
    const int nRowH = m_nScrollArea == 1 ? kRowH : 39;
    // Moving the finger up scrolls forward.
    const int nRows = (m_nTouchLastY - y) / nRowH;
    if (nRows == 0)
        return;
    // Only the whole rows used are subtracted, and the rest carries over: moving from 300 to 170
    // scrolls 130 / 62 = 2 rows and leaves 176 as the reference, 6 pixels towards the next row.
    m_nTouchLastY -= nRows * nRowH;
    // With 8 companions the first visible index stops at 3; with 5 or fewer the list does not
    // scroll.
    if (m_nScrollArea == 1)
        m_nListTop = std::clamp(m_nListTop + nRows, 0, std::max(0, s_nCpCount - 5));
    else
        ScrollSkills(nRows);
}

void KUiCompanion::OnTouchEnded(int x, int /*y*/)
{
    if (m_nDragRow != 0) {
        OnClick(x, m_nDragRow);
        m_nDragRow = 0;
        return;
    }
    m_nScrollArea = 0;
    // The tap acts at the point first touched, so small movement within the slop cannot hit a
    // neighbouring control.
    if (!m_bTouchMoved)
        OnClick(m_nTouchX0, m_nTouchY0);
}

void KUiCompanion::OnTouchCancelled()
{
    // No final click is made, but values already applied during the drag stay.
    m_nDragRow = 0;
    m_nScrollArea = 0;
}

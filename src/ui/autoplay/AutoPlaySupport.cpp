/*
 * Turns what the auto-play pages need into calls on the core shell and on the dialogue, shop and
 * menu windows. Results come back either as the return value or through a local whose address is
 * passed as an integer. NPC dialogues run in two steps: a search over both dialogue windows gives
 * an answer index, then the windows are closed and the index is sent. Free functions keep no state
 * between calls; only ModalBlocker holds something, its touch layer.
 */
#include "ui/autoplay/AutoPlaySupport.h"

#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiShop.h"
#include "widgets/list/KPopupMenu.h"

#include <fmt/format.h>

#include <charconv>

namespace autoplay {

std::string MapName(int nMapId)
{
    // The core fills this string through its address, passed as an integer, so no compiler check
    // covers the type: it has to stay a std::string.
    std::string name;
    g_pCoreShell->SceneMapOperation(GSMOI_GETNAME_BY_MAPIDX, reinterpret_cast<uintptr_t>(&name), nMapId);
    return name;
}

tagPOINT OwnPosition()
{
    // Both calls make the same request, so the starting value is what tells them apart: 0 asks for
    // x, 1 asks for y. The answer overwrites it, so the variables must not both start at zero.
    int x = 0;
    int y = 1;
    StepWith(AUTO_OWN_POSITION, &x);
    StepWith(AUTO_OWN_POSITION, &y);
    return {x, y};
}

bool HasRoom(int nWidth, int nHeight)
{
    return Data(GDI_CANPLACE_EQUIPROOM, nWidth, nHeight) != 0;
}

int GameTime()
{
    return static_cast<int>(Data(GDI_GET_GAMETIME, 0));
}

void Sync(uint32_t uGroup, uint32_t uNumber, uint32_t uValue)
{
    g_pCoreShell->Send3Dword2Server(kSyncKind, uGroup, uNumber, uValue);
}

bool PlayersHidden()
{
    return Data(GDI_GET_NPC_MENUSTATE, 1) != 0;
}

void LoadCheck(KWndButton& box, const KIniFile& file, std::string_view key, int nDefault)
{
    box.CheckButton(file.GetInteger(kSection, key, nDefault) != 0);
}

void PopupTexts(std::span<const std::string_view> texts, KWndWindow* pCaller, uint32_t uMenuId, int x, int y)
{
    constexpr size_t kItemBytes = 127;
    KPopupMenuData menu = KPopupMenu::InitMenuData(static_cast<int>(texts.size()));
    menu.byFontSize = kMenuFontSize;
    for (size_t i = 0; i < texts.size(); ++i) {
        menu.Items[i].szData = std::string(texts[i].substr(0, kItemBytes));
        menu.Items[i].uID = static_cast<uint16_t>(i);
    }
    KPopupMenu::Popup(std::move(menu), pCaller, uMenuId);
    KPopupMenu::SetPos(x, y);
}

// The anchor's position is relative to the auto-play window, so the window's own left edge is
// added when there is one.
int MenuX(const KWndWindow& anchor, int nOffset)
{
    const KUiAutoPlay* pWnd = KUiAutoPlay::GetSelf();
    return anchor.m_Left + (pWnd ? pWnd->m_Left : 0) + nOffset;
}

// Turns a top-down position into the bottom-up one of a popup. With a window 600 high at top 50,
// an anchor at top 100 and a drop of 135, the result is 600 - 100 + 50 - 135 = 415.
int MenuY(const KWndWindow& anchor, int nDrop)
{
    const KUiAutoPlay* pWnd = KUiAutoPlay::GetSelf();
    return pWnd ? pWnd->m_Height - anchor.m_Top + pWnd->m_Top - nDrop : -anchor.m_Top - nDrop;
}

int MenuItem(intptr_t nParam, uint32_t uMenuId)
{
    const KPopupMenuChoice choice(nParam);
    // The id is 16 bits wide and unsigned; read as signed, 0xFFFF becomes -1 and counts as no
    // choice.
    if (choice.uCallerParam != uMenuId || static_cast<int16_t>(choice.uID) < 0)
        return -1;
    return choice.uID;
}

std::string CoordRow(int x, int y)
{
    return fmt::format("{}/{}", x, y);
}

// Keeps the text up to its first NUL and at most 31 bytes, which leaves room for the terminator in
// a 32-byte field. Without a NUL, find returns the largest size_t and the other two limits decide.
std::string Name32(std::string_view text)
{
    constexpr size_t kNameBytes = 31;
    const size_t nEnd = text.find('\0');
    return std::string(text.substr(0, std::min({nEnd, kNameBytes, text.size()})));
}

void ModalBlocker::Attach(KWndWindow& owner)
{
    // A negative order puts the layer behind the owner's other children, so the owner's controls
    // still get their touches first.
    constexpr int kBehind = -100;
    m_pLayer = host::MakeRef<host::Layout>();
    m_pLayer->SetTouchEnabled(true);
    owner.AttachChild(m_pLayer, kBehind);
}

void ModalBlocker::Cover(KWndWindow& owner, bool bShown) const
{
    if (!m_pLayer)
        return;
    m_pLayer->SetVisible(bShown);
    // The layer is a child of the owner, so the screen's origin is converted to the owner's space;
    // after the owner moves, the old position no longer matches the screen.
    m_pLayer->SetPosition(owner.ToNodeSpace({}));
    m_pLayer->SetContentSize(bShown ? Wnd_GetVisibleSize() : host::Size{});
}

} // namespace autoplay

namespace autoplay {

KWndWindow* AutoWindow()
{
    return KUiAutoPlay::GetSelf();
}

bool IsDialogOpen()
{
    return KUiMsgSel::GetIfVisible() || KUiMsgSel2::GetIfVisible();
}

void CloseDialogs()
{
    KUiMsgSel::CloseWindow(true);
    KUiMsgSel2::CloseWindow(true);
}

int FindAnswer(std::string_view text)
{
    if (text.empty())
        return -1;
    // Both windows number their answers from their own list; the second is searched only when the
    // first has no match.
    const int nAnswer = KUiMsgSel::FindSelAnswerStr(text);
    return nAnswer >= 0 ? nAnswer : KUiMsgSel2::FindSelAnswerStr(text);
}

bool QuestionHas(std::string_view text, bool bAny)
{
    if (text.empty())
        return false;
    return KUiMsgSel2::FindQuestionString(text) || (bAny && KUiMsgSel::FindQuestionString(text));
}

void AnswerDialog(int nAnswer)
{
    // Closing comes before the request, so a dialogue that opens in response to the answer is not
    // closed by this call.
    CloseDialogs();
    g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 0, nAnswer);
}

bool FindNpc(std::string_view name)
{
    if (name.empty())
        return false;
    // A string_view need not end in NUL, while the core gets a bare char pointer; the copy
    // supplies the terminator and lives until the call returns.
    const std::string text(name);
    return StepWith(AUTO_FIND_DIALOG_NPC, text.c_str()) != 0;
}

void AnswerDeathBox()
{
    // Without the death text (its file missing) nothing is answered: an empty text would match every box that shows
    // none, and press its first button whatever it asks.
    const std::string_view death = AutoStr("Death");
    if (!death.empty() && UIMessageBox_GetString() == death)
        UiEnterMessageBox();
}

bool IsViewingStall()
{
    return KUiItemSale::GetIfVisible() != nullptr;
}

int FindChannel(int nKind)
{
    const auto kind = static_cast<KUiMsgCentrePad::SelfChannel>(nKind);
    for (int i = 0; i < KUiMsgCentrePad::GetChannelCount(); ++i) {
        if (KUiMsgCentrePad::IsChannelType(i, kind) &&
            KUiMsgCentrePad::GetChannelID(i) != KUiMsgCentrePad::kNoChannelId)
            return i;
    }
    return -1;
}

void CloseShopWindows()
{
    KUiShop::CloseWindow(false);
    KUiStatus::CloseWindow(false);
    KUiItem::CloseWindow(false);
}

void CloseBag()
{
    KUiItem::CloseWindow(false);
}

namespace {

// Reads the leading number of the first 15 bytes, too few digits to overflow 64 bits. Leading
// spaces are skipped after the cut, so they use up part of the 15. Parsing stops at the first
// other character: "12ab" gives 12, while "ab" or blanks give nothing.
std::optional<int64_t> Number(std::string_view text)
{
    constexpr size_t kDigits = 15;
    text = text.substr(0, kDigits);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    int64_t nValue = 0;
    const auto [pEnd, error] = std::from_chars(text.data(), text.data() + text.size(), nValue);
    if (text.empty() || error != std::errc{})
        return std::nullopt;
    return nValue;
}

} // namespace

// Text without a leading number comes back as typed, cut to 15 bytes. Otherwise the number is
// clamped: "3000000000" becomes "2147483647" and "-5" becomes "0".
std::string MoneyText(std::string_view text)
{
    const std::optional<int64_t> nValue = Number(text);
    if (!nValue)
        return std::string(text.substr(0, 15));
    return std::to_string(std::clamp<int64_t>(*nValue, 0, INT32_MAX));
}

std::optional<uint32_t> PasswordNumber(std::string_view text)
{
    const std::optional<int64_t> nValue = Number(text);
    // Out-of-range numbers are refused rather than clamped, since a clamped password would be a
    // different password: "4294967296" gives nothing.
    if (!nValue || *nValue < 0 || *nValue > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(*nValue);
}

} // namespace autoplay

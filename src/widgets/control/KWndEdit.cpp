/*
 * Keeps the text of an edit box as bytes, with a caret and a limit, and shows it through the child
 * m_EditText. SetText replaces the text and InsertBytes adds at the caret; both copy the result to
 * the outside buffer. FmtForShow then moves the start of the visible part after the caret, and
 * RefreshVisibleEditText hands the child what to draw. The limit comes from the buffer size, so
 * the size has to be set, by the constructor or SetTextPtr, before Init or SetMaxLen can give the
 * box room.
 */
#include "widgets/control/KWndEdit.h"

#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "base/text/Text.h"
#include "graphics/font/AsfMeasure.h"
#include "host/scene/ClipNode.h"

#include <ranges>

namespace {

constexpr int kDefaultFontSize = 12;
constexpr int kMinFontSize = 8;
constexpr int kLastSingleByte = 128;
constexpr int kNumericType = 3;
constexpr size_t kMaxShownLength = 127;
constexpr std::string_view kClipName = "WndEditClip";

bool IsLeadByte(char c)
{
    // Without the cast, a signed char would turn the high bytes negative and none would count as a
    // lead byte.
    return static_cast<uint8_t>(c) > kLastSingleByte;
}

// The length of the first line, with its line feed if it has one. With 5 bytes to a line, "a" and
// three two-byte characters give 5; "ab" and the same three give 4, as the next character would
// end at 6. The first character is taken even if it is too wide, so any text that is not empty
// gives at least 1 and the loops that step by this result come to an end.
int CountLineBytes(std::string_view text, int nLineByte)
{
    int nLength = 0;
    while (nLength < std::ssize(text)) {
        // A lead byte at the very end has no partner and counts as one byte.
        const int nSize = IsLeadByte(text[nLength]) && nLength + 1 < std::ssize(text) ? 2 : 1;
        if (nLength > 0 && nLength + nSize > nLineByte)
            break;
        nLength += nSize;
        if (text[nLength - nSize] == '\n')
            break;
    }
    return nLength;
}

} // namespace

KWndEdit::~KWndEdit()
{
    RemoveInputDialog(Removal::Now);
}

bool KWndEdit::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    // Before the look keys, which need the type flags for the least width.
    ReadInputKeys(ini, section);
    ReadLookKeys(ini, section);

    AddChild(&m_EditText);
    m_EditText.Init(ini, section);
    // The child reads the same section as the box, so it is put back at the box's own corner.
    m_EditText.SetPosition(0, 0);
    m_EditText.SetMultiLine(HasFlag(WNDEDIT_F_MULTILINE));

    // Leaves exactly one listener, even after a second Init.
    RemoveAllTouchListeners();
    host::TouchListener* pListener = AddTouchListener();
    pListener->SetSwallow(true);
    pListener->onBegan = std::bind_front(&KWndEdit::OnTouchBegan, this);
    FmtForShow();
    return true;
}

void KWndEdit::ReadInputKeys(const KIniFile& ini, std::string_view section)
{
    // A password box is not made multi-line, even if both keys are set.
    m_Flag = 0;
    if (ini.GetInteger(section, "Password") != 0)
        m_Flag = WNDEDIT_F_PASSWORD;
    else if (ini.GetInteger(section, "MultiLine") != 0)
        m_Flag = WNDEDIT_F_MULTILINE;
    m_nSkipAhead = m_nCaretLineIndex = 0;

    const int nType = ini.GetInteger(section, "Type");
    // Type 3 is refused by SetType, which leaves both type flags clear: the insertions take digits
    // only, and the next line makes the input bar numeric as well.
    SetType(nType);
    m_bNumericMode = nType == kNumericType || ini.GetInteger(section, "NumKey") != 0;
    const int nMaxLen = ini.GetInteger(section, "MaxLen", -1);
    // This key counts text bytes without the terminator. With a buffer of 32, a MaxLen of 10 gives
    // 10, while 40 or no key gives 31. With no buffer the result is 0, not -1.
    m_nLimitText = std::max(nMaxLen != -1 && nMaxLen < m_nBufferSize ? nMaxLen : m_nBufferSize - 1, 0);
}

void KWndEdit::ReadLookKeys(const KIniFile& ini, std::string_view section)
{
    if (const std::string color = ini.GetString(section, "Color"); !color.empty())
        m_TextColor = ::GetColor(color);
    m_FocusBkColor = ::GetColor(ini.GetString(section, "FocusBKColor", "0,0,0")) & kRgbMask;
    if (int nOpacity = 0; ini.GetInteger(section, "FocusBKColorAlpha", 0, nOpacity))
        m_FocusBkColor = WithAlphaByte(m_FocusBkColor, ToTransparencyBits(nOpacity));

    // A size below 8, or none at all, becomes 12 and not 8.
    const int nFontSize = ini.GetInteger(section, "Font");
    // Held to the largest size a text is drawn in: the caret and the input bar work from it.
    m_nFontSize = nFontSize < kMinFontSize ? kDefaultFontSize : std::min(nFontSize, kMaxTextFontSize);
    // Room for at least one character: a two-byte one is as wide as the font size, a single byte
    // half of that.
    if (m_Width < m_nFontSize)
        m_Width = HasFlag(WNDEDIT_F_DOUBLE_BYTE) ? m_nFontSize : m_nFontSize / 2;
    m_Height = std::max(m_Height, m_nFontSize + 1);
}

// Passes on the settings but not the text or the outside buffer.
void KWndEdit::Clone(KWndEdit& copy) const
{
    KWndWindow::Clone(copy);
    copy.m_Flag = m_Flag;
    // Never more than the copy's own buffer holds.
    copy.m_nLimitText = std::clamp(copy.m_nBufferSize - 1, 0, m_nLimitText);
    copy.m_nFontSize = m_nFontSize;
    copy.m_TextColor = m_TextColor;
    copy.m_FocusBkColor = m_FocusBkColor;
}

bool KWndEdit::OnTouchBegan(const host::Touch& touch)
{
    // A touch that is turned down here is not claimed, so the listener does not swallow it.
    if (IsDisabled() || !CanBeSeen() || IsClippedAt(touch.location) ||
        !host::Rect({}, GetWndSize()).Contains(ToNodeSpace(touch.location)))
        return false;
    ShowInputDialog();
    return true;
}

void KWndEdit::UpdateData()
{
    FmtForShow();
    NotifyParent(WND_N_EDIT_CHANGE);
}

void KWndEdit::SetText(std::string_view text)
{
    // Ends at the first zero byte or at the limit, whichever comes first. Without a zero byte,
    // find gives the largest size_t and the limit decides.
    m_Text = text.substr(0, std::min<size_t>(text.find('\0'), m_nLimitText));
    m_nCaretPos = static_cast<int>(m_Text.size());
    SetField(m_OutsideBuffer, m_Text);
    FmtForShow();
}

std::string KWndEdit::GetTrimmedText() const
{
    const size_t first = m_Text.find_first_not_of(' ');
    // For "  ab " the first other character is at 2 and the last at 3, which gives 2 bytes from 2.
    // Text of spaces alone gives an empty string.
    return first == std::string::npos ? "" : m_Text.substr(first, m_Text.find_last_not_of(' ') + 1 - first);
}

void KWndEdit::SetIntText(int nNumber)
{
    SetText(std::to_string(nNumber));
}

int KWndEdit::GetIntNumber() const
{
    return g_Atoi(m_Text);
}

void KWndEdit::ClearText()
{
    // Overwrites the whole allocation in place, as a length equal to the capacity needs no new
    // one. SetText then empties the box and the outside buffer.
    m_Text.assign(m_Text.capacity(), '\0');
    SetText({});
}

void KWndEdit::SetTextPtr(std::span<char> buffer)
{
    m_OutsideBuffer = buffer;
    // Until SetType is called the insertions take digits only; password and multi-line are off
    // too.
    m_Flag = 0;
    m_nBufferSize = static_cast<int>(buffer.size());
    // The limit can only shrink here: 31 becomes 15 with a buffer of 16 and stays 31 with one of
    // 64. Init or SetMaxLen can raise it.
    m_nLimitText = std::clamp(m_nBufferSize - 1, 0, m_nLimitText);
}

void KWndEdit::SetMaxLen(int nLen)
{
    if (nLen < 0)
        return;
    // Unlike the MaxLen key, this counts the terminator: 20 allows 19 bytes. With a buffer of 32,
    // anything from 32 up allows 31.
    m_nLimitText = std::max(std::min(nLen, m_nBufferSize) - 1, 0);
    SetText({});
}

bool KWndEdit::SetType(int nType)
{
    if (nType < 0 || nType > 2)
        return false;
    // The two types are their flags.
    m_Flag = (m_Flag & ~(WNDEDIT_F_ASCII | WNDEDIT_F_DOUBLE_BYTE)) | static_cast<uint32_t>(nType);
    return true;
}

void KWndEdit::SetColor(uint32_t uColor)
{
    m_TextColor = uColor;
    m_EditText.SetTextColor(uColor);
    RefreshVisibleEditText();
}

void KWndEdit::ViewInput(bool isView)
{
    m_bShowPlainText = isView;
    RefreshVisibleEditText();
}

bool KWndEdit::InsertBytes(std::string_view bytes)
{
    const int nSize = static_cast<int>(bytes.size());
    // Only the caret's place decides, not the length of the text. With a limit of 10, a full box
    // and the caret at 4, two bytes still fit: the text is cut to 8 and grows back to 10, losing
    // its last two bytes. The cut cannot reach the caret, so the insert position stays valid. The
    // display is not refreshed; InsertString does that at its end, other callers need FmtForShow.
    if (m_nCaretPos + nSize > m_nLimitText)
        return false;
    m_Text.resize(std::min<size_t>(m_Text.size(), m_nLimitText - nSize));
    m_Text.insert(m_nCaretPos, bytes);
    m_nCaretPos += nSize;
    SetField(m_OutsideBuffer, m_Text);
    return true;
}

bool KWndEdit::InsertChar(char cLow, char cHigh)
{
    const char bytes[] = {cHigh, cLow};
    // Skips the first byte when it is 0, which would otherwise end the text early.
    return InsertBytes(std::string_view(bytes, 2).substr(cHigh ? 0 : 1));
}

bool KWndEdit::InsertChar(int nChar)
{
    // 0xB0A1 is stored as B0 and then A1, 0xE1 as the single byte E1.
    if (nChar > kLastSingleByte)
        return HasFlag(WNDEDIT_F_DOUBLE_BYTE) && InsertChar(static_cast<char>(nChar), static_cast<char>(nChar >> 8));
    const bool bAnyAscii = HasFlag(WNDEDIT_F_ASCII | WNDEDIT_F_DOUBLE_BYTE);
    // A line feed is outside both ranges, so it is refused even in a multi-line box.
    const bool bAccepted = bAnyAscii ? nChar >= ' ' && nChar <= '~' : nChar >= '0' && nChar <= '9';
    return bAccepted && InsertChar(static_cast<char>(nChar), 0);
}

bool KWndEdit::InsertString(std::string_view text)
{
    const std::string copy(text); // It may be the box's own text.
    bool bInserted = false;
    // Steps over both bytes of a two-byte character even if it is refused, so its second byte is
    // not taken for a letter. A character that does not go in does not stop those behind it.
    for (size_t i = 0; i < copy.size(); i += IsLeadByte(copy[i]) ? 2 : 1) {
        if (!IsLeadByte(copy[i]))
            bInserted |= InsertChar(static_cast<uint8_t>(copy[i]));
        else if (HasFlag(WNDEDIT_F_DOUBLE_BYTE))
            bInserted |= InsertBytes(std::string_view(copy).substr(i, 2));
    }
    // Refreshes the display, and moves the caret to the end even if nothing went in.
    SetText(m_Text);
    return bInserted;
}

tagPOINT KWndEdit::GetCaretPosition() const
{
    // Multiplied before it is halved, so odd sizes lose less: size 13 and 5 bytes give 32, not 30.
    return {m_nFontSize * (m_nCaretPos - m_nSkipAhead) / 2, m_nCaretLineIndex * m_nFontSize};
}

void KWndEdit::FmtForShow()
{
    // A byte is half the font size wide, so a width of 120 at size 12 holds 20 bytes.
    const int nLineBytes = 2 * m_Width / m_nFontSize;
    HasFlag(WNDEDIT_F_MULTILINE) ? FollowCaretInLines(nLineBytes) : FollowCaretInLine(nLineBytes);
    RefreshVisibleEditText();
}

void KWndEdit::FollowCaretInLine(int nLineBytes)
{
    // Scrolls a few bytes further than needed, so that not every keystroke scrolls. With 20 bytes
    // to a line and the caret arriving at 20, the start asked for is 20 + 4 - 20 = 4. A narrow box
    // moves by one.
    const int nJump = nLineBytes < 6 ? 1 : 4;
    if (m_nCaretPos < m_nSkipAhead)
        m_nSkipAhead = TSplitString(m_Text, m_nCaretPos - nJump);
    else if (m_nCaretPos >= m_nSkipAhead + nLineBytes)
        m_nSkipAhead = TSplitString(m_Text, m_nCaretPos + nJump - nLineBytes);
}

void KWndEdit::FollowCaretInLines(int nLineBytes)
{
    const std::string_view text = m_Text;
    int nLineStart = 0;
    m_nCaretLineIndex = 0;
    while (nLineStart < m_nCaretPos) {
        const int nLineEnd = nLineStart + CountLineBytes(text.substr(nLineStart), nLineBytes);
        // A caret behind a full line stays at that line's end, but one behind a line feed belongs
        // to the next line.
        if (nLineEnd > m_nCaretPos || (nLineEnd == m_nCaretPos && text[nLineEnd - 1] != '\n'))
            break;
        nLineStart = nLineEnd;
        ++m_nCaretLineIndex;
    }
    const int nRows = std::max(m_Height / (m_nFontSize + 1), 1);
    m_nSkipAhead =
        std::clamp(m_nSkipAhead, SplitStringLine(text, m_nCaretLineIndex + 1 - nRows, nLineBytes), nLineStart);
}

void KWndEdit::RefreshVisibleEditText()
{
    const bool bMasked = HasFlag(WNDEDIT_F_PASSWORD) && !m_bShowPlainText;
    const std::string shown = bMasked ? std::string(m_Text.size(), '*') : m_Text;
    // Empty text must leave here, since VisibleTail subtracts 1 from the length. Multi-line text
    // goes to the child whole.
    if (shown.empty() || HasFlag(WNDEDIT_F_MULTILINE)) {
        m_EditText.SetText(shown);
        return;
    }
    m_EditText.SetText(VisibleTail(shown));
    ClipShownText();
}

std::string_view KWndEdit::VisibleTail(std::string_view shown) const
{
    const int nFontSize = m_EditText.m_nFontSize > 3 ? m_EditText.m_nFontSize : m_nFontSize;
    const int nRoom = std::max(m_EditText.m_Width > 0 ? m_EditText.m_Width : m_Width, 10) - 2;
    // The last byte always counts as fitting.
    const auto starts = std::views::iota(shown.size() - std::min(shown.size(), kMaxShownLength), shown.size() - 1);
    const auto isTooWide = [&](size_t start) { return MeasureAsfTextWidth(shown.substr(start), nFontSize) > nRoom; };
    return shown.substr(*std::ranges::partition_point(starts, isTooWide));
}

void KWndEdit::ClipShownText()
{
    AsfGlyphBatchNode* pGlyphs = m_EditText.m_TextRoot;
    if (!pGlyphs)
        return;
    auto* pClip = m_EditText.FindChild<host::ClipRectNode>(kClipName);
    if (!pClip) {
        pClip = m_EditText.CreateChild<host::ClipRectNode>();
        pClip->SetName(kClipName);
        // Takes over the glyphs' place in the order before they move into it.
        pClip->SetZOrder(pGlyphs->GetZOrder());
        pClip->AttachChild(pGlyphs);
    }
    const host::Size size(std::max(m_EditText.m_Width, 1), std::max(m_EditText.m_Height, 1));
    pClip->SetContentSize(size);
    pClip->SetClipRect({{}, size});
    // Glyphs wider than the box are pushed left until their end shows: 108 in a box of 100 go to
    // -8.
    if (const float spare = size.width - pGlyphs->GetContentSize().width; spare < 0)
        pGlyphs->SetPositionX(spare);
}

int SplitStringLine(std::string_view text, int nLine, int nLineByte)
{
    int nLength = 0;
    // A count of 0 or below gives 0, which FollowCaretInLines relies on when all lines fit; one
    // past the last line gives the whole length.
    for (; nLine > 0 && nLength < std::ssize(text); --nLine)
        nLength += CountLineBytes(text.substr(nLength), nLineByte);
    return nLength;
}

/*
 * Turns an encoded game text into coloured glyphs and places them in the window. SetText keeps the
 * given bytes in m_Source; LayOut converts them with ToGlyphs, stores the bare characters in
 * m_Text and the outside buffer, fills m_TextRoot and has PlaceBlock align it. The number methods
 * format a string and end in SetText. Clearing m_Source forces the next text to be laid out
 * afresh. ToGlyphs fills one vector shared by all windows, so its result must be used up before
 * another text is converted.
 */
#include "widgets/control/KWndText.h"

#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "graphics/font/TextRawFont.h"

namespace {

constexpr int kDefaultFontSize = 12;
constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 48;
constexpr int kPictureColumns = 4;
constexpr size_t kColorSize = 16;
constexpr size_t kSchemeTextSize = 1024;
constexpr size_t kMaxTongLength = 63;
constexpr int kTooLargeNumber = 2000000000;
constexpr int kMyriad = 10000;
constexpr std::string_view kUtf8NoBreakSpace = "\xC2\xA0";

/// Valid until the next call.
std::span<const AsfChar> ToGlyphs(std::string_view text, host::Color baseColor)
{
    static std::vector<AsfChar> s_Glyphs;
    s_Glyphs.clear();
    // A colour lasts until the next colour or restore code, and restoring goes back to the base
    // colour, not to the one before: colour code, "Hi", restore code, "!" gives three glyphs, the
    // last in baseColor.
    host::Color color = baseColor;
    while (!text.empty()) {
        const auto at = [text](size_t index) { return static_cast<uint8_t>(text[index]); };
        size_t span = TGetUnitSpan(text.front());
        // Stops at a unit whose tail is missing, before a branch reads beyond its first byte.
        if (span > text.size())
            break;
        if (at(0) == KTC_COLOR) {
            color = {at(1), at(2), at(3)};
        } else if (at(0) == KTC_COLOR_RESTORE) {
            color = baseColor;
        } else if (at(0) == KTC_INLINE_PIC) {
            s_Glyphs.insert(s_Glyphs.end(), kPictureColumns, {KTC_SPACE, host::kWhite});
        } else if (text.starts_with(kUtf8NoBreakSpace)) {
            // The two bytes become one glyph, so the span is set to both; otherwise the second
            // could be read as a character of its own.
            s_Glyphs.push_back({TextRawFont::SPECIAL_SPACE_CHAR, color});
            span = kUtf8NoBreakSpace.size();
        } else if (at(0) != KTC_INVALID && !TIsCtrlCode(text.front())) {
            s_Glyphs.push_back({at(0), color});
        }
        text.remove_prefix(span);
    }
    return s_Glyphs;
}

template <class Align>
Align ReadAlignment(const KIniFile& ini, std::string_view section, std::string_view key)
{
    // 1 and 2 are cast as they stand, so they must match the values of the enum; other numbers,
    // such as 3 or -1, become 0.
    const int nValue = ini.GetInteger(section, key);
    return static_cast<Align>(nValue == 1 || nValue == 2 ? nValue : 0);
}

} // namespace

bool KWndText::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    m_nFontSize = ini.GetInteger(section, "Font", kDefaultFontSize);
    SetAlignment(ReadAlignment<host::HAlign>(ini, section, "HAlign"),
                 ReadAlignment<host::VAlign>(ini, section, "VAlign"));
    m_dwTextColor = ::GetColor(ini.GetString(section, "Color", "0,0,0", kColorSize));
    m_dwBorderColor = ::GetColor(ini.GetString(section, "BorderColor", "0,0,0"));
    m_nRowSpacing = ini.GetInteger(section, "RowSpacing");
    SetMultiLine(ini.GetInteger(section, "MultiLine") != 0);

    const std::string text = ini.GetString(section, "Text", {}, kSchemeTextSize);
    m_Source.clear(); // The same text may look different now.
    // Comes last because LayOut reads the font size, colour and style bits set above. "Label"
    // counts only when "Text" is empty; with both empty, a text shown earlier is hidden.
    SetText(text.empty() ? ini.GetString(section, "Label", {}, kSchemeTextSize) : text);
    return true;
}

void KWndText::Clone(KWndText& copy) const
{
    // Only settings are copied here, not the text, its glyphs or the outside buffer.
    KWndWindow::Clone(copy);
    copy.m_nFontSize = m_nFontSize;
    copy.m_dwTextColor = m_dwTextColor;
    copy.m_dwBorderColor = m_dwBorderColor;
    copy.m_nRowSpacing = m_nRowSpacing;
}

void KWndText::SetAlignment(host::HAlign horizontal, host::VAlign vertical)
{
    // Each call writes all four bits, so at most one of each pair is on; left and top are the
    // state with both off.
    SetStyle(WND_S_TEXT_HCENTRE, horizontal == host::HAlign::Center);
    SetStyle(WND_S_TEXT_RIGHT, horizontal == host::HAlign::Right);
    SetStyle(WND_S_TEXT_VCENTRE, vertical == host::VAlign::Center);
    SetStyle(WND_S_TEXT_BOTTOM, vertical == host::VAlign::Bottom);
}

void KWndText::SetText(std::string_view text)
{
    // Only a plain text that fits the limit equals m_Text, so one with codes, or a longer one, is
    // laid out each time. An empty text always passes: after SetTextPtr both members are empty,
    // yet the new buffer still has to be written.
    if (!g_pRawFont || (!text.empty() && text == m_Source && text == m_Text))
        return;
    m_Source = text;
    LayOut();
}

void KWndText::LayOut()
{
    const auto glyphs = ToGlyphs(m_Source, GetColor3B(m_dwTextColor));
    Store(glyphs);
    // The node is kept, hidden, for the next text, and m_nLineCount keeps its last value.
    if (m_Source.empty()) {
        if (m_TextRoot)
            m_TextRoot->SetVisible(false);
        return;
    }
    if (!m_TextRoot) {
        m_TextRoot = AsfGlyphBatchNode::create();
        m_TextRoot->SetName("WNDTEXT_LABEL");
        AttachChild(m_TextRoot, GetZOrder() + 1);
    }
    m_TextRoot->SetVisible(true);

    // Too small a size falls back to the default, not to the minimum: 3 becomes 12, while 60
    // becomes 48.
    const int nFontSize = m_nFontSize < kMinFontSize ? kDefaultFontSize : std::min(m_nFontSize, kMaxFontSize);
    const host::Size size = m_TextRoot->layoutAndFill(glyphs, nFontSize, m_Width, HasStyle(WND_S_TEXT_MULTILINE));
    // A text made up of skipped codes alone has no glyphs but still counts as a block one line
    // high.
    const host::Size block(std::max(size.width, 1.0f), size.height < 1 ? static_cast<float>(nFontSize) : size.height);
    // Rounded to the nearest line: a block 36 high at size 16 is 2.25 lines, so 2.
    m_nLineCount = std::max(static_cast<int>(block.height / nFontSize + 0.5f), 1);
    PlaceBlock(block);
}

void KWndText::PlaceBlock(host::Size block)
{
    // Negative when the block is wider than the window: 100 less 130 is -30, so a centred block
    // starts at -15 and sticks out on both sides.
    const int nSpareWidth = m_Width - static_cast<int>(block.width);
    int x = 0;
    if (HasStyle(WND_S_TEXT_RIGHT)) {
        m_TextRoot->rightLines();
        x = nSpareWidth;
    } else if (HasStyle(WND_S_TEXT_HCENTRE)) {
        m_TextRoot->centerLines();
        x = nSpareWidth / 2;
    }
    // y counts upwards from the window's lower edge. With a height of 40 and a block of 16, top is
    // 24, centre 12 and bottom 0.
    int y = m_Height - static_cast<int>(block.height);
    if (HasStyle(WND_S_TEXT_BOTTOM))
        y = 0;
    else if (HasStyle(WND_S_TEXT_VCENTRE))
        y /= 2;
    m_TextRoot->SetPosition({x, y});
}

void KWndText::Store(std::span<const AsfChar> glyphs)
{
    m_Text.clear();
    // The limit counts glyphs, so a picture uses up four and a colour code none.
    for (const AsfChar& glyph : glyphs.first(std::min(glyphs.size(), m_nMaxLength)))
        m_Text.push_back(static_cast<char>(glyph.ch));
    SetField(m_OutsideBuffer, m_Text);
}

int KWndText::GetIntNumber() const
{
    // Ten characters starting with '1' still fit an int, as 1999999999 does; from 2000000000 on
    // the fixed value is returned without parsing.
    const bool bTooLarge = m_Text.size() > 10 || (m_Text.size() == 10 && m_Text.front() > '1');
    return bTooLarge ? kTooLargeNumber : g_Atoi(m_Text);
}

void KWndText::SetTextPtr(std::span<char> buffer)
{
    m_OutsideBuffer = buffer;
    // One byte is kept for the terminator. An empty buffer sets the limit to 0, so GetText stays
    // empty while texts are still shown.
    m_nMaxLength = buffer.empty() ? 0 : buffer.size() - 1;
    m_Source.clear();
    m_Text.clear();
    m_nTopLine = m_nLineCount = 0;
}

void KWndText::SetTextColor(uint32_t dwColor)
{
    // Colours are baked into the glyphs, so a change needs a new layout. With no text the colour
    // is just kept for the next one.
    if (std::exchange(m_dwTextColor, dwColor) != dwColor && !m_Source.empty())
        LayOut();
}

void KWndText::SetTextColor(uint32_t dwColor, std::string_view text)
{
    // An empty text changes nothing, not even the colour.
    if (text.empty())
        return;
    // SetText would skip an unchanged plain text and leave it in the old colour, hence the direct
    // LayOut. Otherwise the new colour is already stored when SetText runs.
    if (std::exchange(m_dwTextColor, dwColor) != dwColor && text == m_Source)
        LayOut();
    else
        SetText(text);
}

void KWndText::SetTopLine(int nTopLine)
{
    if (nTopLine >= 0 && nTopLine < m_nLineCount)
        m_nTopLine = nTopLine;
}

host::RefPtr<AsfGlyphBatchNode> KWndText::TakeTextNode()
{
    if (m_TextRoot)
        m_TextRoot->RemoveFromParent();
    // Without this, setting the same text again would be skipped and no new node made.
    m_Source.clear();
    return std::move(m_TextRoot);
}

template <class... Args>
void KWndText::Print(fmt::format_string<Args...> format, Args&&... args)
{
    fmt::memory_buffer buffer;
    fmt::format_to(std::back_inserter(buffer), format, std::forward<Args>(args)...);
    // The buffer has no terminator, so its size is passed; SetText copies the bytes before the
    // buffer goes.
    SetText({buffer.data(), buffer.size()});
}

void KWndText::SetIntText(int nNumber, char separator)
{
    separator ? Print("{}{}", nNumber, separator) : Print("{}", nNumber);
}

void KWndText::SetDwordText(uint32_t uNumber, char separator)
{
    separator ? Print("{}{}", uNumber, separator) : Print("{}", uNumber);
}

void KWndText::Set2IntText(int64_t nFirst, int64_t nSecond, char separator)
{
    // A separator of 0 is not left out here but printed as a zero byte, so SetAttackText puts in
    // '/' first.
    Print("{}{}{}", nFirst, separator, nSecond);
}

void KWndText::SetMoneyText(int nMoney, std::string_view unit)
{
    // 12345 gives "1V2345" and 20000 gives "2V", each followed by the unit. Negative numbers take
    // this first branch and are printed undivided.
    if (nMoney < kMyriad)
        Print("{}{}", nMoney, unit);
    else if (nMoney % kMyriad != 0)
        Print("{}V{}{}", nMoney / kMyriad, nMoney % kMyriad, unit);
    else
        Print("{}V{}", nMoney / kMyriad, unit);
}

// The question marks in the texts below are what the game shows.

void KWndText::SetCoinText(int nCoins, char separator)
{
    // Only the texts with a unit raise a negative count to 0; with a separator the number is
    // printed as it is.
    if (separator)
        SetIntText(nCoins, separator);
    else if (nCoins < kMyriad)
        Print("{} xu", std::max(nCoins, 0));
    else if (nCoins % kMyriad != 0)
        Print("{} v?n {} xu", nCoins / kMyriad, nCoins % kMyriad);
    else
        Print("{} v?n xu", nCoins / kMyriad);
}

void KWndText::SetStackText(int nCount, char separator)
{
    separator ? SetIntText(nCount, separator) : Print("{} c?i", nCount);
}

void KWndText::SetAttackText(int nLeast, int nMost, char separator)
{
    Set2IntText(nLeast, nMost, separator ? separator : '/');
}

void KWndText::SetWorldText(int nRank, char separator)
{
    separator || nRank > 0 ? SetIntText(nRank, separator) : SetText("?");
}

void KWndText::SetReBornText(int nTimes, char separator)
{
    if (separator)
        SetIntText(nTimes, separator);
    else if (nTimes > 0)
        Print("Tr?ng sinh {} l?n", nTimes);
    else
        SetText("Ch?a tr?ng sinh");
}

void KWndText::SetTongText(std::string_view name, char separator)
{
    // The fixed text replaces an empty name only when there is no separator; with one, the
    // separator stands alone.
    std::string text(separator || !name.empty() ? name : "Chưa vào bang"_tcvn);
    if (separator)
        text += separator;
    // The cut comes after the separator is added, so a name of 63 bytes or more loses it.
    SetText(text.substr(0, kMaxTongLength));
}

host::RefPtr<AsfGlyphBatchNode> Wnd_CreateTextNode(std::string_view text, int nFontSize, uint32_t dwColor,
                                                   int nWrapWidth)
{
    KWndText layout;
    layout.m_nFontSize = nFontSize;
    // The height of 0 makes PlaceBlock put the node below the origin, which the SetPosition at the
    // end undoes.
    layout.SetSize(nWrapWidth, 0);
    layout.SetMultiLine(nWrapWidth > 0);
    // Returns early for an empty text, and SetText does so without the raw font; either way no
    // node is made and null is returned.
    layout.SetTextColor(dwColor, text);
    auto pNode = layout.TakeTextNode();
    if (pNode)
        pNode->SetPosition({});
    return pNode;
}

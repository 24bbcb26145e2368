// A window that shows one game text. The text is TCVN3 and may be encoded: colour codes are honoured, a picture
// leaves a gap, and the other codes are skipped. Engine thread only.
#pragma once

#include "graphics/font/AsfGlyphBatchNode.h"
#include "host/render/TextStyle.h"
#include "widgets/window/KWndWindow.h"

#include <span>

inline constexpr uint32_t WND_S_TEXT_HCENTRE = 0x01;
inline constexpr uint32_t WND_S_TEXT_RIGHT = 0x02;
inline constexpr uint32_t WND_S_TEXT_VCENTRE = 0x04;
inline constexpr uint32_t WND_S_TEXT_BOTTOM = 0x08;
inline constexpr uint32_t WND_S_TEXT_MULTILINE = 0x10;

class KWndText : public KWndWindow {
public:
    /// A longer text is shown whole, but GetText answers only this many bytes of it.
    explicit KWndText(size_t nMaxLength = 63) : m_nMaxLength(nMaxLength) {}

    bool Init(const KIniFile& ini, std::string_view section) override;
    void PaintWindow() override {}
    void Clone(KWndText& copy) const;

    /// Does nothing before the raw font exists. Setting the same plain text again costs only a comparison.
    void SetText(std::string_view text);
    /// The visible characters, without the codes.
    const std::string& GetText() const { return m_Text; }
    /// 2000000000 for a text too long to be an int.
    int GetIntNumber() const;
    /// From now on every text is also stored, terminated, in a buffer that must outlive the window.
    void SetTextPtr(std::span<char> buffer);

    /// Takes effect at once.
    void SetTextColor(uint32_t dwColor);
    void SetTextColor(uint32_t dwColor, std::string_view text);
    uint32_t GetTextColor() const { return m_dwTextColor; }
    void SetTextBorderColor(uint32_t dwColor) { m_dwBorderColor = dwColor; }
    /// These, like the size and the font size, take effect with the next text. Both alignments live in the style
    /// bits alone, so there is no second copy of the horizontal one to fall out of step.
    void SetAlignment(host::HAlign horizontal, host::VAlign vertical = host::VAlign::Top);
    void SetMultiLine(bool bMulti) { SetStyle(WND_S_TEXT_MULTILINE, bMulti); }

    int GetLineCount() const { return m_nLineCount; }
    /// Only remembered: all lines are shown.
    void SetTopLine(int nTopLine);
    int GetTopLine() const { return m_nTopLine; }
    /// Hands over the laid-out glyphs, for a caller that uses the window only to make them. Null when there are none.
    host::RefPtr<AsfGlyphBatchNode> TakeTextNode();

    // Numbers as texts. A separator of 0 is none; any other follows the number in place of its unit.

    void SetIntText(int nNumber, char separator = 0);
    void SetDwordText(uint32_t uNumber, char separator = 0);
    void Set2IntText(int64_t nFirst, int64_t nSecond, char separator);
    void Set2Int64Text(int64_t nFirst, int64_t nSecond, char separator) { Set2IntText(nFirst, nSecond, separator); }
    void Set2IntText64(int64_t nFirst, int64_t nSecond, char separator) { Set2IntText(nFirst, nSecond, separator); }
    void SetMoneyText(int nMoney, std::string_view unit);
    void SetCoinText(int nCoins, char separator = 0);
    void SetStackText(int nCount, char separator = 0);
    void SetAttackText(int nLeast, int nMost, char separator = 0);
    void SetWorldText(int nRank, char separator = 0);
    void SetReBornText(int nTimes, char separator = 0);
    void SetTongText(std::string_view name, char separator = 0);

    int m_nFontSize = 12;
    /// Read from the scheme and copied by Clone; lines are laid out at the font's own height, without it.
    int m_nRowSpacing = 0;
    host::RefPtr<AsfGlyphBatchNode> m_TextRoot; ///< Null until the first text that is not empty.
    int m_nDynamicType = 0;                     ///< See KWndImageTextButton::SetDynamicText.
    int m_nInterceptH = 0;

private:
    void LayOut();
    void PlaceBlock(host::Size block);
    void Store(std::span<const AsfChar> glyphs);
    template <class... Args>
    void Print(fmt::format_string<Args...> format, Args&&... args);

    size_t m_nMaxLength;
    std::string m_Source; ///< As it was given.
    std::string m_Text;
    std::span<char> m_OutsideBuffer;
    uint32_t m_dwTextColor = kNoColor;
    uint32_t m_dwBorderColor = 0;
    int m_nTopLine = 0;
    int m_nLineCount = 1;
};

template <size_t BufferSize>
class KWndSizedText : public KWndText {
public:
    KWndSizedText() : KWndText(BufferSize - 2) {}
};

using KWndText32 = KWndSizedText<32>;
using KWndText64 = KWndSizedText<64>;
using KWndText80 = KWndSizedText<80>;
using KWndText128 = KWndSizedText<128>;
using KWndText256 = KWndSizedText<256>;
using KWndText352 = KWndSizedText<352>;
using KWndText512 = KWndSizedText<512>;

/// The glyphs of an encoded text as a node of their own, wrapped at `nWrapWidth` unless that is 0. Null for an empty
/// text and before the raw font exists.
host::RefPtr<AsfGlyphBatchNode> Wnd_CreateTextNode(std::string_view text, int nFontSize, uint32_t dwColor,
                                                   int nWrapWidth = 0);

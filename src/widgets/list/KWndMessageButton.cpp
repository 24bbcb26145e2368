#include "widgets/list/KWndMessageButton.h"

#include "graphics/font/AsfGlyphBatchNode.h"
#include "graphics/font/AsfMeasure.h"
#include "host/scene/ColorLayer.h"
#include "widgets/list/MessageLayout.h"
#include "widgets/window/WndColor.h"

namespace {

constexpr std::string_view kLightName = "SelHi";
constexpr host::Color kLightColor{255, 230, 120, 90};
constexpr int kLightZOrder = 1;
constexpr int kCaptionZOrder = 2;
constexpr int kMinFontSize = 4;
constexpr int kFallbackFontSize = 12;

constexpr std::string_view kBlanks = "\t \x80";
constexpr std::string_view kEllipsis = "...";
constexpr int kMaxLines = 8;
constexpr int kLineGap = 2;
constexpr int kPadding = 4;
constexpr int kMinWrapWidth = 12;

constexpr int kFirstLinePercent = 56;
constexpr int kIndent = 56;
constexpr int kMinIndentedWidth = 64;
constexpr int kLetterPercent = 62; ///< Of the font size.
constexpr int kMinLetterWidth = 6;
constexpr int kLine2FontSize = 22;
constexpr int kLine2LetterWidth = 13;
constexpr size_t kMaxLine2Bytes = 127;
constexpr uint32_t kLine2Color = 0xFF787878;

/// A label asked for at less than the least size is drawn at the fallback size.
constexpr int DrawnFontSize(int nFontSize)
{
    return nFontSize < kMinFontSize ? kFallbackFontSize : nFontSize;
}

std::string EllipsizeAsfTail(std::string_view line, int nFontSize, int nMaxWidth)
{
    const int nRoom = std::max(nMaxWidth - MeasureAsfTextWidth(kEllipsis, nFontSize), kPadding);
    line = line.substr(0, CountFittingBytes(line, nFontSize, nRoom));
    return std::string(line.substr(0, line.find_last_not_of(kBlanks) + 1)).append(kEllipsis);
}

std::vector<std::string> WrapCaption(std::string_view rest, int nFontSize, int nMaxWidth, size_t maxLines)
{
    std::vector<std::string> lines;
    while (!rest.empty()) {
        const size_t fitting = std::max<size_t>(CountFittingBytes(rest, nFontSize, nMaxWidth), 1);
        if (fitting == rest.size() || lines.size() + 1 == maxLines) {
            lines.push_back(fitting == rest.size() ? std::string(rest) : EllipsizeAsfTail(rest, nFontSize, nMaxWidth));
            break;
        }
        // A word that is wider than the line stays whole.
        const size_t blank = rest.find_last_of(kBlanks, fitting - 1);
        const size_t end = blank != rest.npos ? blank + 1 : std::min(rest.find_first_of(kBlanks), rest.size());
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks, end), rest.size()));
    }
    return lines;
}

/// At most as many bytes as letters of that width fill the span; and, as the font's letters may be wider than that
/// guess, no wider than the span as measured. A cut is marked by "..".
std::string CutToLetters(std::string_view text, int nWidth, int nLetterWidth, int nFontSize)
{
    constexpr std::string_view kMark = "..";
    if (nWidth < 1)
        return std::string(text);
    // Measured at the size that the label is drawn at.
    nFontSize = DrawnFontSize(nFontSize);
    const size_t limit = std::max<size_t>(kMark.size() + 1, nWidth / nLetterWidth);
    if (text.size() <= limit && MeasureAsfTextWidth(text, nFontSize) <= nWidth)
        return std::string(text);
    size_t kept = text.size() <= limit ? text.size() : limit - kMark.size();
    if (MeasureAsfTextWidth(std::string(text.substr(0, kept)).append(kMark), nFontSize) > nWidth) {
        const int nRoom = std::max(nWidth - MeasureAsfTextWidth(kMark, nFontSize), kPadding);
        kept = std::min(kept, CountFittingBytes(text, nFontSize, nRoom));
        // The mark follows the last letter kept, not a blank.
        kept = kept == 0 ? 0 : text.find_last_not_of(kBlanks, kept - 1) + 1;
    }
    return std::string(text.substr(0, kept)).append(kMark);
}

/// Stands a label flush left, in the middle of a band of the button's height.
void PlaceInBand(host::Sprite& label, int nLeft, int nBottom, int nHeight)
{
    label.SetAnchor({});
    label.SetPosition(nLeft, nBottom + std::max(0.0f, (nHeight - AsfSpriteLayoutHeight(&label)) / 2));
}

} // namespace

host::RefPtr<host::Sprite> MakeListBtnLabel(std::string_view text, int nFontSize, uint32_t uColor)
{
    auto pLabel = CreateAsfTextSprite(text, DrawnFontSize(nFontSize), GetColor3B(uColor));
    if (!pLabel)
        pLabel = host::MakeRef<host::Sprite>();
    pLabel->SetAnchor({0.5f, 0.0f});
    return pLabel;
}

void KWndMessageButton::SetFrames(const host::SpriteFrame& normal, const host::SpriteFrame& selected)
{
    m_normalFrame = normal;
    m_selectedFrame = selected;
    SetPicture(host::ButtonState::Normal, normal);
    SetPicture(host::ButtonState::Pressed, selected);
    SetPicture(host::ButtonState::Disabled, normal);
}

void KWndMessageButton::SetSelected(bool bSelected)
{
    SetPicture(host::ButtonState::Normal, bSelected ? m_selectedFrame : m_normalFrame);
}

void KWndMessageButton::SetLit(bool bLit)
{
    RemoveChildByName(kLightName);
    if (!bLit)
        return;
    auto* pLight = CreateChild<host::ColorLayer>(kLightColor, GetContentSize());
    pLight->SetName(kLightName);
    pLight->SetZOrder(kLightZOrder);
}

host::Sprite* KWndMessageButton::AttachCaption(std::string_view line, uint32_t uColor)
{
    const auto pLabel = MakeListBtnLabel(line, m_nFontSize, uColor);
    pLabel->SetName("MsgText");
    AttachChild(pLabel, kCaptionZOrder);
    return pLabel;
}

host::Sprite* KWndMessageButton::AddCaptionLine(std::string line, uint32_t uColor)
{
    m_LineSprites.push_back(AttachCaption(line, uColor));
    m_Lines.push_back(std::move(line));
    return m_LineSprites.back();
}

void KWndMessageButton::RemoveCaption()
{
    for (host::Sprite* pLine : m_LineSprites)
        RemoveChild(pLine);
    m_LineSprites.clear();
    m_Lines.clear();
}

void KWndMessageButton::SetWrappedCaption(std::string_view caption, int nFontSize, uint32_t uColor, int nLeft,
                                          int nWidth)
{
    m_nFontSize = nFontSize;
    const int nHeight = static_cast<int>(GetContentSize().height);
    // Without the font's files the line is taken to be as high as the font size.
    const int nMeasured = MeasureAsfLineHeight(nFontSize);
    const int nLineHeight = nMeasured >= 1 ? nMeasured : (nFontSize >= 1 ? nFontSize : kFallbackFontSize);
    const int nPitch = nLineHeight + kLineGap;
    const int nMaxLines = std::clamp((nHeight - kPadding + kLineGap) / nPitch, 1, kMaxLines);

    const int nMaxWidth = std::max(nWidth, kMinWrapWidth) - kPadding;
    std::vector<std::string> lines = WrapCaption(caption, nFontSize, nMaxWidth, nMaxLines);
    float fBlockHeight = 0;
    for (;;) {
        fBlockHeight = -kLineGap;
        for (const std::string& line : lines)
            fBlockHeight += AsfSpriteLayoutHeight(AddCaptionLine(line, uColor)) + kLineGap;
        // The glyphs may stand taller than the font's line: the last lines make way.
        if (lines.size() < 2 || fBlockHeight <= nHeight)
            break;
        RemoveCaption();
        lines.pop_back();
        lines.back() = EllipsizeAsfTail(lines.back(), nFontSize, nMaxWidth);
    }

    float y = (nHeight + fBlockHeight) / 2;
    for (host::Sprite* pLine : m_LineSprites) {
        y -= AsfSpriteLayoutHeight(pLine);
        pLine->SetPosition(nLeft + nWidth * 0.5f, y);
        y -= kLineGap;
    }
}

void KWndMessageButton::SetTwoLineCaption(std::string_view caption, std::string_view line2, int nFontSize,
                                          uint32_t uColor, int nLeft, int nWidth)
{
    m_nFontSize = nFontSize;
    const int nHeight = static_cast<int>(GetContentSize().height);
    const int nTopBand = nHeight < 2 ? nHeight : nHeight * kFirstLinePercent / 100;
    const int nBottomBand = std::max(1, nHeight - nTopBand);
    if (nWidth >= kMinIndentedWidth) {
        nLeft += kIndent;
        nWidth -= kIndent;
    }

    const int nLetterWidth = std::max(kMinLetterWidth, nFontSize * kLetterPercent / 100);
    PlaceInBand(*AddCaptionLine(CutToLetters(caption, nWidth, nLetterWidth, nFontSize), uColor), nLeft, nBottomBand,
                nTopBand);

    const std::string second = CutToLetters(line2.substr(0, kMaxLine2Bytes), nWidth, kLine2LetterWidth, kLine2FontSize);
    const auto pSecond = MakeListBtnLabel(second, kLine2FontSize, kLine2Color);
    pSecond->SetName("MsgText2");
    PlaceInBand(*pSecond, nLeft, 0, nBottomBand);
    AttachChild(pSecond, kCaptionZOrder);
}

void KWndMessageButton::SetCaptionColor(uint32_t uColor)
{
    // A tint could only darken the colour that the glyphs were made in, so they are made again.
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        host::Sprite* pLine = AttachCaption(m_Lines[i], uColor);
        pLine->SetAnchor(m_LineSprites[i]->GetAnchor());
        pLine->SetPosition(m_LineSprites[i]->GetPosition());
        RemoveChild(std::exchange(m_LineSprites[i], pLine));
    }
}

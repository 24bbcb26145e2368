/*
 * Builds the text button from an engine button that takes the taps and one child that draws the
 * text. Init reads the scheme and creates the engine button; SetText then replaces the child, with
 * a glyph sprite if g_pRawFont is set and an engine label if not. Colour and font size go into the
 * child as it is built, so SetColor ends by setting the text again.
 */
#include "widgets/control/KWndPureTextBtn.h"

#include "base/settings/KIniFile.h"
#include "base/text/CodePage.h"
#include "base/text/Text.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "graphics/font/TextRawFont.h"

namespace {

constexpr int kDefaultFontSize = 12;
constexpr int kMinFontSize = 8;
constexpr size_t kMaxTextLength = 63;
constexpr size_t kSchemeTextSize = 32;
constexpr std::string_view kSpriteName = "WNDTEXT_CHAR_SPRITE";
constexpr std::string_view kLabelName = "WNDTEXT_CHAR_LABEL";

} // namespace

bool KWndPureTextBtn::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    m_nFontSize = std::max(ini.GetInteger(section, "Font", kDefaultFontSize), kMinFontSize);
    SetStyle(WND_S_PURETEXT_CENTRE, ini.GetInteger(section, "CentreAlign", 1) != 0);
    const auto fill = [&](std::string_view key) { return ::GetColor(ini.GetString(section, key)); };
    const auto border = [&](std::string_view key) { return ::GetColor(ini.GetString(section, key, "0,0,0")); };
    // The order must match the fields of Colors: three fills, then three borders.
    m_Colors = {fill("Color"),         fill("OverColor"),         fill("SelColor"),
                border("BorderColor"), border("OverBorderColor"), border("SelBorderColor")};

    if (!m_Button) {
        m_Button = host::MakeRef<host::Button>();
        m_Button->SetAnchor({});
        m_Button->SetClickCallback([this] { NotifyParent(WND_N_BUTTON_CLICK); });
        AttachChild(m_Button, GetZOrder() + 1);
    }
    m_Button->SetContentSize(GetWndSize());
    const std::string text = ini.GetString(section, "Text", {}, kSchemeTextSize);
    // Without a "Text" entry the button keeps the text it had, such as one copied by Clone.
    SetText(text.empty() ? m_sText : text);
    return true;
}

void KWndPureTextBtn::Clone(KWndPureTextBtn& copy) const
{
    KWndWindow::Clone(copy);
    copy.m_Colors = m_Colors;
    copy.m_nFontSize = m_nFontSize;
    copy.m_sText = m_sText;
}

void KWndPureTextBtn::SetText(std::string_view text)
{
    if (!m_Button)
        return;
    // The copy is made before the assignment because SetColor and Init may pass m_sText itself.
    m_sText = std::string(text.substr(0, kMaxTextLength));
    m_Button->RemoveChildByName(kSpriteName);
    m_Button->RemoveChildByName(kLabelName);
    if (!m_sText.empty())
        g_pRawFont ? ShowSprite() : ShowLabel();
}

void KWndPureTextBtn::ShowSprite()
{
    const auto pSprite = CreateAsfTextSprite(m_sText, m_nFontSize, GetColor3B(m_Colors.uNormal));
    if (!pSprite)
        return;
    const host::Size size = pSprite->GetContentSize();
    pSprite->SetName(kSpriteName);
    // A text 61 wide in a window of 100 starts at 19. One wider than the window gets a negative
    // start and sticks out on both sides.
    pSprite->SetPosition({HasStyle(WND_S_PURETEXT_CENTRE) ? (m_Width - std::lround(size.width)) / 2 : 0,
                          (m_Height - std::lround(size.height)) / 2});
    m_Button->AttachChild(pSprite);
}

void KWndPureTextBtn::ShowLabel()
{
    auto* pLabel = m_Button->CreateChild<host::Label>(Tcvn3ToUtf8(m_sText), static_cast<float>(m_nFontSize));
    pLabel->SetName(kLabelName);
    pLabel->SetAnchor({});
    pLabel->SetDimensions(GetWndSize());
    // Centred whatever WND_S_PURETEXT_CENTRE says, unlike the sprite.
    pLabel->SetAlignment(host::HAlign::Center, host::VAlign::Center);
    pLabel->SetTextColor(GetColor3B(m_Colors.uNormal));
}

// Counts half the font size for each byte: 10 bytes at size 12 make 60.
void KWndPureTextBtn::AdjustPosition()
{
    // The font is held to the largest size a text is drawn in, which also keeps the product in range.
    const int nTextWidth = static_cast<int>(m_sText.size()) * std::min(m_nFontSize, kMaxTextFontSize) / 2;
    // Must come before SetSize, while m_Width is still the old width. A window of 100 shrinking to
    // 60 moves right by 20 and so keeps its centre.
    if (HasStyle(WND_S_PURETEXT_CENTRE))
        SetPosition(m_Left + (m_Width - nTextWidth) / 2, m_Top);
    SetSize(nTextWidth, m_Height);
}

void KWndPureTextBtn::SetColor(const Colors& colors)
{
    m_Colors = colors;
    SetText(m_sText);
}

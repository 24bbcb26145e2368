/*
 * Puts a caption on an image button, either as a sprite rendered anew for each label or through a
 * text window held as a member. The sprite takes the font size, offset and colour in force when
 * SetLabel runs, so Init reads those keys before it sets the label.
 */
#include "widgets/control/KWndLabeledButton.h"

#include "base/settings/KIniFile.h"
#include "base/text/Text.h"

namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kMinFontSize = 12;
constexpr size_t kMaxLabelLength = 63;
constexpr size_t kMaxSchemeLabelLength = 31;

// A nonzero offset wins over centring. In a room of 100, a length of 40 starts at 30; a length of
// 120 would start at -10 and is moved to 0, so its beginning stays in view.
int PlaceLabel(int nOffset, int nRoom, float length)
{
    return std::max(nOffset != 0 ? nOffset : (nRoom - static_cast<int>(std::lround(length))) / 2, 0);
}

} // namespace

bool KWndLabeledButton::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndButton::Init(ini, section))
        return false;
    const int nFontSize = ini.GetInteger(section, "Font");
    m_nFontSize = nFontSize < kMinFontSize ? kDefaultFontSize : nFontSize;
    m_LabelOffset = {ini.GetInteger(section, "LabelXOffset"), ini.GetInteger(section, "LabelYOffset")};
    m_FontColor = ::GetColor(ini.GetString(section, "UpColor"));
    SetLabel(ini.GetString(section, "Label", {}, kMaxSchemeLabelLength + 1));
    return true;
}

void KWndLabeledButton::Clone(KWndLabeledButton& copy) const
{
    KWndButton::Clone(copy);
    copy.m_nFontSize = m_nFontSize;
    copy.m_Label = m_Label;
    copy.m_LabelOffset = m_LabelOffset;
    copy.m_FontColor = m_FontColor;
}

void KWndLabeledButton::SetLabel(std::string_view label)
{
    // Hiding comes first, so no outdated caption shows if the label is empty or no sprite can be
    // made.
    if (m_LabelSprite)
        m_LabelSprite->SetVisible(false);
    if (label.empty())
        return;
    m_Label = TEncodeTextCopy(label.substr(0, kMaxLabelLength));
    const auto pSprite =
        CreateAsfTextSprite(m_Label, m_nFontSize < 1 ? kDefaultFontSize : m_nFontSize, GetColor3B(m_FontColor));
    if (!pSprite)
        return;

    // The old sprite leaves only once its successor exists; the exchange stores the new one and
    // hands over the old one in a single step.
    RemoveChild(std::exchange(m_LabelSprite, pSprite));
    const host::Size size = pSprite->GetContentSize();
    pSprite->SetName("WNDTEXT_LABEL");
    pSprite->SetPosition(
        {PlaceLabel(m_LabelOffset.x, m_Width, size.width), PlaceLabel(m_LabelOffset.y, m_Height, size.height)});
    AttachChild(pSprite, GetZOrder() + 1);
}

bool KWndRichLabeledButton::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndButton::Init(ini, section))
        return false;
    m_Label.Init(ini, section);
    // The text window is not a child and so needs the absolute position, which is taken once,
    // here.
    m_Label.SetPosition(m_nAbsoluteLeft, m_nAbsoluteTop);
    return true;
}

bool VTxtLabeledButton::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndButton::Init(ini, section))
        return false;
    const auto read = [&](std::string_view key) { return ::GetColor(ini.GetString(section, key)); };
    const uint32_t uFont = read("Color");
    // A disabled or selected colour whose kRgbMask bits are all 0 falls back to the font colour.
    // The border and over colours are kept as read, black included.
    const auto unlessBlack = [uFont](uint32_t uColor) { return (uColor & kRgbMask) != 0 ? uColor : uFont; };
    m_Colors = {.uFont = uFont,
                .uFontBorder = read("BorderColor"),
                .uOver = read("OverColor"),
                .uOverBorder = read("OverBorderColor"),
                .uDisable = unlessBlack(read("DisableColor")),
                .uDisableBorder = read("DisableBorderColor"),
                .uSelect = unlessBlack(read("SelectColor"))};
    m_Label = ini.GetString(section, "Label", {}, kMaxSchemeLabelLength + 1);

    AddChild(&m_LabelText);
    m_LabelText.Init(ini, section);
    // The text was set up from the button's own section; as a child it has to start at the
    // button's corner, so its position is set after Init.
    m_LabelText.SetPosition(0, 0);
    Enable(ini.GetInteger(section, "Enable", 1) != 0);
    return true;
}

void VTxtLabeledButton::Clone(VTxtLabeledButton& copy) const
{
    KWndWindow::Clone(copy);
    copy.m_Colors = m_Colors;
    copy.m_Label = m_Label;
    copy.m_LabelText.m_nFontSize = m_LabelText.m_nFontSize;
}

void VTxtLabeledButton::SetLabel(std::string_view label)
{
    m_Label = std::string(label.substr(0, kMaxSchemeLabelLength));
    m_LabelText.SetText(m_Label);
}

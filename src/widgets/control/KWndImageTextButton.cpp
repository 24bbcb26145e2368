/*
 * Joins a button to member windows for its value and its text, each set up from a section named
 * after the button's own. The Part key decides in Init whether the bar or the marker becomes a
 * child.
 */
#include "widgets/control/KWndImageTextButton.h"

#include "base/settings/KIniFile.h"

namespace {

constexpr size_t kMaxSectionLength = 31;

enum DynamicType { kUncut, kCutAbove, kCutBelow };

} // namespace

bool KWndImageTextButton::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndButton::Init(ini, section))
        return false;
    bPart = ini.GetInteger(section, "Part", 1) != 0;
    bDynamics = ini.GetInteger(section, "Dynamics") != 0;

    KWndWindow& bar = bPart ? static_cast<KWndWindow&>(m_ImagePart) : m_Image;
    for (const auto& [pChild, suffix] : {std::pair<KWndWindow*, const char*>{&bar, "_Image"}, {&m_Text, "_Text"}}) {
        // The suffix counts towards the 31 characters: a section name of 28 is looked up with only
        // "_Im" added.
        pChild->Init(ini, fmt::format("{}{}", section, suffix).substr(0, kMaxSectionLength));
        AddChild(pChild);
    }
    m_Text.Enable(false);
    m_Image.Enable(false);
    m_ImagePart.Enable(false);
    return true;
}

void KWndImageTextButton::Set2IntValue(int nValue, int nFullValue)
{
    if (bPart)
        m_ImagePart.SetPart(nValue, nFullValue);
    m_Image.SetMoveValue(nValue, nFullValue);
}

void KWndImageTextButton::SetDynamicType(int nType)
{
    if (bPart)
        m_ImagePart.SetType(nType);
}

void KWndImageTextButton::SetImgPos(int x, int y)
{
    if (bDynamics)
        m_ImagePart.SetPosition(x, y);
}

void KWndImageTextButton::SetDynamicText(int nType, int nInterceptH)
{
    m_Text.m_nDynamicType = nType;
    if (nType != kCutAbove && nType != kCutBelow)
        return;
    // For a text at top 10 with font size 16, a height of 18 cuts 8 either way: 18 - 10 above, 10
    // + 16 - 18 below. A height of 5 gives -5 above, so the text is recorded as uncut.
    const int nCut = nType == kCutAbove ? nInterceptH - m_Text.m_Top : m_Text.m_Top + m_Text.m_nFontSize - nInterceptH;
    if (nCut > 0)
        m_Text.m_nInterceptH = nCut;
    else
        m_Text.m_nDynamicType = kUncut;
}

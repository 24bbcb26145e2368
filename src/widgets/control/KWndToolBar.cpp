/*
 * Builds a bar's buttons from scheme data. Init reads the button keys in order, and AddOneWindow
 * has the one shared factory create the class that each section names. Classes must be registered
 * before such a bar is initialised: an unknown one is skipped, and the bar's Init still succeeds.
 */
#include "widgets/control/KWndToolBar.h"

#include "base/settings/KIniFile.h"

namespace {

constexpr size_t kNameSize = 32;

} // namespace

int KComClassFactory::RegisterComClass(const KComClassInfo& one)
{
    // The first class to take a name keeps it.
    if (m_Classes.size() >= kCapacity || FindComClass(&one))
        return 0;
    m_Classes.push_back(one);
    return static_cast<int>(m_Classes.size());
}

const KComClassInfo* KComClassFactory::FindComClass(std::string_view classType) const
{
    const auto found = std::ranges::find(m_Classes, classType, &KComClassInfo::szClassType);
    // Points into m_Classes, so a later RegisterComClass can leave it dangling when the vector
    // grows.
    return found != m_Classes.end() ? &*found : nullptr;
}

const KComClassInfo* KComClassFactory::FindComClass(const KComClassInfo* pDest) const
{
    return pDest ? FindComClass(pDest->szClassType) : nullptr;
}

host::RefPtr<KWndWindow> KComClassFactory::CreateComObject(std::string_view classType) const
{
    const KComClassInfo* pClass = FindComClass(classType);
    return pClass && pClass->pfnCreateObject ? pClass->pfnCreateObject() : nullptr;
}

KComClassFactory* gGetComClassFactory()
{
    static KComClassFactory gs_Factory;
    return &gs_Factory;
}

bool KWndToolBar::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndImage::Init(ini, section))
        return false;
    FreeAllWindow();
    for (int i = 0; const auto name = ini.Find(section, fmt::format("Button{}", i)); ++i)
        AddOneWindow(ini, name->substr(0, kNameSize - 1));
    return true;
}

bool KWndToolBar::AddOneWindow(const KIniFile& ini, std::string_view section)
{
    const auto pButton = gGetComClassFactory()->CreateComObject(ini.GetString(section, "ClassType", {}, kNameSize));
    if (!pButton)
        return false;
    // Listed and attached before its own Init, so a button whose Init fails stays in the bar.
    m_Buttons.push_back({pButton, std::string(section)});
    AddChild(pButton);
    return pButton->Init(ini, section);
}

void KWndToolBar::UpdateData()
{
    for (const KButtonInfo& button : m_Buttons) {
        if (!button.m_pButton->IsDestroying())
            button.m_pButton->UpdateData();
    }
}

void KWndToolBar::FreeAllWindow()
{
    // The exchange empties the list first and keeps the buttons alive until the loop ends.
    for (const KButtonInfo& button : std::exchange(m_Buttons, {}))
        button.m_pButton->RemoveFromParent();
}

void KWndToolBar::Clone(KWndToolBar& copy) const
{
    KWndImage::Clone(copy);
    // Buttons are not copied: unless this bar has none, the copy keeps its own.
    if (m_Buttons.empty())
        copy.FreeAllWindow();
}

/*
 * Opens scheme files and keeps the two lists behind a form: its controls, laid out in the order of
 * adding, and its message handlers, of which the first match runs.
 */
#include "widgets/window/KWndForm.h"

std::unique_ptr<KIniFile> Wnd_OpenScheme(std::string_view folder, std::string_view file)
{
    if (folder.empty() || file.starts_with('\\'))
        return g_OpenIniFile(file);
    return g_OpenIniFile(fmt::format("{}\\{}", folder, file));
}

void KWndControlList::AddControl(KWndWindow& control, std::string_view section)
{
    // Only the pointer is kept, so the control must live as long as this list is used.
    m_Controls.push_back({&control, std::string(section)});
}

void KWndControlList::AddHandler(uint32_t uMsg, const KWndWindow* pSender, Handler handler)
{
    m_Routes.push_back({uMsg, pSender, std::move(handler)});
}

void KWndControlList::InitControls(const KIniFile& ini) const
{
    for (const Control& control : m_Controls)
        control.pWnd->Init(ini, control.section);
}

bool KWndControlList::Dispatch(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) const
{
    // Order decides: a handler for any sender hides those added after it for the same message.
    const auto route = std::ranges::find_if(m_Routes, [&](const Route& candidate) {
        return candidate.uMsg == uMsg && (!candidate.pSender || ToParam(candidate.pSender) == uParam);
    });
    if (route == m_Routes.end())
        return false;
    // A copy, as the handler may add others.
    const Handler handler = route->handler;
    handler(uParam, nParam, nExtra);
    return true;
}

/*
 * Fills the rules list whenever the scheme is loaded; opening the window only creates it and
 * brings it up.
 */
#include "ui/task/KUiRules.h"

#include "base/text/Format.h"
#include "base/text/Text.h"
#include "widgets/window/WndMessage.h"

KUiRules::KUiRules() : KGameWindow({.file = "UiRules.ini"})
{
    AddControl(m_Title, "Title");
    AddControl(m_RulesList, "RulesList");
    AddButton(m_CloseBtn, "CloseBtn", [] { CloseWindow(); });
    On(WND_N_LIST_SELECT, m_RulesList, [](intptr_t) {});
}

KUiRules* KUiRules::OpenWindow()
{
    KUiRules* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->Show();
    pSelf->BringToTop();
    return pSelf;
}

void KUiRules::OnSchemeLoaded(const KIniFile& ini)
{
    // Emptied first, so loading a scheme again does not double the lines.
    m_RulesList.Clear();
    // Missing and empty lines are skipped but still use up a number of the count.
    const int nCount = std::min(ini.GetInteger("Content", "Count", 0), kMaxLines);
    for (int n = 1; n <= nCount; ++n) {
        const std::string line = ini.GetString("Content", fmt::format("Content_{}", n), "", 512);
        if (!line.empty())
            m_RulesList.AddOneMessage(TEncodeTextCopy(line));
    }
    m_RulesList.JumpTop();
}

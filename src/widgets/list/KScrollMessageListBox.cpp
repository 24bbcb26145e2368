#include "widgets/list/KScrollMessageListBox.h"

#include "base/settings/KIniFile.h"

namespace {

constexpr int kDefaultFontSize = 12;

int Successor(int n)
{
    return n < std::numeric_limits<int>::max() ? n + 1 : n;
}

} // namespace

KScrollMessageListBox::KScrollMessageListBox()
{
    AddChild(&m_MsgList);
    AddChild(&m_Scroll);
}

bool KScrollMessageListBox::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    const std::string listSection = fmt::format("{}_List", section);
    m_MsgList.Init(ini, listSection);
    m_nLineHeight = Successor(ini.GetInteger(listSection, "Font", kDefaultFontSize));
    m_Scroll.Init(ini, fmt::format("{}_Scroll", section));

    ini.GetInteger2(section, "MsgLineCount", m_nMinLineCount, m_nMaxLineCount);
    m_nMinLineCount = std::max(m_nMinLineCount, 0);
    m_nMaxLineCount = std::max(m_nMaxLineCount, Successor(m_nMinLineCount));

    if (HasStyle(WND_S_DUMMY)) {
        const tagRECT bounds = GetAllChildLayoutRect();
        SetSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
    }
    return true;
}

int KScrollMessageListBox::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    switch (uMsg) {
    case WND_N_SCROLL_CHANGE:
        if (uParam == ToParam(&m_Scroll))
            m_MsgList.SetFirstShowLine(static_cast<int>(nParam));
        return 0;
    case WND_N_LIST_SELECT:
        if (nParam < 0)
            return KWndWindow::WndProc(uMsg, uParam, nParam, nExtra);
        ScrollToMessage(static_cast<int>(nParam));
        [[fallthrough]];
    case WND_N_CHILD_EVENT:
    case WND_N_MSGLIST_DBLCLICK: NotifyParent(uMsg, nParam); return 0;
    default: return KWndWindow::WndProc(uMsg, uParam, nParam, nExtra);
    }
}

void KScrollMessageListBox::ScrollToMessage(int nIndex)
{
    const int nLine = m_MsgList.GetItemLineCount(nIndex);
    const int nFirst = m_MsgList.GetFirstShowLine();
    if (nLine < nFirst)
        m_Scroll.SetScrollPos(nLine);
    else if (nLine - nFirst >= m_MsgList.GetMaxShowLine())
        m_Scroll.SetScrollPos(nLine - m_MsgList.GetMaxShowLine() + 1);
}

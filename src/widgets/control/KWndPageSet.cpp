/*
 * Keeps pages and their tab buttons paired in one list, where a page's place is its index, and
 * switches between them. Adding a page and clicking a tab both lead to ActivePage, which hides the
 * other pages, raises the chosen one and then lifts the buttons above it.
 */
#include "widgets/control/KWndPageSet.h"

bool KWndPage::Init(const KIniFile& ini, std::string_view section)
{
    m_bActive = false;
    if (!KWndImage::Init(ini, section))
        return false;
    Hide();
    return true;
}

bool KWndPageSet::Init(const KIniFile& ini, std::string_view section)
{
    m_nAcitvePage = 0;
    return KWndImage::Init(ini, section);
}

int KWndPageSet::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    if (uMsg == WND_N_BUTTON_CLICK)
        OnPageBtnClick(FromParam<const KWndWindow>(uParam));
    return KWndWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

bool KWndPageSet::AddPage(KWndPage* pPage, KWndButton* pPageBtn)
{
    if (!pPage || !pPageBtn)
        return false;
    AddChild(pPage);
    m_vecPageBtnPairList.push_back({pPage, pPageBtn});

    // A page set that was never read from a scheme shows its first page, with that page's button checked.
    const int nWanted = std::max(m_nAcitvePage, 0);
    // Resetting the index makes ActivePage run in full for a page that is already active, so the
    // new button is attached and raised too. With page 1 active, a third page gives nWanted 1 and
    // page 1 is shown again.
    if (GetPageNumber() > 1) {
        pPage->Hide();
        m_nAcitvePage = -1;
    }
    ActivePage(nWanted, true);
    return true;
}

bool KWndPageSet::ActivePage(int nPageIndex, bool bInit)
{
    KWndPage* pActive = GetPageFromIndex(nPageIndex);
    if (!pActive || nPageIndex == m_nAcitvePage)
        return false;
    m_nAcitvePage = nPageIndex;

    for (const KWndPageBtnPair& pair : m_vecPageBtnPairList) {
        if (pair.pPage != pActive) {
            pair.pPage->m_bActive = false;
            pair.pPage->Hide();
        }
    }
    pActive->Show();
    pActive->m_bActive = true;
    pActive->BringToTop();

    for (const KWndPageBtnPair& pair : m_vecPageBtnPairList) {
        AddChild(pair.pPageBtn);
        // Their nodes too, or the page that has just been raised would be drawn over them.
        pair.pPageBtn->BringToTop();
        pair.pPageBtn->CheckButton(pair.pPage == pActive);
    }
    if (!bInit)
        NotifyParent(WND_N_PAGE_ACTIVATE, nPageIndex);
    return true;
}

void KWndPageSet::OnPageBtnClick(const KWndWindow* pBtn)
{
    // Searching first means that a null or unknown sender is not dereferenced, since AddPage keeps
    // null out of the list.
    const auto clicked = std::ranges::find(m_vecPageBtnPairList, pBtn, &KWndPageBtnPair::pPageBtn);
    if (clicked == m_vecPageBtnPairList.end() || IsDestroying() || pBtn->IsDestroying() || pBtn->GetParentWnd() != this)
        return;
    ActivePage(static_cast<int>(clicked - m_vecPageBtnPairList.begin()));
    // ActivePage returns early for the tab that is already active, so the checks are set again
    // here.
    for (const KWndPageBtnPair& pair : m_vecPageBtnPairList)
        pair.pPageBtn->CheckButton(pair.pPageBtn == pBtn);
}

KWndPage* KWndPageSet::GetPageFromIndex(int nPageIndex) const
{
    return nPageIndex >= 0 && nPageIndex < GetPageNumber() ? m_vecPageBtnPairList[nPageIndex].pPage : nullptr;
}

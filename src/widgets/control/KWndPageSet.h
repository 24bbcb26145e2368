// Tab pages: each page is paired with the button that selects it, and one shows at a time. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"

class KWndPage : public KWndImage {
public:
    /// Leaves the page hidden.
    bool Init(const KIniFile& ini, std::string_view section) override;

    bool m_bActive = false;
};

class KWndPageSet : public KWndImage {
public:
    /// Takes page 0 for the active one, without showing it.
    bool Init(const KIniFile& ini, std::string_view section) override;
    /// A click on a tab selects its page, and still goes on to the parent.
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;

    /// Neither is owned. Add the pages after their Init: the active one shows once there are two.
    bool AddPage(KWndPage* pPage, KWndButton* pPageBtn);
    /// False for the active page and for one that does not exist. Sends WND_N_PAGE_ACTIVATE unless `bInit`.
    bool ActivePage(int nPageIndex, bool bInit = false);
    void OnPageBtnClick(const KWndWindow* pBtn);

    KWndPage* GetActivePage() const { return GetPageFromIndex(m_nAcitvePage); }
    KWndPage* GetPageFromIndex(int nPageIndex) const;
    int GetPageNumber() const { return static_cast<int>(m_vecPageBtnPairList.size()); }

    int m_nAcitvePage = -1;

private:
    struct KWndPageBtnPair {
        KWndPage* pPage;
        KWndButton* pPageBtn;
    };

    std::vector<KWndPageBtnPair> m_vecPageBtnPairList;
};

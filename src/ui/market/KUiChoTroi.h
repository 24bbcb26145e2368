// The open market: listings of six category tabs, narrowed by filters, a search and a price cap, five rows to a page,
// and the player's own history in five tabs. The server feeds it pages and results (ChoTroiSync.cpp); the window asks
// for pages with paced requests, at most one every 350 ms. Engine thread only.
//
// | file | holds |
// |------|-------|
// | KUiChoTroi.cpp | opening, modes, tabs, pages, selection, actions, closing |
// | ChoTroiSync.cpp | the server's messages |
// | ChoTroiList.cpp | the rows, their cells and the loading indicator |
// | ChoTroiFilters.cpp | the filter, sort and attribute menus and the search |
// | ChoTroiLayout.cpp | the scheme and the fitting to the screen |
#pragma once

#include "core/shell/GameRecords.h"
#include "host/scene/ColorLayer.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

/// One listing as the market keeps it.
struct KUiChoTroiRow {
    PostMsgItem Item{};
    int nItemIdx = 0; ///< The display item made from Item, 0 none.
    int64_t nListingId = 0;
    std::string szItem;   ///< The display item's name.
    std::string szSeller; ///< The seller, or on history pages the other party; at most 31 bytes.
    uint32_t dwPrice = 0; ///< Silver in lượng, or Xu.
    uint32_t dwRemainSec = 0;
    uint8_t byCurrency = 0;
    uint8_t byBadge = 0;
    uint8_t bySameServer = 0;
    uint8_t byState = 0;
    uint8_t byMine = 0;
};

/// Fills in the market's tax percentages; false until the server has sent its setting.
bool ChoTroiGetTax(int& nLocalPercent, int& nCrossPercent);

class KUiChoTroi : public KGameWindow<KUiChoTroi, KWndShowAnimate> {
public:
    static constexpr int kRowSlots = 8;
    static constexpr int kTabs = 6;
    static constexpr int kFilters = 5;
    static constexpr int kPacingMs = 350;

    KUiChoTroi();

    /// For the own server only when nScope is 1, else for all servers.
    static KUiChoTroi* OpenWindow(int nScope = 0);
    /// Shows a hidden market again with its last scope; false when there is none or it shows.
    static bool OpenIfAlive();
    /// Closes the dialogs too. Hiding keeps the rows, page, tabs, filters and mode.
    static void CloseWindow(bool bDestroy);
    static void LoadScheme(std::string_view folder);

    /// Every message of the server, whether or not the window exists.
    static void OnSync(const void* pData, int nLen);
    static void OnResult(int nAct, int nResult, int nReturned);
    /// Sends a request of another market window, and counts it for the pacing.
    static void SendCommand(const void* pRecord);
    /// The seconds left of a row, counted down from its page's arrival, never below 0.
    uint32_t RowRemainSec(const KUiChoTroiRow& row) const;

    static int VisibleRows() { return 5; }
    int RowCount() const { return m_nRowCount; }
    int SelectedRow() const { return m_nSelRow; }
    const KUiChoTroiRow& Row(int n) const { return m_Rows.at(n); }
    bool IsHistory() const { return m_bHistory; }

    void SetHistoryMode(bool bHistory);
    void SelectTab(int n);
    void SelectHistoryTab(int n);
    void SelectRow(int n);
    void OnMenuSelected(int nMenu, int nSel);
    /// The buttons' actions on the selected row: push it up, take it back, buy it.
    void Bump();
    void Cancel();
    void Buy();

    void PaintWindow() override;
    /// Also while hidden: a request that waits for its slot leaves on time.
    void Breathe() override { SendPendingRequest(); }

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;
    void MakeRowSlot(int nRow);

    // Modes, pages, requests
    void ChangePage(int nDelta);
    void UpdatePageText();
    void ReloadList();
    void RequestPage();
    void SendPendingRequest();
    void OnItemClick(KWndWindow* pBox);
    void UpdateUnlistBtn();
    void OnClose();
    void ClearRowItems();
    void ClearShownRows();
    void OnPage(const void* pData, int nLen);
    void AfterPage();
    void SendNow(const struct MKT_UI_C2S& request);

    // The list
    void BindRowItems();
    void RefreshRowLabels();
    void RefreshRow(int j, int nRowTop, int nRowH, int nTextH);
    void ShowListLoading();
    void HideListLoading();
    bool OnBarTouch(int nRow, host::Vec2 point) const;
    int Sx(int nValue) const;

    // Filters and search
    void PopupFilter(int nFilter);
    void PopupSort();
    void PopupAttr();
    void PopupMenu(int nMenuId, KWndWindow& button, const std::vector<std::string>& items, int nSelected);
    void RefreshFilterColors();
    void RestartSearch();
    void StopSearch();

    // Layout
    void LayoutFrame();
    void PlaceControls(const KIniFile& ini);
    void PlaceBumpButtons(const KIniFile& ini);
    void FitArt();

    std::array<KWndButton, kTabs> m_TabBtn;
    std::array<KWndButton, 5> m_HisTabBtn;
    KWndEdit32 m_EditName;
    KWndEdit32 m_EditPrice;
    std::array<KWndLabeledButton, kFilters> m_FilterBtn;
    KWndLabeledButton m_SortBtn;
    KWndLabeledButton m_AttrBtn;
    KWndEdit32 m_EditAttrMin;
    KWndText32 m_PageText;
    KWndButton m_BtnPrev, m_BtnNext, m_BtnRefresh, m_BtnHistory, m_BtnBump;
    KWndLabeledButton m_BtnSell;
    KWndButton m_BtnBuy, m_BtnUnlist, m_BtnClose;
    std::array<KWndObjectBox, kRowSlots> m_ItemBox;
    std::array<KWndText80, kRowSlots> m_RowName;
    std::array<KWndText32, kRowSlots> m_RowSeller, m_RowOrigin, m_RowPrice, m_RowTime, m_RowBadge;
    std::array<KWndText32, 5> m_ColHead;
    KWndText32 m_LoadText;
    std::array<host::RefPtr<host::ColorLayer>, kRowSlots> m_BadgeBg;
    std::array<host::RefPtr<host::ColorLayer>, kRowSlots> m_RowBar;
    std::array<std::array<host::RefPtr<host::ColorLayer>, 4>, kRowSlots> m_RowEdge;
    std::string m_RowImage; ///< The row picture that the scheme names; no row draws it.

    std::array<KUiChoTroiRow, kRowSlots> m_Rows;
    int m_nRowCount = 0;
    int m_nSelRow = -1;
    int m_nPage = 0;
    int m_nPageCount = 1;
    int m_nTab = 0;
    int m_nHisTab = 0;
    std::array<int, kFilters> m_nFilterSel{};
    int m_nSortSel = 0;
    int m_nAttrSel = 0;
    int m_nScope = 0;
    uint32_t m_dwRowsTime = 0;
    uint32_t m_dwLastRequest = 0;
    bool m_bEverRequested = false; ///< m_dwLastRequest means something.
    bool m_bRequestDirty = false;
    bool m_bListLoading = false;
    bool m_bHistory = false;
    bool m_bInitialized = false;
    int m_nFitW = 0;

    static inline int ms_nCreateScope = 0;
};

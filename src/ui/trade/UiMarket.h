// The coin shop: the item mall's goods tab by tab, six to a page, each bought with coins or locked coins through the
// coin-shop confirm, which this window's breath then paces one unit at a time. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <vector>

class UiMarket : public KGameWindow<UiMarket, KWndMovingImage> {
public:
    static constexpr int kSlots = 6;
    static constexpr int kTabs = 7;
    /// A unit goes out on every game tick that is a multiple of this.
    static constexpr int kBuyPace = 10;

    UiMarket();

    static UiMarket* OpenWindow();
    /// Also takes the confirm with it, and gives the UI status back.
    static void CloseWindow(bool bDestroy = false);
    static void LoadScheme(const char* pScheme = nullptr);
    /// The goods of the tab have all arrived.
    static void UpdateItems(int nTab);
    static void SetBuyTime();
    static void ClearBuyTime();
    /// The buy buttons of the slot that shows this offer.
    static void EnableBuyBtn(short shIndex);

    void SetPage(int nIndex);
    void ClearItem();
    void Clear();
    void Breathe() override;

    std::vector<KUiObjAtContRegion> m_pObjsList;
    int m_nObjCount = 0;
    int m_nPageCount = 0;
    int m_nCurrentPage = 0;
    int m_nCurrentTab = 0;
    int m_nPageEndRemainObj = 0;
    bool m_BuyTime = false;
    int m_nSupshopTutorialObjIndex = -1;
    std::array<int16_t, kSlots> m_ShopIndex{-1, -1, -1, -1, -1, -1};
    std::array<KWndImage, kSlots> m_ItemBackground;
    std::array<KWndObjectBox, kSlots> m_ItemsBox;
    std::array<KWndButton, kSlots> m_BuyBtn;
    std::array<KWndButton, kSlots> m_BuyCoinLockBtn;
    KWndButton m_PreBtn;
    KWndText32 m_PageInfo;
    KWndText32 m_PlayerCoin, m_PlayerCoinLock;
    KWndButton m_NextBtn, m_CloseBtn;
    std::array<KWndButton, kTabs> m_SellTypeBtn;
    std::array<KWndText80, kSlots> m_GoodsName;
    std::array<KWndText32, kSlots> m_OriginalPrice, m_Price;
    std::array<KWndText32, kSlots> m_OriginalPriceNo, m_PriceNo;
    KWndButton m_Prepaid;

private:
    void Initialize() override;
    void Layout();
    void ShowTab(int nTab);
    void ShowSlot(int nSlot, bool bShow);
    void Buy(int nSlot, int nMoneyType);
    /// Forgets the goods, which a tab's arrival brings anew.
    void Forget();
};

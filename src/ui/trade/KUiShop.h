// The window of an NPC's shop: its goods page by page, and the buy, sell and repair modes that decide what a tap on the
// player's items does. The server chooses one of two layouts for each sale. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <vector>

class KUiShop : public KGameWindow<KUiShop, KWndMovingImage> {
public:
    /// A paced purchase sends one request every this many breaths.
    static constexpr int kBuyPace = 10;
    static constexpr int kMaxPaced = 60;

    KUiShop();

    /// nRate is the surcharge in percent; a shop of the other layout is made anew.
    static KUiShop* OpenWindow(int nRate, int bNewShop);
    /// Gives the UI status back.
    static void CloseWindow(bool bDestroy = false);
    static void LoadScheme(const char* pScheme = nullptr);
    static void ClearBuyTime();
    /// Buys `nCount` units of the ware, 1 to 60, one every kBuyPace breaths, the first at once.
    static void SetBuyTime(const KUiObjAtContRegion* pObj, int nCount);

    void UpdateData() override;
    void Breathe() override;
    void SetPage(int nIndex);
    void Clear();
    /// For the auto-play: the ware that it buys, with its price; -1 without goods.
    int Pri_GetEndItem(int& nPrice);
    void Pri_BuyItem(int nBuyIdx);

    std::vector<KUiObjAtContRegion> m_pObjsList; ///< The page is in nContainer.
    KUiObjAtContRegion m_ItemInfo;
    int m_nObjCount = 0;
    int m_nPageCount = 0;
    int m_nCurrentPage = 0;
    int16_t m_BuyTime = 0;
    int16_t m_Rate = 0;

    KWndObjectMatrix m_ItemsBox;
    KWndButton m_BuyBtn, m_SellBtn, m_RepairBtn, m_PreBtn, m_NextBtn;
    KWndButton m_CloseBtn;
    KWndText32 m_PageText;
    KWndLabeledButton m_BuyBtnN, m_SellBtnN, m_RepairBtnN, m_PreBtnN, m_NextBtnN;
    KWndImage m_TitleImg;

    static inline bool m_bNewShop = false;

private:
    /// The five buttons of a layout: buy, sell, repair, previous, next.
    std::array<KWndButton*, 5> LayoutButtons(bool bNew);
    void Initialize() override;
    void Layout();
    void OnModeButton(UISYS_STATUS eMode);
    void OnTapWare(const KUiDraggedObject& object);
    /// The price with the surcharge, which only silver prices bear.
    int64_t WithSurcharge(int nPrice) const;
};

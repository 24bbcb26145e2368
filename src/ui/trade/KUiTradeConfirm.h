// The dialogs that confirm a payment: one item sold, repaired or bought (KUiTradeConfirm), a number of one NPC ware
// (KUiTradeConfirm2), and a number of one item of the coin shop, which the coin shop then buys one unit at a time
// (KUiTradeConfirm3). Prices times counts are worked out in 64 bits. Engine thread only.
#pragma once

#include "base/settings/KIniFile.h"
#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndImageTextButton.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

#include <memory>

enum TRADE_CONFIRM_ACTION { TCA_BUY, TCA_SALE, TCA_REPAIR, TCA_PLAYERSH };

class KUiTradeConfirm : public KGameWindow<KUiTradeConfirm, KWndImage> {
public:
    KUiTradeConfirm();

    /// Null when either is missing.
    static KUiTradeConfirm* OpenWindow(const KUiObjAtContRegion* pObj, const KUiItemBuySelInfo* pPriceInfo,
                                       TRADE_CONFIRM_ACTION eAction);
    static void CloseWindow(bool bDestroy = false);
    void Show() override;

    KWndText32 m_ItemName;
    KWndText32 m_Money;
    KWndImage m_BuyImg, m_SaleImg, m_RepairImg;
    KWndButton m_OkBtn, m_CancelBtn;
    KUiObjAtContRegion m_ItemInfo;
    KUiItemBuySelInfo m_PriceInfo;
    uint32_t m_uNormalPriceColor = 0;
    uint32_t m_uNotEnoughMoneyPriceColor = 0;
    int bPShop = 0;
    int bPShopXu = 0;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnOk();
    void Finish();
};

class KUiTradeConfirm2 : public KGameWindow<KUiTradeConfirm2, KWndImage> {
public:
    static constexpr int kMaxCount = 100;

    KUiTradeConfirm2();

    static KUiTradeConfirm2* OpenWindow(const KUiObjAtContRegion* pObj, const KUiItemBuySelInfo* pPriceInfo);
    void Show() override;
    void Hide() override;
    void Breathe() override;
    void OnBuy();
    /// Keeps the count within what the money, the potion limit and the shop allow.
    void OnCheckInput();

    KWndText32 m_ItemName, m_Money, m_Title;
    KWndEdit32 m_ItemCount;
    KWndButton m_OkBtn, m_CancelBtn, m_IncBtn, m_DecBtn;
    KUiObjAtContRegion m_ItemInfo;
    KUiItemBuySelInfo m_PriceInfo;
    int16_t m_shType = 0;
    uint32_t m_uNormalPriceColor = 0;
    uint32_t m_uNotEnoughMoneyPriceColor = 0;
    std::string m_szMoneyUnit;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;
    int64_t Money() const;
    int Count() const;
    void OnIncrease();
};

class KUiTradeConfirm3 : public KGameWindow<KUiTradeConfirm3, KWndImage> {
public:
    /// m_BuyNum is 16-bit.
    static constexpr int kMaxCount = 32767;

    KUiTradeConfirm3();

    /// Without an object the dialog keeps the item that it holds. nMoneyType 0 is coins, 1 locked coins.
    static KUiTradeConfirm3* OpenWindow(const KUiObjAtContRegion* pObj, int nMoneyType);
    /// Destroying gives the display item back.
    static void CloseWindow(bool bDestroy = false);
    /// Whether the dialog shows this offer, not yet confirmed.
    static int IsExist(int nBuyIdx);
    /// One unit of a confirmed purchase.
    static void SendBuyCmd();

    void Show() override;
    void Hide() override;
    void Breathe() override;
    void OnCheckInput();

    KWndButton m_OkBtn, m_CancelBtn;
    KWndImage ItemsBox;
    KWndText80 GoodsName;
    KWndText32 TotalPrice;
    KWndEdit32 EditCount;
    KWndImageTextButton IncBtn, DecBtn;
    /// After SaveItem, Obj.uId is the display item; Region.h the market index, v the price in coins, Width the tab.
    KUiObjAtContRegion m_ItemInfo;
    int16_t m_BuyNum = 0;
    uint8_t m_BuyNo = 0;
    int m_PlayerCoin = 0;
    int m_nMoneyType = 0;
    KWndImage m_MoneyTypeIcon;
    std::unique_ptr<KIniFile> pIni;
    bool m_bDoneBuy = false;
    bool m_bHoldItem = false;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;
    void SaveItem(const KUiObjAtContRegion& object);
    void ReleaseItem();
    void ShowItemControls(bool bShow);
    int64_t Money() const;
    /// How many units the money pays for; 0 for an item without a price.
    int64_t Affordable() const;
    int Count() const;
    void SetCount(int64_t nCount);
    void OnBuy();
    void EndRun();
};

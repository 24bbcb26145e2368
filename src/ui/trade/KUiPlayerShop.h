// A player's stall: the price of one bag item (KUiSetPrice), the stall's advertisement, with which the stall may start
// (KUiSaleTitle), and the view of another player's stall or of one container of their items (KUiItemSale).
// Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KWndRequester.h"

class KUiSetPrice : public KGameWindow<KUiSetPrice, KWndImage> {
public:
    KUiSetPrice();

    /// Null when either is missing.
    static KUiSetPrice* OpenWindow(const KUiObjAtContRegion* pObj, const KUiItemBuySelInfo* pPriceInfo);
    void Show() override;
    void Hide() override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    void SetPrice();

    KWndText32 m_ItemName;
    KWndEdit32 m_Priced;
    KWndButton m_OkBtn, m_CancelBtn;
    KUiObjAtContRegion m_ItemInfo;
    KUiItemBuySelInfo m_PriceInfo;

private:
    /// Negative prices become 0, and those above the core's limit the limit.
    int TidyPrice();
    void Price(int nPrice);
};

class KUiSaleTitle : public KGameWindow<KUiSaleTitle, KWndImage> {
public:
    /// The longest advertisement, in bytes.
    static constexpr size_t kMaxAdvertisement = 17;

    KUiSaleTitle();

    /// A non-zero uParam also starts the stall, and then tells the requester.
    static KUiSaleTitle* OpenWindow(KWndWindow* pRequester, unsigned uParam, KWndWindow* pAdvBtn = nullptr);
    static void CloseWindow(bool bDestroy = false);
    void Hide() override;
    void OnOk();

    KWndEdit32 m_String;
    KWndButton m_OkBtn, m_CancelBtn;
    KWndRequester m_Requester;

private:
    void OnDestroy() override;
};

class KUiItemSale : public KGameWindow<KUiItemSale, KWndShowAnimate> {
public:
    /// The largest stall.
    static constexpr int kMaxWares = 60;

    KUiItemSale();

    /// 0 opens the other player's stall, with buying; any other value shows their items of that container.
    static KUiItemSale* OpenWindow(int nRoom);
    /// Always destroys, and tells the core that the view ended.
    static void CloseWindow();
    static void LoadScheme(const char* pScheme = nullptr);

    void UpdateData() override;
    /// A stall's view closes as soon as the bag is shut.
    void Breathe() override;
    /// An item at that cell was sold.
    void UpdateItem(unsigned X, unsigned Y);

    KWndButton m_CloseBtn;
    KWndObjectMatrix m_ItemBox;
    KWndText m_Name;
    KWndText m_Title;
    int m_bViewItem = 0;

    static inline bool s_bPShopView = false;
    static inline bool s_bPShopIni = false;

private:
    void Initialize() override;
    void Layout();
    void OnTapWare(const KUiDraggedObject& object);
};

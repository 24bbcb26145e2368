/*
 * Implements three dialogs that confirm a payment. Each OpenWindow copies the ware into the dialog
 * before showing it, and confirming works from that copy. The first two send one request to the
 * core when confirmed. The third only stores a count and starts a run through UiMarket, after
 * which each SendBuyCmd call buys one unit. The two dialogs with a count limit it on every edit
 * and again in Breathe, because the money can change while they are open.
 */
#include "ui/trade/KUiTradeConfirm.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/UiSound.h"
#include "ui/trade/TradeSupport.h"
#include "ui/trade/UiMarket.h"
#include "widgets/window/WndColor.h"

#include <algorithm>

namespace {

constexpr int kSilver = 0;
constexpr int kLockedCoins = 6;

void ReadPriceColors(const KIniFile& ini, uint32_t& uNormal, uint32_t& uShort)
{
    uNormal = ::GetColor(ini.GetString("Price", "Color", ""));
    uShort = ::GetColor(ini.GetString("Price", "CantBuyColor", ""));
}

// With uCoins 1 the coins are asked for; with 0 the kind of money is chosen by nKind. Without a
// core the result is 0, so a ware with a price counts as too dear.
int64_t HeldMoney(uintptr_t uCoins, intptr_t nKind)
{
    return g_pCoreShell ? g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, uCoins, nKind) : 0;
}

/// Potions are counted as the bag counts them, script potions too.
bool IsMedicine(const KUiGameObject& object)
{
    // An object that cannot be found is treated as no potion, so the potion limit does not apply
    // to it.
    const KItem* pItem = trade::FindItem(object);
    return pItem && KUiItem::IsMedicine(*pItem);
}

void PresentDialog(KWndWindow& dialog)
{
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    dialog.BringToTop();
    dialog.Show();
}

} // namespace

// ---- One item

KUiTradeConfirm::KUiTradeConfirm() : KGameWindow({.file = "UiTradeConfirmWnd.ini"})
{
    AddControl(m_ItemName, "ItemName");
    AddControl(m_Money, "Price");
    AddControl(m_BuyImg, "BuyImg");
    AddControl(m_SaleImg, "SaleImg");
    AddControl(m_RepairImg, "RepairImg");
    AddButton(m_OkBtn, "OkBtn", [this] { OnOk(); });
    AddButton(m_CancelBtn, "CancelBtn", [this] { Finish(); });
}

void KUiTradeConfirm::OnSchemeLoaded(const KIniFile& ini)
{
    ReadPriceColors(ini, m_uNormalPriceColor, m_uNotEnoughMoneyPriceColor);
    m_Money.SetIntText(m_PriceInfo.nPrice);
}

KUiTradeConfirm* KUiTradeConfirm::OpenWindow(const KUiObjAtContRegion* pObj, const KUiItemBuySelInfo* pPriceInfo,
                                             TRADE_CONFIRM_ACTION eAction)
{
    if (!pObj || !pPriceInfo)
        return nullptr;
    KUiTradeConfirm* pSelf = Create();
    if (!pSelf)
        return nullptr;
    KUiTradeConfirm& self = *pSelf;
    // Exactly one caption, or none for a player's shop, may be visible afterwards. OnOk reads the
    // visible caption to choose its request, so one left over from an earlier opening would send
    // the wrong one.
    for (KWndImage* pCaption : {&self.m_BuyImg, &self.m_SaleImg, &self.m_RepairImg})
        pCaption->Hide();
    self.bPShopXu = 0;
    switch (eAction) {
    case TCA_BUY: self.m_BuyImg.Show(); break;
    case TCA_SALE: self.m_SaleImg.Show(); break;
    case TCA_PLAYERSH: self.bPShop = 1; break;
    default: self.m_RepairImg.Show(); break;
    }
    // A sale brings money in, so it needs no check of the purse.
    if (eAction == TCA_SALE) {
        self.m_OkBtn.Enable(true);
        self.m_Money.SetTextColor(self.m_uNormalPriceColor);
    } else {
        int64_t nMoney = HeldMoney(0, kSilver);
        // Wares in a player's shop can be priced in coins. The price is then compared with the
        // coins held instead of the silver, and Show writes it as coins.
        if (eAction == TCA_PLAYERSH && g_pCoreShell && g_pCoreShell->GetGameData(GDI_PSHOP_ITEMXU, pObj->Obj.uId, 0)) {
            self.bPShopXu = 1;
            nMoney = HeldMoney(1, 0);
        }
        // Having exactly the price is enough: 100 held pays for 100.
        const bool bEnough = nMoney >= pPriceInfo->nPrice;
        self.m_OkBtn.Enable(bEnough);
        self.m_Money.SetTextColor(bEnough ? self.m_uNormalPriceColor : self.m_uNotEnoughMoneyPriceColor);
    }
    // These copies must be made before Show, which takes the name and the price from m_PriceInfo.
    self.m_ItemInfo = *pObj;
    self.m_PriceInfo = *pPriceInfo;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    self.BringToTop();
    self.Show();
    return pSelf;
}

void KUiTradeConfirm::CloseWindow(bool bDestroy)
{
    // The window may survive when bDestroy is false, so the shop flags are cleared here and do not
    // reach the next opening.
    if (m_pSelf) {
        m_pSelf->bPShop = 0;
        m_pSelf->bPShopXu = 0;
    }
    KGameWindow::CloseWindow(bDestroy);
}

void KUiTradeConfirm::Show()
{
    m_ItemName.SetText(FieldText(m_PriceInfo.szItemName));
    m_Money.SetText(bPShopXu ? trade::CoinText(m_PriceInfo.nPrice) : trade::SilverText(m_PriceInfo.nPrice));
    KWndImage::Show();
}

void KUiTradeConfirm::OnOk()
{
    if (g_pCoreShell) {
        // The player's shop is tested first because it shows no caption; it would otherwise fall
        // through to the repair request at the end.
        if (bPShop)
            g_pCoreShell->OperationRequest(GOI_BUY_ITEM_IN_PLAYER_SHOP, ParamOf(m_ItemInfo), m_PriceInfo.nPrice);
        else if (m_BuyImg.IsVisible())
            g_pCoreShell->OperationRequest(GOI_TRADE_NPC_BUY, ParamOf(m_ItemInfo), 1);
        else if (m_SaleImg.IsVisible())
            g_pCoreShell->OperationRequest(GOI_TRADE_NPC_SELL, ParamOf(m_ItemInfo), 0);
        else
            g_pCoreShell->OperationRequest(GOI_TRADE_NPC_REPAIR, ParamOf(m_ItemInfo), 0);
    }
    Finish();
}

void KUiTradeConfirm::Finish()
{
    // A bPShop left at 1 would turn a later purchase from an NPC into a player's shop request,
    // since OnOk looks at it first.
    bPShop = 0;
    bPShopXu = 0;
    Hide();
}

// ---- A number of one NPC ware

KUiTradeConfirm2::KUiTradeConfirm2() : KGameWindow({.file = "BuyConfirm.ini"})
{
    AddControl(m_ItemName, "ItemName");
    AddControl(m_Money, "Price");
    AddControl(m_Title, "Title");
    AddControl(m_ItemCount, "BuyNumber");
    AddButton(m_OkBtn, "OkBtn", [this] { OnBuy(); });
    AddButton(m_CancelBtn, "CancelBtn", [this] { Hide(); });
    AddButton(m_IncBtn, "Increase", [this] { OnIncrease(); });
    AddButton(m_DecBtn, "Decrease", [this] {
        if (Count() > 1)
            m_ItemCount.SetIntText(Count() - 1);
    });
    On(WND_N_EDIT_CHANGE, m_ItemCount, [this](intptr_t) { OnCheckInput(); });
}

void KUiTradeConfirm2::OnSchemeLoaded(const KIniFile& ini)
{
    ReadPriceColors(ini, m_uNormalPriceColor, m_uNotEnoughMoneyPriceColor);
}

void KUiTradeConfirm2::OnDestroy()
{
    // Destruction can come without Hide, so the exclusive hold taken in Show is given up here too.
    Wnd_ReleaseExclusive(this);
    KGameWindow::OnDestroy();
}

KUiTradeConfirm2* KUiTradeConfirm2::OpenWindow(const KUiObjAtContRegion* pObj, const KUiItemBuySelInfo* pPriceInfo)
{
    if (!pObj || !pPriceInfo)
        return nullptr;
    KUiTradeConfirm2* pSelf = Create();
    if (!pSelf)
        return nullptr;
    KUiTradeConfirm2& self = *pSelf;
    std::string currency;
    // The call answers twice: the return value is the kind of money, later used by Money, and the
    // name of the unit is written into currency.
    self.m_shType = static_cast<int16_t>(
        g_pCoreShell ? g_pCoreShell->GetGameData(GDI_GET_SHOP_MONEY_TYPE, ParamOf(currency), 0) : 0);
    self.m_szMoneyUnit = currency.substr(0, 23);
    // Compares with the price of one unit, which matches the starting count of 1.
    self.m_Money.SetTextColor(HeldMoney(0, self.m_shType) < pPriceInfo->nPrice ? self.m_uNotEnoughMoneyPriceColor
                                                                               : self.m_uNormalPriceColor);
    self.m_ItemCount.SetIntText(1);
    self.m_ItemInfo = *pObj;
    self.m_PriceInfo = *pPriceInfo;
    PresentDialog(self);
    return pSelf;
}

void KUiTradeConfirm2::Show()
{
    m_ItemName.SetText(FieldText(m_PriceInfo.szItemName));
    m_Money.SetIntText(m_PriceInfo.nPrice);
    m_Title.SetText(m_szMoneyUnit);
    KWndImage::Show();
    Wnd_SetFocusWnd(&m_ItemCount);
    // From here the dialog keeps input to itself until Hide or OnDestroy releases it.
    Wnd_SetExclusive(this);
}

void KUiTradeConfirm2::Hide()
{
    Wnd_ReleaseExclusive(this);
    KWndImage::Hide();
}

int64_t KUiTradeConfirm2::Money() const
{
    return HeldMoney(0, m_shType);
}

int KUiTradeConfirm2::Count() const
{
    return trade::ReadAmount(m_ItemCount);
}

void KUiTradeConfirm2::OnCheckInput()
{
    const int64_t nMoney = Money();
    const int64_t nPrice = m_PriceInfo.nPrice;
    // Protects the division below from a price of 0.
    if (nPrice < 1)
        return;
    const int64_t nTyped = Count();
    // With 100 held and a price of 30, 3 units are affordable: 5 typed becomes 3, and 0 typed
    // becomes 1. When not even one is affordable the typed count stays, and the colour at the end
    // shows that the money is short.
    const int64_t nAffordable = nMoney / nPrice;
    int64_t nCount = nTyped > nAffordable && nAffordable > 0 ? nAffordable : std::max<int64_t>(1, nTyped);
    // Potions are limited by the room left under kMaxPotions, other wares by kMaxCount. With room
    // for 4 more potions, a count of 9 becomes 4.
    if (IsMedicine(m_ItemInfo.Obj))
        nCount = std::min<int64_t>(nCount, std::max(0, trade::kMaxPotions - KUiItem::CountMedicine()));
    else
        nCount = std::min<int64_t>(nCount, kMaxCount);
    // With no room for potions the count is 0 here, and the field keeps its text; OnBuy then
    // refuses with a message.
    if (nCount >= 1)
        trade::WriteAmount(m_ItemCount, nCount);
    m_Money.SetTextColor(nMoney < nCount * nPrice ? m_uNotEnoughMoneyPriceColor : m_uNormalPriceColor);
}

void KUiTradeConfirm2::Breathe()
{
    OnCheckInput();
    // Replaces the unit price written by Show with the total for the current count, multiplied in
    // 64 bits.
    m_Money.SetText(fmt::format("{}", trade::ShownAmount(int64_t{Count()} * m_PriceInfo.nPrice)));
}

void KUiTradeConfirm2::OnIncrease()
{
    const int nCount = Count();
    // The next count must be paid for in full: with 100 held and a price of 30, 3 does not go up
    // to 4, which would cost 120.
    if (nCount <= kMaxCount - 1 && Money() >= int64_t{m_PriceInfo.nPrice} * (nCount + 1))
        m_ItemCount.SetIntText(nCount + 1);
}

// Checks everything once more, since the bag and the money may have changed after the last edit. A
// full potion bag leaves the dialog open, while too little money closes it after the message.
void KUiTradeConfirm2::OnBuy()
{
    int nCount = std::max(1, Count());
    if (IsMedicine(m_ItemInfo.Obj)) {
        const int nCarried = KUiItem::CountMedicine();
        if (nCarried > trade::kMaxPotions - 1) {
            UIMessageBox2("Chỉ dược mang tối đa 100 bình máu và thuốc các loại, vui lòng kiểm tra lại"_tcvn);
            return;
        }
        // Buys what still fits instead of refusing: with room for 2, a count of 5 becomes 2.
        if (nCount + nCarried > trade::kMaxPotions)
            nCount = trade::kMaxPotions - nCarried;
    }
    if (int64_t{nCount} * m_PriceInfo.nPrice > Money()) {
        UIMessageBox2("Số tiền trong hành trang không đủ."_tcvn);
    } else if (g_pCoreShell) {
        g_pCoreShell->OperationRequest(GOI_TRADE_NPC_BUY, ParamOf(m_ItemInfo), nCount);
    }
    Hide();
}

// ---- A number of one coin-shop item

KUiTradeConfirm3::KUiTradeConfirm3() : KGameWindow({.file = "MarketConfirm.ini"})
{
    AddControl(ItemsBox, "ItemBox");
    AddControl(GoodsName, "GoodsName");
    AddControl(TotalPrice, "TotalPrice");
    AddControl(EditCount, "CountEdit");
    AddButton(IncBtn, "AddCount", [this] {
        // With 45 coins and a price of 10, 4 units are affordable, so 3 goes to 4 and 4 stays. If
        // nothing is affordable, SetCount raises the 0 to 1.
        const int64_t nAffordable = Affordable();
        const int nCount = Count();
        SetCount(nCount < nAffordable ? nCount + 1 : nAffordable);
    });
    AddButton(DecBtn, "DelCount", [this] {
        if (Count() >= 2)
            SetCount(Count() - 1);
    });
    AddButton(m_OkBtn, "ConfirmBuy", [this] { OnBuy(); });
    AddButton(m_CancelBtn, "CloseBtn", [this] {
        UiMarket::EnableBuyBtn(static_cast<short>(m_ItemInfo.Region.h));
        Hide();
    });
    AddControl(m_MoneyTypeIcon, "MoneyTypeIcon");
    On(WND_N_EDIT_CHANGE, EditCount, [this](intptr_t) { OnCheckInput(); });
}

void KUiTradeConfirm3::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    // Kept open for the currency's picture, which each opening looks up.
    pIni = Wnd_OpenScheme(Wnd_Shell().GetSchemeFolder(), "MarketConfirm.ini");
    // There is nothing to show until SaveItem has taken an item, and it turns these controls on.
    ShowItemControls(false);
    m_MoneyTypeIcon.Hide();
}

void KUiTradeConfirm3::OnDestroy()
{
    // Must run while m_ItemInfo still holds the id of the display item that goes back to the core.
    ReleaseItem();
    pIni.reset();
    Wnd_ReleaseExclusive(this);
    KGameWindow::OnDestroy();
}

void KUiTradeConfirm3::ShowItemControls(bool bShow)
{
    for (KWndWindow* pWnd :
         std::initializer_list<KWndWindow*>{&GoodsName, &ItemsBox, &EditCount, &TotalPrice, &IncBtn, &DecBtn})
        pWnd->SetShown(bShow);
}

KUiTradeConfirm3* KUiTradeConfirm3::OpenWindow(const KUiObjAtContRegion* pObj, int nMoneyType)
{
    KUiTradeConfirm3* pSelf = Create();
    if (!pSelf)
        return nullptr;
    KUiTradeConfirm3& self = *pSelf;
    // Set first, because Money chooses the balance by it.
    self.m_nMoneyType = nMoneyType;
    if (self.pIni) {
        const bool bLocked = nMoneyType != 0;
        const std::string picture =
            self.pIni->GetString("MoneyTypeIcon", bLocked ? "ImageCoinLock" : "ImageCoin", "").substr(0, 63);
        const std::string color =
            self.pIni->GetString("MoneyTypeIcon", bLocked ? "ColorCoinLock" : "ColorCoin", "").substr(0, 15);
        self.TotalPrice.SetTextColor(::GetColor(color));
        self.m_MoneyTypeIcon.SetImage(picture);
        self.m_MoneyTypeIcon.SetFrame(1);
        self.m_MoneyTypeIcon.Show();
    }
    self.m_PlayerCoin = trade::ShownAmount(self.Money());
    // A confirmed item is kept after the dialog hides, because SendBuyCmd still needs its price
    // and index. It is given back only here, at the next opening.
    if (self.m_bDoneBuy) {
        self.ReleaseItem();
        self.ShowItemControls(false);
        self.m_bDoneBuy = false;
    }
    if (pObj)
        self.SaveItem(*pObj);
    PresentDialog(self);
    return pSelf;
}

void KUiTradeConfirm3::ReleaseItem()
{
    // The flag is cleared in the same step as it is read, so a second call does nothing and an
    // item is returned once.
    if (std::exchange(m_bHoldItem, false) && g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, m_ItemInfo.Obj.uId);
}

void KUiTradeConfirm3::SaveItem(const KUiObjAtContRegion& object)
{
    // The old item goes back before m_ItemInfo is overwritten; afterwards its id would be lost and
    // the id of the new offer would be sent instead.
    ReleaseItem();
    m_ItemInfo = object;
    if (!g_pCoreShell)
        return;
    // The tab comes first.
    const auto nDisplay =
        static_cast<uint32_t>(g_pCoreShell->GetGameData(GDI_ADDITEM_CF_MARKET, object.Region.Width, object.Obj.uId));
    // The id from the core replaces that of the offer and is what ReleaseItem returns later. An id
    // of 0 means that no item was obtained: name and picture stay empty, and OnBuy refuses.
    m_ItemInfo.Obj.uId = nDisplay;
    m_bHoldItem = nDisplay != 0;
    std::string name;
    std::string picture;
    if (m_bHoldItem) {
        g_pCoreShell->GetGameData(GDI_ITEM_NAME, ParamOf(name), nDisplay);
        g_pCoreShell->GetGameData(GDI_CHAT_ITEM_IMAGE, ParamOf(picture), nDisplay);
    }
    GoodsName.SetText(name.substr(0, 79));
    ItemsBox.SetImage(picture);
    ItemsBox.SetFrame(1);
    EditCount.SetIntText(1);
    ShowItemControls(true);
}

void KUiTradeConfirm3::CloseWindow(bool bDestroy)
{
    KGameWindow::CloseWindow(bDestroy);
}

int KUiTradeConfirm3::IsExist(int nBuyIdx)
{
    const KUiTradeConfirm3* pSelf = GetIfVisible();
    // Region.h is the market index, so this matches the offer itself and not the display item.
    return pSelf && !pSelf->m_bDoneBuy && pSelf->m_bHoldItem && pSelf->m_ItemInfo.Region.h == nBuyIdx;
}

void KUiTradeConfirm3::Show()
{
    KWndImage::Show();
    Wnd_SetExclusive(this);
}

void KUiTradeConfirm3::Hide()
{
    Wnd_ReleaseExclusive(this);
    KWndImage::Hide();
}

int64_t KUiTradeConfirm3::Money() const
{
    return m_nMoneyType == 1 ? HeldMoney(0, kLockedCoins) : HeldMoney(1, 0);
}

int64_t KUiTradeConfirm3::Affordable() const
{
    const int nPrice = m_ItemInfo.Region.v;
    // A price of 0 or less gives 0 units and avoids the division.
    return nPrice > 0 ? Money() / nPrice : 0;
}

int KUiTradeConfirm3::Count() const
{
    return trade::ReadAmount(EditCount);
}

void KUiTradeConfirm3::SetCount(int64_t nCount)
{
    // The lower limit of 1 applies even when nothing is affordable, so callers that spend money
    // must check Affordable themselves, as OnBuy does.
    trade::WriteAmount(EditCount, std::clamp<int64_t>(nCount, 1, kMaxCount));
}

void KUiTradeConfirm3::OnCheckInput()
{
    SetCount(std::min<int64_t>(Count(), std::max<int64_t>(1, Affordable())));
}

void KUiTradeConfirm3::Breathe()
{
    if (!m_bHoldItem)
        return;
    OnCheckInput();
    TotalPrice.SetText(fmt::format("{}", trade::ShownAmount(int64_t{m_ItemInfo.Region.v} * Count())));
}

void KUiTradeConfirm3::OnBuy()
{
    m_BuyNo = 0;
    // From now on IsExist no longer reports the offer, and the next OpenWindow releases the item.
    m_bDoneBuy = true;
    if (!m_bHoldItem || m_ItemInfo.Region.v <= 0 || Count() < 1)
        return;
    const int64_t nAffordable = Affordable();
    if (nAffordable < 1)
        return;
    UiMarket::EnableBuyBtn(static_cast<short>(m_ItemInfo.Region.h));
    // Takes the smaller of the wanted and the affordable count: 6 wanted with money for 4 stores
    // 4. No request is sent yet.
    m_BuyNum = static_cast<int16_t>(std::clamp<int64_t>(std::min<int64_t>(Count(), nAffordable), 1, kMaxCount));
    UiMarket::SetBuyTime();
    Hide();
}

void KUiTradeConfirm3::EndRun()
{
    UiMarket::ClearBuyTime();
    ++m_BuyNo;
}

void KUiTradeConfirm3::SendBuyCmd()
{
    // OnBuy has hidden the dialog by the time the units are bought, so this does not depend on its
    // being visible.
    KUiTradeConfirm3* pSelf = GetSelf();
    if (!pSelf)
        return;
    KUiTradeConfirm3& self = *pSelf;
    if (self.m_BuyNum <= 0)
        return self.EndRun();
    const int nPrice = self.m_ItemInfo.Region.v;
    const int nMarketIndex = self.m_ItemInfo.Region.h;
    const unsigned uOper = self.m_nMoneyType == 1 ? GOI_BUY_SUPER_MARKET_LOCK : GOI_BUY_SUPER_MARKET;
    // Price, index and money are checked for every unit, as the balance falls during the run. A
    // failed check or a refused request stops the run at once, and m_BuyNum keeps the number not
    // bought.
    if (!self.m_bHoldItem || nPrice < 1 || nMarketIndex < 0 || self.Money() < nPrice || !g_pCoreShell ||
        !g_pCoreShell->OperationRequest(uOper, nPrice, nMarketIndex))
        return UiMarket::ClearBuyTime();
    // Counts down only after the request was accepted. A count of 3 takes three calls, and the
    // third reaches 0 and ends the run.
    if (--self.m_BuyNum <= 0)
        self.EndRun();
}

/*
 * Runs the window for trading with another player. OpenWindow reuses or creates the window, and
 * Start fills it and sets the UI status that CloseWindow later puts back to idle. The button
 * handlers send requests to the core, then UpdateOperData asks the core for the lock and trading
 * state and derives from the answers which controls work. The own silver is split between an
 * offered part and a part left in the purse; typing or stepping shifts silver between the two, and
 * the offered part goes out with the lock request.
 */
#include "ui/trade/KUiTrade.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "host/device/Log.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "ui/trade/TradeSupport.h"
#include "widgets/window/WndColor.h"

#include <algorithm>

namespace {

constexpr const char* kSchemeFile = R"(\Ui\Ui3\UiTrade.ini)";
constexpr int kFrozenFrame = 2;

// Without a core each state reads as 0, so the window then behaves as not locked and not trading.
intptr_t TradeState(UI_TRADE_OPER_DATA eWhich)
{
    return g_pCoreShell ? g_pCoreShell->GetGameData(GDI_TRADE_OPER_DATA, eWhich, 0) : 0;
}

void ChangeGrid(KWndObjectMatrix& grid, const KUiObjAtRegion& record, int bAdd)
{
    const KUiDraggedObject object = trade::ObjectOf(record);
    bAdd ? grid.AddObject(object) : grid.RemoveObject(object);
}

} // namespace

KUiTrade::KUiTrade() : KGameWindow({})
{
    for (KWndWindow* pChild : std::initializer_list<KWndWindow*>{
             &m_TakewithMoney, &m_TakewithItemsBox, &m_SelfItemsBox, &m_SelfMoney, &m_Ok, &m_Cancel, &m_Trade,
             &m_AddMoney, &m_ReduceMoney, &m_OtherName, &m_OtherItemsBox, &m_OtherMoney, &m_Info})
        AddChild(pChild);
    On(WND_N_BUTTON_CLICK, m_Ok, [this](intptr_t) { OnLock(); });
    // UpdateOperData overwrites m_nDesMoney with its argument, so passing the stored value
    // refreshes the buttons and keeps the partner's last known offer.
    On(WND_N_BUTTON_CLICK, m_Trade, [this](intptr_t) {
        trade::Request(GOI_TRADE, 0, 0);
        UpdateOperData(m_nDesMoney);
    });
    // The window closes at once here and does not wait for UpdateTradeEnd.
    On(WND_N_BUTTON_CLICK, m_Cancel, [](intptr_t) {
        trade::Request(GOI_TRADE_CANCEL, 0, 0);
        CloseWindow();
    });
    On(WND_N_BUTTON_CLICK, m_AddMoney, [this](intptr_t) { MoveMoney(1); });
    On(WND_N_BUTTON_CLICK, m_ReduceMoney, [this](intptr_t) { MoveMoney(-1); });
    On(WND_N_EDIT_CHANGE, m_SelfMoney, [this](intptr_t) { ApplyTypedMoney(); });
    On(WND_N_OBJECT_ACTIVATE, [this](uintptr_t uParam, intptr_t, int) {
        if (const auto* pObject = FromParam<const KUiDraggedObject>(uParam))
            OnActivate(*pObject);
    });
}

void KUiTrade::Initialize()
{
    m_TakewithItemsBox.SetContainerId(UOC_ITEM_TAKE_WITH);
    m_SelfItemsBox.SetContainerId(UOC_TO_BE_TRADE);
    m_OtherItemsBox.SetContainerId(UOC_OTHER_TO_BE_TRADE);
    m_Info.SetText({});
    m_OtherName.SetText({});
    LoadScheme();
    // Stays off until UpdateOperData finds both sides locked.
    m_Trade.Enable(false);
    // The partner's goods are only for looking at; nothing can be picked from or put into this
    // grid by hand.
    m_OtherItemsBox.EnablePickPut(false);
}

void KUiTrade::LoadScheme(const char* /*pScheme*/)
{
    if (!m_pSelf)
        return;
    if (const auto pIni = Wnd_OpenScheme({}, kSchemeFile))
        m_pSelf->LoadScheme(*pIni);
}

void KUiTrade::LoadScheme(const KIniFile& ini)
{
    Init(ini, "Main");
    m_TakewithItemsBox.Init(ini, "TakewithItemsBox");
    m_TakewithMoney.Init(ini, "TakewithMoney");
    m_SelfItemsBox.Init(ini, "SelfItemsBox");
    m_SelfMoney.Init(ini, "SelfMoney");
    m_Ok.Init(ini, "OkBtn");
    m_Cancel.Init(ini, "CancelBtn");
    m_Trade.Init(ini, "TradeBtn");
    m_AddMoney.Init(ini, "AddMoney");
    m_ReduceMoney.Init(ini, "ReduceMoney");
    m_OtherName.Init(ini, "OtherName");
    m_OtherItemsBox.Init(ini, "OtherItemsBox");
    m_OtherMoney.Init(ini, "OtherMoney");
    m_Info.Init(ini, "InfoText");
    // m_OtherData outlives the reading of a scheme, so a scheme loaded during a trade ends with
    // the partner's name in place.
    m_OtherName.SetText(FieldText(m_OtherData.Name));
    constexpr std::string_view kWhite = "255,255,255";
    m_uWaitTradeMsgColor = ::GetColor(ini.GetString("InfoText", "WaitTradeMsgColor", kWhite, 16));
    m_uOtherLockMsgColor = ::GetColor(ini.GetString("InfoText", "LockMsgColor", kWhite, 16));
    m_uOtherNotLockMsgColor = ::GetColor(ini.GetString("InfoText", "UnlockMsgColor", kWhite, 16));
    m_TakewithItemsBox.EnableTracePutPos(true);
    m_SelfItemsBox.EnableTracePutPos(true);
}

KUiTrade* KUiTrade::OpenWindow(const KUiPlayerItem* pOther)
{
    if (!pOther)
        return nullptr;
    // The own offer must be zeroed before Start runs. Start calls UpdateTakewithItems, which keeps
    // as much of the old m_nSelfTradeMoney as the purse covers and would carry it into the new
    // trade.
    if (KUiTrade* pSelf = m_pSelf) {
        // The core has begun a new trade over the old one: nothing of the old offers is left.
        pSelf->m_SelfItemsBox.Clear();
        pSelf->m_OtherItemsBox.Clear();
        pSelf->m_nSelfTradeMoney = 0;
        pSelf->m_SelfMoney.SetIntText(0);
        pSelf->Start(*pOther);
        return pSelf;
    }
    if (g_UiBase.GetStatus() != UIS_S_IDLE) {
        // The core has already entered the trade, which would go on with no window to end it.
        trade::Request(GOI_TRADE_CANCEL, 0, 0);
        return nullptr;
    }
    KUiTrade* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->Start(*pOther);
    return pSelf;
}

void KUiTrade::Start(const KUiPlayerItem& other)
{
    m_OtherData = other;
    // The bag keeps shut while the trade shows the carried goods.
    if (KUiItem::GetIfVisible())
        KUiItem::CloseWindow(false);
    m_OtherName.SetText(FieldText(m_OtherData.Name));
    UpdateTakewithItems();
    // The partner has offered nothing known yet, and -1 leaves that field blank where 0 would show
    // an amount.
    UpdateOperData(-1);
    BringToTop();
    Show();
    g_UiBase.SetStatus(UIS_S_TRADE_PLAYER);
}

void KUiTrade::CloseWindow()
{
    g_UiBase.SetStatus(UIS_S_IDLE);
    KGameWindow::CloseWindow(true);
}

void KUiTrade::UpdateTradeEnd(int /*bTraded*/)
{
    CloseWindow();
}

bool KUiTrade::IsLocked() const
{
    return TradeState(UTOD_IS_LOCKED) != 0;
}

// Rebuilds the grid of carried goods from the core's list and splits the purse anew, so it can be
// called at any time to bring the window in line with the core.
void KUiTrade::UpdateTakewithItems()
{
    m_TakewithItemsBox.Clear();
    const int nPurse = trade::ShownAmount(g_pCoreShell ? g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 0, 0) : 0);
    // Unlocked, the offer is deducted from the purse: with 500 held and 120 offered, 380 is shown
    // as left. If the purse drops to 100, the offer shrinks to 100 and 0 is left. Locked, the
    // core's figure is shown as it comes and the offer is not touched.
    if (IsLocked()) {
        m_nTakewithMoney = nPurse;
    } else {
        // What stays on offer can only come out of the purse.
        m_nSelfTradeMoney = std::clamp(m_nSelfTradeMoney, 0, std::max(nPurse, 0));
        m_nTakewithMoney = nPurse - m_nSelfTradeMoney;
        trade::WriteAmount(m_SelfMoney, m_nSelfTradeMoney);
    }
    m_TakewithMoney.SetText(trade::SilverText(m_nTakewithMoney));
    for (const KUiObjAtRegion& record : trade::ListRoom(GDI_ITEM_TAKEN_WITH))
        m_TakewithItemsBox.AddObject(trade::ObjectOf(record));
}

// Called for news from the core and after the own requests. The amount is stored in m_nDesMoney so
// that OnLock and the trade button can hand it back unchanged.
void KUiTrade::UpdateOperData(int nOtherMoney)
{
    const bool bLocked = IsLocked();
    m_Ok.CheckButton(bLocked);
    m_nDesMoney = nOtherMoney;
    m_OtherMoney.SetText(nOtherMoney < 0 ? std::string() : trade::SilverText(nOtherMoney));
    // While the core reports trading, the button stays pressed and the text asks to wait.
    // Otherwise it is released and can be used only when both sides have locked.
    if (TradeState(UTOD_IS_TRADING)) {
        m_Trade.Enable(true);
        m_Trade.CheckButton(true);
        m_Info.SetTextColor(m_uWaitTradeMsgColor, "Chờ xác nhận"_tcvn);
    } else {
        const bool bOtherLocked = TradeState(UTOD_IS_OTHER_LOCKED) != 0;
        m_Trade.CheckButton(false);
        m_Trade.Enable(bOtherLocked && bLocked);
        if (bOtherLocked)
            m_Info.SetTextColor(m_uOtherLockMsgColor, "Đối phương đã đặt mã khóa"_tcvn);
        else
            m_Info.SetTextColor(m_uOtherNotLockMsgColor, "Chờ đối phương đặt mã khóa"_tcvn);
    }
    // A locked offer must not change, so the own grids, the money field and its two step buttons
    // are off until the lock is gone.
    for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{&m_SelfItemsBox, &m_TakewithItemsBox, &m_SelfMoney,
                                                               &m_AddMoney, &m_ReduceMoney})
        pWnd->Enable(!bLocked);
    m_SelfItemsBox.SetFrame(bLocked ? kFrozenFrame : 0);
    m_TakewithItemsBox.SetFrame(bLocked ? kFrozenFrame : 0);
}

void KUiTrade::ShowMoney()
{
    trade::WriteAmount(m_SelfMoney, m_nSelfTradeMoney);
    m_TakewithMoney.SetText(trade::SilverText(m_nTakewithMoney));
}

void KUiTrade::ApplyTypedMoney()
{
    // Both parts of the own money add up to what can be offered; the sum is taken in 64 bits so
    // that two large ints cannot overflow. With 380 left and 120 offered the total is 500: typing
    // 200 gives 200 offered and 300 left, typing 600 gives 500 and 0.
    const int64_t nTotal = int64_t{m_nTakewithMoney} + m_nSelfTradeMoney;
    const int64_t nTyped = trade::ReadNumber(m_SelfMoney.GetText(), true);
    m_nSelfTradeMoney = static_cast<int>(std::clamp<int64_t>(nTyped, 0, std::max<int64_t>(nTotal, 0)));
    m_nTakewithMoney = trade::ShownAmount(nTotal - m_nSelfTradeMoney);
    // The field is rewritten only when the typed number had to be changed. A valid entry is left
    // alone while the player types, and just the purse text follows.
    if (nTyped != m_nSelfTradeMoney)
        ShowMoney();
    else
        m_TakewithMoney.SetText(trade::SilverText(m_nTakewithMoney));
}

// Only the sign of nToOffer counts: each call shifts a single unit, and a side that stands at 0
// gives nothing. The total of both sides stays the same.
void KUiTrade::MoveMoney(int nToOffer)
{
    if (nToOffer > 0 && m_nTakewithMoney != 0) {
        --m_nTakewithMoney;
        ++m_nSelfTradeMoney;
    } else if (nToOffer < 0 && m_nSelfTradeMoney != 0) {
        ++m_nTakewithMoney;
        --m_nSelfTradeMoney;
    }
    ShowMoney();
}

void KUiTrade::OnLock()
{
    // The field may hold text not yet applied, so it is read and limited first; the request then
    // carries an amount within the own money.
    ApplyTypedMoney();
    trade::Request(GOI_TRADE_LOCK, 0, m_nSelfTradeMoney);
    UpdateOperData(m_nDesMoney);
}

void KUiTrade::OnChangedTakewithItem(const KUiObjAtRegion* pObj, int bAdd)
{
    // A null record means that no single change is known, so the whole list is read again.
    if (!pObj)
        return UpdateTakewithItems();
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
    ChangeGrid(m_TakewithItemsBox, *pObj, bAdd);
}

void KUiTrade::OnSelfChangedItem(const KUiObjAtRegion* pObj, int bAdd)
{
    if (!pObj)
        return;
    // For a money record uId holds the offered amount, not an item, and bAdd plays no part.
    if (pObj->Obj.uGenre == CGOG_MONEY) {
        m_nSelfTradeMoney = static_cast<int>(pObj->Obj.uId);
        m_SelfMoney.SetIntText(m_nSelfTradeMoney);
        return;
    }
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
    ChangeGrid(m_SelfItemsBox, *pObj, bAdd);
}

void KUiTrade::OnOppositeChangedItem(const KUiObjAtRegion* pObj, int bAdd)
{
    if (pObj)
        ChangeGrid(m_OtherItemsBox, *pObj, bAdd);
}

void KUiTrade::OnActivate(const KUiDraggedObject& object)
{
    if (object.uGenre == CGOG_MONEY) {
        host::ShowMessageBox("Khong cho giao dich mau", "");
        return;
    }
    if (!g_pCoreShell)
        return;
    const KUiGameObject item{object.uGenre, object.uId, 0};
    // The same action works in both directions: an item found in the bag goes to the trade room,
    // one not found there goes back to the bag.
    const bool bInBag = g_pCoreShell->GetGameData(GDI_FIND_ITEM, ParamOf(item), 0) != 0;
    trade::MoveItemTo(object.uId, bInBag ? pos_traderoom : pos_equiproom);
}

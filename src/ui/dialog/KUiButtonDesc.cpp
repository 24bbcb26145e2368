/*
 * Keeps one popup of item buttons and carries out what they ask. OpenWindow records the tapped
 * object, its container and the calling window and leaves the popup hidden; DragPostion then has
 * Layout choose, stack and show the buttons. The click handlers work from that record and from
 * m_PickItem, which Layout fills only when it is given a panel. The main button's picture is
 * chosen in MainPicture, but its action is decided at the click by MoveToOpenWindow and
 * MoveBagItem, from the windows open at that moment. A change to one of these has to be matched in
 * the others.
 */
#include "ui/dialog/KUiButtonDesc.h"

#include "base/text/FixedField.h"
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/craft/KUiItemChangeRes.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/UiGive.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/item/UiEquipEx.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/KUiDiBaoSell.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/shell/KUiBase.h"
#include "ui/trade/KUiExpandWarehouse.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/KUiTrade.h"
#include "ui/trade/UiMarket.h"

namespace {

constexpr size_t kPictureLength = 127;

// Where GOI_SOME_COMMAND's item move sends an item.
constexpr int kToBag = 3;
constexpr int kToStoreBox = 4;
// Added to a warehouse page, which counts from 1: page 1 is sent as 5 and page 3 as 7. Page 4
// would give 8, which is kToEquipEx.
constexpr int kBeforeWarehousePages = 4;
constexpr int kToEquipEx = 8;
constexpr int kToTrade = 10;
constexpr int kToMail = 11;

// The values index Pictures::alternatives and are also the n of the scheme's Image_n keys, so they
// cannot be renumbered without the ini.
enum Picture { kTakeBack = 0, kStore = 1, kPutInto = 3 };

bool IsStorageRoom(int nContainer)
{
    // Relies on the order of the UOC_ values: whatever is declared between these two counts as
    // storage.
    return nContainer >= UOC_STORE_BOX && nContainer <= UOC_EQUIPEX;
}

bool IsStorageOpen()
{
    return KUiStoreBox::GetIfVisible() || KUiExpandWarehouse::GetIfVisible() || UiEquipEx::GetIfVisible();
}

/// The trade window is asked whether it exists, shown or not.
bool IsTradeOpen()
{
    return KUiTrade::GetIfVisible() != nullptr;
}

void SendItem(uint32_t uItem, int nDestination)
{
    // The id travels in a signed field; the cast keeps its bits.
    const V2ValueInfo move{static_cast<int32_t>(uItem), nDestination};
    g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_MOVE_ITEM, ParamOf(move));
}

} // namespace

KUiButtonDesc::KUiButtonDesc() : KGameWindow({.file = "UiButtonDesc.ini"})
{
    // A button's index is both its enumerator and the number of its ini section, so the order of
    // the Button enum is tied to the scheme.
    for (int i = 0; i < kNumButtons; ++i)
        AddControl(m_pDescBtn[i], fmt::format("ExtraBtn_{}", i));
    On(WND_N_BUTTON_CLICK, m_pDescBtn[kMain], [this](intptr_t) { OnMain(); });
    On(WND_N_BUTTON_CLICK, m_pDescBtn[kChat], [this](intptr_t) { OnChat(); });
    On(WND_N_BUTTON_CLICK, m_pDescBtn[kThrow],
       [this](intptr_t) { LocalPlayer().ThrowAwayItem(m_pObjects.DataX, m_pObjects.DataY); });
    On(WND_N_BUTTON_CLICK, m_pDescBtn[kSplit], [this](intptr_t) { OnSplit(); });
    // The buttons from kFirstSlot on are the quick slots, counted from 0: button 4 fills slot 0
    // and button 7 fills slot 3.
    for (int nSlot = kFirstSlot; nSlot < kNumButtons; ++nSlot)
        On(WND_N_BUTTON_CLICK, m_pDescBtn[nSlot], [this, nSlot](intptr_t) { OnQuickSlot(nSlot - kFirstSlot); });
}

void KUiButtonDesc::Initialize()
{
    Hide();
}

void KUiButtonDesc::OnSchemeLoaded(const KIniFile& ini)
{
    const int nPosX = ini.GetInteger("Main", "PosX", 0);
    const int nPosY = ini.GetInteger("Main", "PosY", 0);
    // A first arrangement with a place for each button, shown or not; the main button keeps the
    // position from its own section. Layout later packs the visible ones together.
    for (int i = 1; i < kNumButtons; ++i)
        m_pDescBtn[i].SetPosition(nPosX, i * nPosY);
}

KUiButtonDesc::Pictures KUiButtonDesc::ReadPictures() const
{
    // Read afresh at each layout. Without the scheme the step stays 0 and the picture names stay
    // empty.
    Pictures pictures;
    const auto pIni = Wnd_OpenScheme(Wnd_Shell().GetSchemeFolder(), "UiButtonDesc.ini");
    if (!pIni)
        return pictures;
    pictures.nPosX = pIni->GetInteger("Main", "PosX", 0);
    pictures.nPosY = pIni->GetInteger("Main", "PosY", 0);
    pictures.main = pIni->GetString("ExtraBtn_0", "Image", {}, kPictureLength);
    // Capped by the array's ten entries; a negative count reads nothing. Count has to be at least
    // 4 for Image_3 to be read: with 3, kPutInto stays empty and the usual picture stands in for
    // it.
    const int nCount = std::min<int>(pIni->GetInteger("ListPathImg", "Count", 0), pictures.alternatives.size());
    for (int n = 0; n < nCount; ++n)
        pictures.alternatives[n] = pIni->GetString("ListPathImg", fmt::format("Image_{}", n), {}, kPictureLength);
    return pictures;
}

void KUiButtonDesc::OpenWindow(KWndWindow* pCaller, const KUiDraggedObject& object, int nContainer)
{
    KUiButtonDesc* pSelf = Create();
    if (!pSelf)
        return;
    pSelf->BringToTop();
    // Hidden until Layout has arranged the buttons for the new object. m_PickItem still describes
    // the previous one until then.
    pSelf->Hide();
    pSelf->m_Caller = pCaller;
    pSelf->m_pObjects = object;
    pSelf->m_Container = nContainer;
    if (nContainer == UOC_PLAYER_SHOP && KUiPShopOwner::IsSelf(pCaller))
        KUiPShopOwner::SelectItem(object);
}

void KUiButtonDesc::DragPostion(host::Node* pPanel, int x, int y, bool isShow)
{
    if (m_pSelf)
        m_pSelf->Layout(pPanel, x, y, isShow);
}

bool KUiButtonDesc::GetObject(KUiDraggedObject& object, int x, int y) const
{
    // The cell serves as the key: OnQuickSlot passes this popup with the object's own DataX and
    // DataY, so the lookup matches.
    if (x != m_pObjects.DataX || y != m_pObjects.DataY)
        return false;
    object = m_pObjects;
    return true;
}

bool KUiButtonDesc::IsOwnStallItem() const
{
    return m_Container == UOC_PLAYER_SHOP && KUiPShopOwner::IsSelf(m_Caller.Get());
}

bool KUiButtonDesc::IsHeldBySellDialog() const
{
    // UOC_ORTHER is shared by both sell dialogs and the appearance changer, so the container alone
    // does not tell who holds the item; the dialogs are asked by item id.
    return m_Container == UOC_ORTHER &&
           ((KUiChoTroiSell::GetIfVisible() && KUiChoTroiSell::IsHoldingItem(m_pObjects.uId)) ||
            (KUiDiBaoSell::GetIfVisible() && KUiDiBaoSell::IsHoldingItem(m_pObjects.uId)));
}

bool KUiButtonDesc::IsAppearanceCandidate() const
{
    return m_Container == UOC_ORTHER && KUiItemChangeRes::GetIfVisible();
}

bool KUiButtonDesc::IsLooseBagItem() const
{
    // Throwing away, splitting and quick slots are offered only under this condition, so that an
    // item is not taken from the bag while one of these windows may claim it.
    return m_Container == UOC_ITEM_TAKE_WITH && !IsTradeOpen() && !KUiPShopOwner::GetIfVisible() && !IsStorageOpen() &&
           !UiGive::GetIfVisible();
}

std::optional<std::string> KUiButtonDesc::MainPicture(const Pictures& pictures) const
{
    // A missing picture falls back to the main one. The result may therefore be an empty name,
    // which still means a button; only nullopt means none.
    const auto alternative = [&](Picture eWanted) {
        return pictures.alternatives[eWanted].empty() ? pictures.main : pictures.alternatives[eWanted];
    };
    // For a bag item the order matters when several windows are open: the stall goes before trade,
    // give window and mail, and those before the storage, as in the click handlers.
    switch (m_Container) {
    case UOC_ITEM_TAKE_WITH:
        if (KUiPShopOwner::GetIfVisible())
            return alternative(kStore);
        if (IsTradeOpen() || UiGive::GetIfVisible() || KUiMailBox::IsComposeMode())
            return alternative(kPutInto);
        return IsStorageOpen() ? alternative(kStore) : pictures.main;
    case UOC_PLAYER_SHOP: return IsOwnStallItem() ? std::optional(alternative(kTakeBack)) : std::nullopt;
    case UOC_TO_BE_TRADE:
    case UOC_PUT_ITEM:
    case UOC_EQUIPTMENT: return alternative(kTakeBack);
    case UOC_OTHER_TO_BE_TRADE:
    case UOC_MAIL: return alternative(kPutInto);
    case UOC_ORTHER:
        if (!IsHeldBySellDialog())
            return std::nullopt;
        // A held item wears the take-back picture when there is no put-into one.
        if (!pictures.alternatives[kPutInto].empty())
            return pictures.alternatives[kPutInto];
        return alternative(kTakeBack);
    default: return IsStorageRoom(m_Container) ? std::optional(alternative(kTakeBack)) : std::nullopt;
    }
}

void KUiButtonDesc::Layout(host::Node* pPanel, int x, int y, bool isShow)
{
    // These containers get no buttons, and the popup stays hidden as OpenWindow left it.
    if (m_Container == UOC_SKILL_LIST || m_Container == UOC_NPC_SHOP)
        return;
    if (m_Container == UOC_ITEM_TAKE_WITH && (KUiShop::GetIfVisible() || UiMarket::GetIfVisible())) {
        Hide();
        return;
    }
    const Pictures pictures = ReadPictures();
    // With a panel the column is rebuilt for the recorded object; without one the buttons stay as
    // they are and the popup is just moved, shown or hidden.
    if (pPanel) {
        SetSize(m_Width, static_cast<int>(pPanel->GetContentSize().height));
        for (KWndButton& button : m_pDescBtn)
            button.Hide();
        // The container is fixed to the bag because the requests that use this record, for using,
        // splitting and quick slots, are made for bag items alone. It must be filled before the
        // core is asked about splitting below.
        m_PickItem.Obj = {m_pObjects.uGenre, m_pObjects.uId};
        m_PickItem.Region = {m_pObjects.DataX, m_pObjects.DataY, m_pObjects.DataW, m_pObjects.DataH};
        m_PickItem.nContainer = UOC_ITEM_TAKE_WITH;

        int nTop = 0;
        // The offset grows only when a button is placed, so hidden ones leave no gap. With a PosY
        // of 40, main, chat and throw stand at 0, 40 and 80; without a main button, chat moves up
        // to 0.
        const auto place = [&](int nButton) {
            m_pDescBtn[nButton].SetPosition(pictures.nPosX, nTop, true);
            m_pDescBtn[nButton].Show();
            nTop += pictures.nPosY;
        };
        const UISYS_STATUS eStatus = g_UiBase.GetStatus();
        if (IsAppearanceCandidate()) {
            // The one button confirms the appearance changer's pick.
            m_pDescBtn[kMain].SetImage(pictures.main);
            place(kMain);
        } else if (const auto picture = MainPicture(pictures);
                   picture && eStatus != UIS_S_TRADE_NPC && eStatus != UIS_S_TRADE_SALE) {
            m_pDescBtn[kMain].SetImage(*picture);
            place(kMain);
        }
        if (!IsAppearanceCandidate())
            place(kChat);
        if (IsLooseBagItem() && g_pCoreShell) {
            place(kThrow);
            KUiItemBuySelInfo info;
            if (g_pCoreShell->GetGameData(GDI_CAN_SPLIT_ITEM, ParamOf(m_PickItem), ParamOf(info)))
                place(kSplit);
            if (g_pCoreShell->GetGameData(GDI_IMMEDIATEITEM_NUM, m_PickItem.Obj.uId, 1))
                for (int nSlot = kFirstSlot; nSlot < kNumButtons; ++nSlot)
                    place(nSlot);
        }
    }
    // The position has to be set before KeepButtonsOnScreen, which measures the buttons in world
    // coordinates.
    SetPosition(x, y);
    KeepButtonsOnScreen();
    isShow ? Show() : Hide();
    // The guide hears of a fresh layout and of hiding, but not of a plain show without a panel.
    if (pPanel || !isShow)
        GuideOnShow(isShow);
}

void KUiButtonDesc::KeepButtonsOnScreen()
{
    // The column may be longer than the description beside it, and the description may lie at the screen's edge.
    bool bAny = false;
    // Inverted limits, so that the first visible button replaces them.
    host::Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    host::Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const KWndButton& button : m_pDescBtn) {
        if (!button.IsVisible())
            continue;
        const host::Rect box = button.GetBoundingBox();
        const host::Vec2 corner = ToWorldSpace(box.GetOrigin());
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x + box.width), std::max(high.y, corner.y + box.height)};
        bAny = true;
    }
    if (!bAny)
        return;
    const host::Size view = Wnd_GetVisibleSize();
    // Into the screen by the overflow; a column larger than the screen keeps its left and bottom edges in view.
    const auto shift = [](float fLow, float fHigh, float fLimit) {
        // With a limit of 720, a span of 500 to 800 moves by -80. A span of 20 to 800 does not
        // fit, so it moves by only -20 and its low edge ends at 0. A span of -30 to 200 moves by
        // 30.
        if (fHigh > fLimit)
            return std::max(fLimit - fHigh, -fLow);
        return fLow < 0 ? -fLow : 0.0F;
    };
    const auto dx = static_cast<int>(std::lround(shift(low.x, high.x, view.width)));
    const auto dy = static_cast<int>(std::lround(shift(low.y, high.y, view.height)));
    if (dx != 0 || dy != 0)
        SetPosition(m_Left + dx, m_Top + dy);
}

void KUiButtonDesc::GuideOnShow(bool bShown)
{
    const KHelpTut guide = KHelpTut::AtStep(kHelpStep_SetUsingItem);
    if (!guide)
        return;
    // Otherwise the tutorial would go on accepting clicks only on a button that is no longer
    // shown.
    if (!bShown) {
        guide->SetExclusiveTutorialClickTarget(nullptr);
        return;
    }
    if (IsLooseBagItem() && IsItemSlot(m_pObjects.uId)) {
        guide->SetupTutorialSpotlightRect(&m_pDescBtn[kMain], true, nullptr, 0, &m_pDescBtn[kMain]);
        guide->BringToTop();
    }
}

void KUiButtonDesc::OnMain()
{
    // Checked here for SendItem and MoveBagItem, which use the pointer without a test of their
    // own.
    if (!g_pCoreShell)
        return;
    // False comes back only for a bag item that no stall, mail, appearance changer or sell dialog
    // has taken.
    if (!MoveToOpenWindow())
        MoveBagItem();
    Hide();
}

bool KUiButtonDesc::MoveToOpenWindow()
{
    const uint32_t uItem = m_pObjects.uId;
    // With the stall open, an item that is neither on it nor in the bag falls through to the
    // checks below.
    if (KUiPShopOwner::GetIfVisible()) {
        if (IsOwnStallItem()) {
            KUiPShopOwner::TakeItem(uItem);
            return true;
        }
        if (m_Container == UOC_ITEM_TAKE_WITH) {
            KUiPShopOwner::AddItem(uItem);
            return true;
        }
    }
    // An item leaving the mail must also be cleared from the attachments; one from any other
    // container is attached.
    if (KUiMailBox::IsComposeMode()) {
        SendItem(uItem, m_Container == UOC_MAIL ? kToBag : kToMail);
        if (m_Container == UOC_MAIL)
            KUiMailBox::ClearAttachByItemId(uItem);
        return true;
    }
    // Before the sell dialogs, as both use UOC_ORTHER; Layout gives the changer the same
    // precedence.
    if (IsAppearanceCandidate()) {
        KUiItemChangeRes::ConfirmPendingPick();
        return true;
    }
    // The null argument only carries the dialog's type, as the calls are static. False lets the
    // next dialog be tried.
    const auto sellDialog = [&]<class Dialog>(Dialog*) {
        if (!Dialog::GetIfVisible())
            return false;
        if (m_Container == UOC_ORTHER && Dialog::IsHoldingItem(uItem)) {
            Dialog::ClearHeldItem();
            return true;
        }
        if (m_Container == UOC_ITEM_TAKE_WITH) {
            Dialog::SetItem(uItem);
            return true;
        }
        return false;
    };
    if (sellDialog(static_cast<KUiChoTroiSell*>(nullptr)) || sellDialog(static_cast<KUiDiBaoSell*>(nullptr)))
        return true;
    // Whatever is left outside the bag goes back to it, so MoveBagItem deals with bag items alone.
    if (m_Container != UOC_ITEM_TAKE_WITH) {
        SendItem(uItem, kToBag);
        return true;
    }
    return false;
}

void KUiButtonDesc::MoveBagItem()
{
    const uint32_t uItem = m_pObjects.uId;
    if (IsTradeOpen()) {
        SendItem(uItem, kToTrade);
        return;
    }
    const UiGive* pGive = UiGive::GetIfVisible();
    // A give window that is not yet confirming goes before the storage: the item skips these
    // checks and goes out as a use request.
    if (!pGive || pGive->IsConfirming()) {
        if (const int nPage = KUiExpandWarehouse::GetCurVisibleBox(); nPage >= 1) {
            SendItem(uItem, nPage + kBeforeWarehousePages);
            return;
        }
        if (KUiStoreBox::GetIfVisible()) {
            SendItem(uItem, kToStoreBox);
            return;
        }
        if (UiEquipEx::GetIfVisible()) {
            SendItem(uItem, kToEquipEx);
            return;
        }
    }
    // For the give window this request is all; otherwise the item count is refreshed and, at the
    // tutorial's step, the item window is closed.
    g_pCoreShell->OperationRequest(GOI_USE_ITEM, ParamOf(m_PickItem), UOC_ITEM_TAKE_WITH);
    if (pGive && !pGive->IsConfirming())
        return;
    KUiMiniMap::UpdateItemNum();
    Hide();
    if (KHelpTut::AtStep(kHelpStep_SetUsingItem))
        KUiItem::CloseWindow(false);
}

void KUiButtonDesc::OnChat()
{
    PostMsgItem record;
    if (!g_pCoreShell || !g_pCoreShell->GetGameData(GDI_GET_ITEM_PARAM, ParamOf(record), m_pObjects.uId))
        return;
    // The owner's name, which the description shows; the bytes behind it describe a mask.
    const std::span owner = std::span(record.szName).first(PostMsgItem::kChatNameLength + 1);
    // The name comes from the parade window for an item shown there, and from the local player
    // otherwise. If the parade window is gone, the record keeps the name it came with.
    if (m_Container == UOC_PARADE) {
        if (const KUiParadeItem* pParade = KUiParadeItem::GetSelf())
            SetField(owner, pParade->GetName());
    } else {
        KUiPlayerBaseInfo me;
        g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(me));
        SetField(owner, FieldText(me.Name));
    }
    KUiPlayerBar::SetPostMsgItem(record, m_pObjects.uId);
}

void KUiButtonDesc::OnSplit()
{
    KUiItemBuySelInfo info;
    // Asked again, because Layout kept nothing of the answer and the item may have changed since.
    if (g_pCoreShell && g_pCoreShell->GetGameData(GDI_CAN_SPLIT_ITEM, ParamOf(m_PickItem), ParamOf(info)))
        KUiSplitItem::OpenWindow(&m_PickItem, &info);
    Hide();
}

void KUiButtonDesc::OnQuickSlot(int nSlot)
{
    // Without the small map's quick bar there is no slot to fill.
    if (KUiMiniMap::GetIfVisible())
        KUiMiniMap::SetImmediItem({this, m_pObjects.DataX, m_pObjects.DataY}, nSlot);
}

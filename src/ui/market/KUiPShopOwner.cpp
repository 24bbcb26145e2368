/*
 * Runs the stall owner's panel and the small panel for placing a stall; OnSync opens and closes
 * both according to the value it is given. The owner panel's grid is a view only: UpdateData
 * refills it from the core, while commands leave as PSHOP_C2S records through Send and do not
 * touch the grid themselves. The selection is kept as an item id plus its cell, and each refresh
 * checks it again by cell. The placement panel asks the core whether the spot is usable, both to
 * colour its button and again before confirming. Free helpers at the top format amounts, post
 * messages and fit a window to the screen.
 */
#include "ui/market/KUiPShopOwner.h"

#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/player/PlayerShop.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/NotifyIds.h"
#include "net/protocol/ScriptRecords.h"
#include "ui/item/KUiItem.h"
#include "ui/market/ChoTroiCells.h"
#include "ui/market/CtLayout.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/window/KUiDraggedObject.h"
#include "widgets/window/WndMessage.h"

namespace {

constexpr char kOwnerScheme[] = "PShopOwner.ini";
// Longest text, in bytes, copied into a request; anything beyond it is cut off, not refused.
constexpr int kTextBytes = 63;

// Passed as the first parameter of GOI_PSHOP_PLACE to tell the two buttons' requests apart.
enum PlaceInput { kConfirmPlace = 1, kCancelPlace = 2 };

// The placement panel, laid out in design pixels.
constexpr int kPanelW = 408;
constexpr int kPanelH = 88;
constexpr int kButtonTop = 16;
constexpr int kButtonW = 180;
constexpr int kButtonH = 56;
// The button and panel sizes depend on each other: 16 + 180 + 16 + 180 + 16 makes the width of
// 408, and 16 + 56 + 16 the height of 88.
constexpr int kPlaceLeft = 16;
constexpr int kCancelLeft = 212;
constexpr int kRightMargin = 40;
constexpr host::Color kPlaceGreen{40, 120, 50, 255};
constexpr host::Color kCancelRed{130, 40, 30, 255};
constexpr host::Color kPlaceGrey{90, 90, 90, 255};

// Guards the uses of g_pCoreShell. Without a core, requests are dropped and the panels show
// default values.
bool HasCore()
{
    return g_pCoreShell != nullptr;
}

/// The bag beside the stall, on top.
void RaiseBag()
{
    if (KUiItem* pBag = KUiItem::GetIfVisible())
        pBag->BringToTop();
    else
        KUiItem::OpenWindow();
}

/// One button's section of the placement panel's scheme.
void PspIniButton(KIniFile& ini, std::string_view section, int nLeft, std::string_view label)
{
    ini.WriteInteger(section, "Left", nLeft);
    ini.WriteInteger(section, "Top", kButtonTop);
    ini.WriteInteger(section, "Width", kButtonW);
    ini.WriteInteger(section, "Height", kButtonH);
    ini.WriteInteger(section, "Font", 22);
    ini.WriteString(section, "UpColor", "255,255,255");
    ini.WriteString(section, "Label", label);
}

// Sets the same rectangle as the in-memory scheme and adds the coloured plate.
// KUiPShopPlace::Refresh finds that plate by the name "psp_bg", so the two names must stay equal.
void PspButton(KWndLabeledButton& button, int nLeft, host::Color color, std::string_view label)
{
    CtPlace(&button, nLeft, kButtonTop, kButtonW, kButtonH);
    CtPlateButton(button, "psp_bg", color, 0);
    button.SetLabel(label);
}

// Builds the placement panel's scheme in memory, so Init can read it the way it reads one loaded
// from a file.
KIniFile PlacementScheme()
{
    KIniFile ini;
    ini.Create();
    ini.WriteInteger("Main", "Left", 0);
    ini.WriteInteger("Main", "Top", 0);
    ini.WriteInteger("Main", "Width", kPanelW);
    ini.WriteInteger("Main", "Height", kPanelH);
    PspIniButton(ini, "BtnPlace", kPlaceLeft, "Đặt sạp"_tcvn);
    PspIniButton(ini, "BtnCancel", kCancelLeft, "Hủy"_tcvn);
    return ini;
}

} // namespace

// The length is passed in 16 bits, so a text must stay below 65536 bytes.
void PShopMsg(std::string_view text)
{
    KUiMsgCentrePad::SystemMessageArrival(text.data(), static_cast<unsigned short>(text.size()));
}

// Groups digits in threes with dots, working from the right so that the positions still to come
// stay valid: 1234567 becomes 1234.567, then 1.234.567. A negative amount shows as 0.
std::string PShopAmount(int64_t nAmount)
{
    std::string digits = std::to_string(std::max<int64_t>(nAmount, 0));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ".");
    return digits;
}

// Scales the window to the screen and puts it at the left edge, centred vertically. A MobileScale
// of 1 or more in the scheme is a percentage and wins; otherwise the design height is fitted to
// the screen height less 16. A 500 high window on a 720 high screen gets 704 / 500 = 1.408, which
// leaves 8 above and below. If the scheme cannot be opened, the window's own height stands in for
// the design height.
void PShopFitWnd(KWndWindow* pWnd, std::string_view file)
{
    if (!pWnd || file.empty())
        return;
    int nHeight = 0;
    int nMobileScale = 0;
    if (const auto pIni = Wnd_OpenScheme(Wnd_Shell().GetSchemeFolder(), file)) {
        nHeight = pIni->GetInteger("Main", "Height", 0);
        nMobileScale = pIni->GetInteger("Main", "MobileScale", 0);
    }
    pWnd->StopAllActions();
    const tagSIZE size = pWnd->GetSize();
    if (size.cx < 1 || size.cy < 1)
        return;
    const host::Size screen = Wnd_GetVisibleSize();
    const float designH = static_cast<float>(nHeight >= 1 ? nHeight : size.cy);
    float scale = nMobileScale >= 1 ? nMobileScale / 100.0f : (screen.height - 16) / designH;
    scale = std::clamp(scale, 0.5f, 2.0f);
    // The width limit comes after the clamp and may go below 0.5: a window 800 wide on a screen
    // 360 wide ends at 0.45.
    if (size.cx * scale > screen.width)
        scale = screen.width / size.cx;
    pWnd->SetAnchor({0, 0});
    pWnd->SetScale(scale);
    // Speed and ranges are zeroed so that the show animation does not carry the window away from
    // the place set below.
    if (auto* pAnimate = dynamic_cast<KWndShowAnimate*>(pWnd)) {
        pAnimate->m_nCurrentSpeed = 0;
        pAnimate->m_AppearRange = pAnimate->m_DisappearRange = {};
    }
    const int nBottom = std::max(static_cast<int>((screen.height - size.cy * scale) / 2), 0);
    pWnd->SetPosition(8, nBottom);
    // The stored position has to agree with the one just set, or code that returns the window to
    // it would move it.
    if (auto* pMoving = dynamic_cast<KWndMovingImage*>(pWnd))
        pMoving->m_oFixPos = {8, nBottom};
}

// ---- The owner panel

KUiPShopOwner::KUiPShopOwner() : KGameWindow({.file = kOwnerScheme, .layer = WL_NORMAL})
{
    AddControl(m_ItemBox, "ItemBox");
    AddControl(m_TitleEdit, "TitleEdit");
    AddControl(m_PriceEdit, "PriceEdit");
    AddControl(m_Info, "Info");
    AddControl(m_Time, "Time");
    AddControl(m_Sel, "Sel");
    AddButton(m_BtnTitle, "BtnTitle", [this] {
        PSHOP_C2S request{.byOp = pshop_c2s_title, .nShopId = m_nShopId};
        SetField(request.szText, std::string_view(m_TitleEdit.GetText()).substr(0, kTextBytes));
        Send(request);
    });
    AddButton(m_BtnTake, "BtnTake", [this] { Take(); });
    AddButton(m_BtnPrice, "BtnPrice", [this] { Reprice(); });
    AddButton(m_BtnWithdraw, "BtnWithdraw", [this] { Send({.byOp = pshop_c2s_withdraw, .nShopId = m_nShopId}); });
    AddButton(m_BtnDestroy, "BtnDestroy", [this] { Send({.byOp = pshop_c2s_destroy, .nShopId = m_nShopId}); });
    // Closing by the button notifies the other side; OnSync closes with false because the notice
    // came from there.
    AddButton(m_BtnClose, "BtnClose", [] { CloseWindow(true); });
    AddButton(m_CurMoney, "CurMoney", [this] { SetCur(0); });
    AddButton(m_CurXu, "CurXu", [this] { SetCur(1); });
    // Both notifications carry the object under the tap, and either one only selects it; taking it
    // out needs the button or TakeItem.
    for (const uint32_t uMsg : {WND_N_OBJECT_OPERATE, WND_N_OBJECT_ACTIVATE}) {
        On(uMsg, [](uintptr_t uParam, intptr_t, int) {
            if (const auto* pObject = ParamAs<const KUiDraggedObject>(uParam))
                SelectItem(*pObject);
        });
    }
    // An empty handler answers the move notification, so dragging inside the box changes nothing
    // here.
    On(WND_N_OBJECT_MOVE, [](uintptr_t, intptr_t, int) {});
}

void KUiPShopOwner::Initialize()
{
    m_ItemBox.SetContainerId(UOC_PLAYER_SHOP);
    m_ItemBox.EnablePickPut(false);
}

// A panel that is already open is refreshed with bFirst false, which keeps a title being typed,
// and it also keeps its selection and currency. A new one starts with no selection and with
// currency 0. Place follows Show because it stops running actions and sets the final position.
KUiPShopOwner* KUiPShopOwner::OpenWindow()
{
    if (KUiPShopOwner* pSelf = m_pSelf) {
        pSelf->UpdateData(false);
        pSelf->BringToTop();
        pSelf->Show();
        if (!KUiItem::GetIfVisible())
            KUiItem::OpenWindow();
        return pSelf;
    }
    KUiPShopOwner* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->m_uSelItem = 0;
    pSelf->SetCur(0);
    pSelf->UpdateData(true);
    pSelf->BringToTop();
    pSelf->Show();
    pSelf->Place();
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    RaiseBag();
    return pSelf;
}

// The notice is sent before Destroy, while the shop id can still be read; pSelf must not be used
// afterwards.
void KUiPShopOwner::CloseWindow(bool bNotify)
{
    KUiPShopOwner* pSelf = m_pSelf;
    if (!pSelf)
        return;
    if (bNotify)
        pSelf->Send({.byOp = pshop_c2s_closewnd, .nShopId = pSelf->m_nShopId});
    pSelf->Destroy();
}

bool KUiPShopOwner::IsSelf(const KWndWindow* pWnd)
{
    return pWnd && m_pSelf && pWnd == m_pSelf;
}

void KUiPShopOwner::LoadScheme(std::string_view folder)
{
    KGameWindow::LoadScheme(folder);
}

// Values other than these four are ignored.
void KUiPShopOwner::OnSync(intptr_t nValue)
{
    switch (nValue) {
    case pshop_ui_owner_close: CloseWindow(false); break;
    case pshop_ui_owner_open: OpenWindow(); break;
    case pshop_ui_place_on: KUiPShopPlace::OpenWindow(); break;
    case pshop_ui_place_off: KUiPShopPlace::CloseWindow(); break;
    }
}

// The one path by which this panel's shop commands reach the core; with no core the command is
// dropped without a message.
void KUiPShopOwner::Send(const PSHOP_C2S& request)
{
    if (HasCore())
        g_pCoreShell->OperationRequest(GOI_PSHOP_CMD, ParamOf(request), 0);
}

// General form for callers that fill the fields themselves. The operation is narrowed to 8 bits
// and the currency to 16; the currency travels in wReserved, 0 or 1 as in SetCur.
void KUiPShopOwner::SendCmd(int nOp, int nA, int nB, uint32_t uItem, std::string_view text, int nCur)
{
    PSHOP_C2S request{.byOp = static_cast<uint8_t>(nOp),
                      .wReserved = static_cast<uint16_t>(nCur),
                      .nShopId = m_nShopId,
                      .nA = nA,
                      .nB = nB,
                      .dwItemID = uItem};
    SetField(request.szText, text.substr(0, kTextBytes));
    Send(request);
}

// Uses the price edit and the chosen currency as they stand. Here nA carries the price, whereas
// Reprice puts the cell in nA and the price in nB. The price is clamped instead of refused, so a
// typed 3000000000 goes out as 2147483647.
void KUiPShopOwner::AddItem(uint32_t uItem)
{
    KUiPShopOwner* pSelf = m_pSelf;
    if (uItem == 0 || !pSelf)
        return;
    pSelf->Send(
        {.byOp = pshop_c2s_add,
         .wReserved = static_cast<uint16_t>(pSelf->m_nCur),
         .nShopId = pSelf->m_nShopId,
         .nA = static_cast<int32_t>(std::clamp<int64_t>(CtLeadingNumber(pSelf->m_PriceEdit.GetText()), 0, INT32_MAX)),
         .nB = -1,
         .dwItemID = uItem});
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
}

// Sends nothing when the item is not in the displayed grid, because the request needs its cell as
// well as its id.
void KUiPShopOwner::TakeItem(uint32_t uItem)
{
    KUiPShopOwner* pSelf = m_pSelf;
    int nCell = 0;
    if (uItem == 0 || !pSelf || !pSelf->FindSlotOf(uItem, nCell))
        return;
    pSelf->Send({.byOp = pshop_c2s_take, .nShopId = pSelf->m_nShopId, .nA = nCell, .dwItemID = uItem});
}

// Ignores anything but a real item. The cell is stored along with the id because Take and Reprice
// send both, and because UpdateData follows the selection by cell.
void KUiPShopOwner::SelectItem(const KUiDraggedObject& object)
{
    KUiPShopOwner* pSelf = m_pSelf;
    if (!pSelf || object.uGenre != CGOG_ITEM || object.uId == 0)
        return;
    pSelf->m_uSelItem = object.uId;
    pSelf->m_nSelX = object.DataX;
    pSelf->m_nSelY = object.DataY;
    pSelf->ShowSel();
}

// Searches row by row and numbers cells the same way: column 2 of row 1 is kColumns + 2. When
// nothing matches, nCell is left unchanged, so check the result before using it.
bool KUiPShopOwner::FindSlotOf(uint32_t uItem, int& nCell) const
{
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            KUiDraggedObject object;
            if (m_ItemBox.GetObject(object, x, y) && object.uId == uItem) {
                nCell = y * kColumns + x;
                return true;
            }
        }
    }
    return false;
}

// Any value but 1 counts as 0. Setting both check marks from the one field makes the two buttons
// act as a pair of which exactly one is on.
void KUiPShopOwner::SetCur(int nCur)
{
    m_nCur = nCur == 1 ? 1 : 0;
    m_CurMoney.CheckButton(m_nCur == 0);
    m_CurXu.CheckButton(m_nCur == 1);
}

void KUiPShopOwner::Place()
{
    PShopFitWnd(this, kOwnerScheme);
}

void KUiPShopOwner::Take()
{
    if (m_uSelItem == 0)
        return PShopMsg("Chạm chọn 1 món trong sạp trước."_tcvn);
    Send({.byOp = pshop_c2s_take, .nShopId = m_nShopId, .nA = m_nSelY * kColumns + m_nSelX, .dwItemID = m_uSelItem});
}

// Unlike AddItem, a price outside 1 to INT32_MAX is refused with a message, so the cast to 32 bits
// below keeps the value.
void KUiPShopOwner::Reprice()
{
    const int64_t nPrice = CtLeadingNumber(m_PriceEdit.GetText());
    if (m_uSelItem == 0)
        return PShopMsg("Chạm chọn 1 món trong sạp trước."_tcvn);
    if (nPrice < 1 || nPrice > INT32_MAX)
        return PShopMsg("Nhập giá mới vào ô Giá."_tcvn);
    Send({.byOp = pshop_c2s_price,
          .wReserved = static_cast<uint16_t>(m_nCur),
          .nShopId = m_nShopId,
          .nA = m_nSelY * kColumns + m_nSelX,
          .nB = static_cast<int32_t>(nPrice),
          .dwItemID = m_uSelItem});
}

// Reads the whole state anew. The title edit is written only on the first fill or when the shop id
// changes; writing it on each refresh would wipe out what the owner is typing.
void KUiPShopOwner::UpdateData(bool bFirst)
{
    KPShopOwnerInfo info;
    if (HasCore())
        g_pCoreShell->GetGameData(GDI_PSHOP_OWNER, ParamOf(info), 0);
    // The remembered selection belongs to the previous shop's cells, so it is dropped along with
    // the old id.
    if (info.nShopId != m_nShopId) {
        m_uSelItem = 0;
        m_nShopId = info.nShopId;
        m_TitleEdit.SetText(FieldText(info.szTitle));
    } else if (bFirst) {
        m_TitleEdit.SetText(FieldText(info.szTitle));
    }
    m_Info.SetText(FormatText("Két: %s lượng + %s Xu"_tcvn, PShopAmount(info.nCash), PShopAmount(info.nCashXu)));
    // Minutes are split into hours and minutes, 135 becoming 2 and 15; both parts are held at 0
    // once the time is negative.
    m_Time.SetText(FormatText("Còn %dg%dp - Thuế %d%% - %d/%d ô"_tcvn, std::max(info.nMinsLeft / 60, 0),
                              std::max(info.nMinsLeft % 60, 0), info.nTaxPct, info.nItemCount, info.nSlots));

    m_ItemBox.Clear();
    // The first call, with no buffer, returns the count, and the second fills a vector of that
    // size. A count outside 1 to kMaxItems leaves the grid empty and ends the selection.
    const int nCount = HasCore() ? static_cast<int>(g_pCoreShell->GetGameData(GDI_PLAYER_SHOP, 0, 0)) : 0;
    bool bSelectionStays = false;
    if (nCount >= 1 && nCount <= kMaxItems) {
        std::vector<KUiObjAtRegion> items(static_cast<size_t>(nCount));
        g_pCoreShell->GetGameData(GDI_PLAYER_SHOP, ParamOf(items.data()), nCount);
        for (const KUiObjAtRegion& item : items) {
            // Each item is given a single cell whatever size it has elsewhere, which lets a cell
            // number stand for one item.
            m_ItemBox.AddObject({.uGenre = item.Obj.uGenre,
                                 .uId = item.Obj.uId,
                                 .DataX = item.Region.h,
                                 .DataY = item.Region.v,
                                 .DataW = 1,
                                 .DataH = 1});
            // Matched by cell, not by id, so the selection survives when the item there comes back
            // under a new id. A different item in that cell takes over the selection; an empty
            // cell ends it.
            if (m_uSelItem != 0 && item.Region.h == m_nSelX && item.Region.v == m_nSelY) {
                m_uSelItem = item.Obj.uId;
                bSelectionStays = true;
            }
        }
    }
    if (!bSelectionStays)
        m_uSelItem = 0;
    ShowSel();
}

void KUiPShopOwner::ShowSel()
{
    if (m_uSelItem == 0) {
        m_Sel.SetText("Chạm 1 món trong sạp để chọn"_tcvn);
        return;
    }
    KUiObjAtContRegion object;
    object.Obj = {CGOG_ITEM, m_uSelItem, 0};
    object.eContainer = UOC_PLAYER_SHOP;
    KUiItemBuySelInfo price;
    // Without a price the item stays selected and only the text says so; Take and Reprice still
    // work on it.
    if (!HasCore() || !g_pCoreShell->GetGameData(GDI_TRADE_ITEM_PRICE, ParamOf(object), ParamOf(price))) {
        m_Sel.SetText("Chọn: (chưa có giá)"_tcvn);
        return;
    }
    // The currency comes from a query of its own; any nonzero answer means Xu.
    const bool bXu = g_pCoreShell->GetGameData(GDI_PSHOP_ITEMXU, m_uSelItem, 0) != 0;
    m_Sel.SetText(FormatText("Chọn: %s - %s %s"_tcvn, FieldText(price.szItemName), PShopAmount(price.nPrice),
                             bXu ? "Xu" : "lượng"_tcvn));
}

// ---- The placement panel

KUiPShopPlace::KUiPShopPlace() : KGameWindow({.layer = WL_TOPMOST})
{
    AddButton(m_BtnPlace, "BtnPlace", [this] { Confirm(); });
    // Only sends the cancel request. The panel stays up until pshop_ui_place_off reaches OnSync.
    AddButton(m_BtnCancel, "BtnCancel", [] {
        if (HasCore())
            g_pCoreShell->OperationRequest(GOI_PSHOP_PLACE, kCancelPlace, 0);
    });
}

// Takes its layout from the in-memory scheme, then fixes the panel 40 pixels from the right edge
// and centred vertically: on a 1280 by 720 screen that is x = 832, y = 316. On a screen too small
// for it, both stop at 0.
void KUiPShopPlace::Initialize()
{
    const KIniFile ini = PlacementScheme();
    Init(ini, "Main");
    auto pPanel = host::MakeRef<host::ColorLayer>(host::Color{16, 12, 8, 160}, host::Size{kPanelW, kPanelH});
    pPanel->SetName("psp_panel");
    pPanel->SetAnchor({0, 0});
    AttachChild(pPanel, -1);
    PspButton(m_BtnPlace, kPlaceLeft, kPlaceGreen, "Đặt sạp"_tcvn);
    PspButton(m_BtnCancel, kCancelLeft, kCancelRed, "Hủy"_tcvn);

    StopAllActions();
    m_nCurrentSpeed = 0;
    m_AppearRange = m_DisappearRange = {};
    const host::Size screen = Wnd_GetVisibleSize();
    m_oFixPos = {std::max(static_cast<int>(screen.width) - kPanelW - kRightMargin, 0),
                 std::max((static_cast<int>(screen.height) - kPanelH) / 2, 0)};
    SetPosition(m_oFixPos.x, m_oFixPos.y);
    m_bBreathe = true;

    // Touches that OnTouch accepts are swallowed, so a tap between the buttons does not reach what
    // lies behind the panel.
    host::TouchListener* pListener = AddTouchListener();
    pListener->onBegan = [this](const host::Touch& touch) { return OnTouch(touch.location); };
    pListener->SetSwallow(true);
}

// A hidden panel must decline touches, or its listener would go on blocking that part of the
// screen.
bool KUiPShopPlace::OnTouch(host::Vec2 point) const
{
    if (!IsVisible() || !CanBeSeen())
        return false;
    const host::Vec2 local = ToNodeSpace(point);
    // Edges included, in the panel's own top-down coordinates.
    const float y = kPanelH - local.y;
    return local.x >= 0 && local.x <= kPanelW && y >= 0 && y <= kPanelH;
}

KUiPShopPlace* KUiPShopPlace::OpenWindow()
{
    KUiPShopPlace* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->Show();
    pSelf->BringToTop();
    // Forced, because the state may equal the remembered one while the plate still has its initial
    // colour. The bag, if visible, is closed after that.
    pSelf->Refresh(true);
    if (KUiItem::GetIfVisible())
        KUiItem::CloseWindow(false);
    return pSelf;
}

// Does nothing when bAll is false.
void KUiPShopPlace::CloseWindow(bool bAll)
{
    if (bAll && m_pSelf)
        m_pSelf->Destroy();
}

// Unforced calls return early while the state is unchanged, so frequent calls cost little more
// than the query. The plate is green only for pshop_place_ok. Grey does not disable the button: a
// press still reaches Confirm, which explains the refusal.
void KUiPShopPlace::Refresh(bool bForce)
{
    const int nState =
        HasCore() ? static_cast<int>(g_pCoreShell->GetGameData(GDI_PSHOP_PLACESTATE, 0, 0)) : pshop_place_none;
    if (!bForce && nState == m_nState)
        return;
    m_nState = nState;
    if (host::Node* pPlate = m_BtnPlace.FindChild("psp_bg"))
        pPlate->SetColor(nState == pshop_place_ok ? kPlaceGreen : kPlaceGrey);
}

// Asks for the state again instead of using m_nState, which is only as fresh as the last Refresh
// while the spot may have changed since. Blocked, too far and wrong map each get a message; other
// states do nothing.
void KUiPShopPlace::Confirm()
{
    if (!HasCore())
        return;
    switch (g_pCoreShell->GetGameData(GDI_PSHOP_PLACESTATE, 0, 0)) {
    case pshop_place_ok: g_pCoreShell->OperationRequest(GOI_PSHOP_PLACE, kConfirmPlace, 0); break;
    case pshop_place_blocked: PShopMsg("Chỗ sạp mờ đang vướng vật cản, đi chỗ khác rồi bấm Đặt sạp."_tcvn); break;
    case pshop_place_far: PShopMsg("Chỗ sạp mờ quá xa nhân vật."_tcvn); break;
    case pshop_place_badmap: PShopMsg("Bản đồ này không đặt được sạp."_tcvn); break;
    default: break;
    }
}

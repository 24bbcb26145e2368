/*
 * Shows the worn and extra equipment that the core holds, in two windows that keep no item data of
 * their own beyond what their boxes display. The extra box is filled whole from the core by
 * UpdateData or changed one item at a time by UpdateItem, and clicks and drags in it become move
 * requests. The equipment view is driven by step notifications: a record or a bare name opens it,
 * and later steps add the mate's name or refill the slots. The layout follows the sex of the
 * viewed player, so the player's id has to be stored before that choice is made.
 */
#include "ui/item/UiEquipEx.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "ui/trade/TradeSupport.h"
#include "widgets/window/WndMessage.h"

#include <fmt/format.h>

// ---- The extra equipment box

UiEquipEx::UiEquipEx() : KGameWindow({.file = R"(\Ui\Ui3\UiItemEx.ini)", .bSound = true})
{
    AddButton(m_CloseBtn, "CloseBtn", [] { CloseWindow(false); });
    AddControl(m_ItemBox, "ItemBox");
    m_ItemBox.SetContainerId(UOC_EQUIPEX);
}

void UiEquipEx::Initialize()
{
    m_ItemBox.EnableTracePutPos(true);
}

void UiEquipEx::OnObjectChanged(const KUiObjAtRegion& object, bool bAdd)
{
    if (UiEquipEx* pSelf = GetIfVisible())
        pSelf->UpdateItem(&object, bAdd);
}

void UiEquipEx::UpdateData()
{
    if (!g_pCoreShell)
        return;
    // The active flag is read on a full refresh only. A single change that goes through UpdateItem
    // leaves it as it was.
    m_ItemBox.SetActived(g_pCoreShell->GetGameData(GDI_IS_EQUIP_EX_ACTIVED, 0, 0) != 0);
    item::FillGrid(m_ItemBox, GDI_ITEM_EQUIP_EX);
}

void UiEquipEx::UpdateItem(const KUiObjAtRegion* pItem, bool bAdd)
{
    if (!pItem)
        return UpdateData();
    item::ApplyChange(m_ItemBox, *pItem, bAdd);
}

int UiEquipEx::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    switch (uMsg) {
    case WND_N_OBJECT_ACTIVATE:
        // An activated item goes to the bag only while the interface is idle. In other states the
        // message is still consumed, so the base class does not see it.
        if (const auto* pObject = FromParam<const KUiDraggedObject>(uParam);
            pObject && g_UiBase.GetStatus() == UIS_S_IDLE)
            trade::MoveItemTo(pObject->uId, item::kBoxBag);
        return 0;
    case WND_N_OBJECT_MOVE:
        // Both message parameters carry pointers, the two places of the move. Both are
        // dereferenced for the call, so a move with either one missing is dropped here.
        if (uParam && nParam)
            trade::MoveInRoom(item::kRoomEquipEx, *FromParam<const ITEM_PICKDROP_PLACE>(uParam),
                              *FromParam<const ITEM_PICKDROP_PLACE>(static_cast<uintptr_t>(nParam)));
        return 0;
    }
    return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

// ---- The equipment view

KUiParadeItem::KUiParadeItem() : KGameWindow({.file = "UiParadeItem.ini", .bSound = true})
{
    AddControl(m_FaceImg, "Face");
    AddControl(m_Name, "Name");
    AddControl(m_Title, "Title");
    AddControl(m_Repute, "Repute");
    AddControl(m_WorldRank, "Rank");
    AddControl(m_PKValue, "PKValue");
    AddControl(m_MateName, "MateName");
    AddButton(m_Close, "Close", [] { CloseWindow(false); });
    AddControl(m_TransLife, "TransLife");
    // The slot number ties a box to its scheme section, so m_EquipBox and kEquipSections must keep
    // the same order and length.
    for (int nSlot = 0; nSlot < item::kEquipSlots; ++nSlot) {
        m_EquipBox[nSlot].SetObjectGenre(CGOG_ITEM);
        AddControl(m_EquipBox[nSlot], item::kEquipSections[nSlot]);
        m_EquipBox[nSlot].SetContainerId(UOC_PARADE);
    }
}

bool KUiParadeItem::ChooseMale() const
{
    // The answer is false without a core, which selects the Female section. It depends on m_NpcID,
    // so it is worth asking only after that is set.
    return g_pCoreShell && g_pCoreShell->GetGameData(GDI_PLAYER_IS_MALE, 0, m_NpcID) != 0;
}

bool KUiParadeItem::Init(const KIniFile& ini, std::string_view /*section*/)
{
    // The section passed in is ignored, because this window picks its own. The choice is
    // remembered so that FollowSex can tell whether a later player needs the other one.
    m_bMaleLayout = ChooseMale();
    const bool bDone = KGameWindow::Init(ini, m_bMaleLayout ? "Male" : "Female");
    m_FaceImg.Enable(false);
    return bDone;
}

void KUiParadeItem::FollowSex()
{
    if (ChooseMale() == m_bMaleLayout)
        return;
    m_bMaleLayout = !m_bMaleLayout;
    // The base class's Init is called instead of this class's own, so only the window's section is
    // read again and the controls keep their contents.
    if (const auto pIni = Wnd_OpenScheme(g_UiBase.GetCurSchemePath(), "UiParadeItem.ini"))
        KWndMovingImage::Init(*pIni, m_bMaleLayout ? "Male" : "Female");
}

KUiParadeItem* KUiParadeItem::OpenWindow(const KUiPlayerItem* pDest, std::string_view name)
{
    KUiParadeItem* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->m_bOnlyViewItem = pDest == nullptr;
    // This has to precede FollowSex, which asks the core about m_NpcID. With the old id the layout
    // would follow the player viewed before.
    pSelf->m_NpcID = pDest ? static_cast<int>(pDest->uId) : 0;
    // The view is built once but serves players of either sex.
    if (pDest)
        pSelf->FollowSex();
    pSelf->BringToTop();
    pSelf->UpdateData(pDest, name);
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->Show();
    return pSelf;
}

void KUiParadeItem::CloseWindow(bool bDestroy)
{
    KGameWindow::CloseWindow(bDestroy);
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_VIEW_PLAYERITEM_END, 0, 0);
}

void KUiParadeItem::OnViewChanged(uintptr_t uParam, intptr_t nStep)
{
    // The step decides what uParam holds: a player record for VIEW_PLAYERITEM_OPEN, a text for the
    // two steps with a name, and nothing that is read for a refresh.
    switch (nStep) {
    case VIEW_PLAYERITEM_OPEN: OpenWindow(ParamAs<const KUiPlayerItem>(uParam)); break;
    case VIEW_PLAYERITEM_MATE_NAME: SetMateName(ParamText(uParam)); break;
    case VIEW_PLAYERITEM_REFRESH: UpdateAllEquips(); break;
    case VIEW_PLAYERITEM_OPEN_NAMED: OpenWindow(nullptr, ParamText(uParam)); break;
    }
}

void KUiParadeItem::SetMateName(std::string_view name)
{
    if (m_pSelf)
        m_pSelf->m_MateName.SetText(name);
}

void KUiParadeItem::UpdateAllEquips()
{
    if (m_pSelf)
        m_pSelf->FillEquips();
}

void KUiParadeItem::UpdateData(const KUiPlayerItem* pDest, std::string_view name)
{
    UpdateBaseData(pDest, name);
    FillEquips();
}

void KUiParadeItem::UpdateBaseData(const KUiPlayerItem* pDest, std::string_view name)
{
    if (!g_pCoreShell)
        return;
    // Without a record the figures and the portrait are blanked, since the window may still show
    // those of the last player. The mate's name is not part of this and comes through SetMateName.
    if (!pDest) {
        m_Name.SetText(name);
        for (KWndText* pText : {&m_Title, &m_WorldRank, &m_Repute, &m_PKValue, &m_TransLife})
            pText->SetText({});
        m_FaceImg.SetImage({});
        return;
    }
    KUiPlayerBaseInfo info;
    info.nRankInWorld = pDest->Title;
    g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(info), pDest->uId);
    m_Name.SetText(FieldText(info.Name));
    m_Title.SetText(FieldText(info.Title));
    // The cast keeps the low 16 bits, so a rank of -1 would reach RankText as 65535.
    m_WorldRank.SetText(item::RankText(static_cast<uint16_t>(pDest->m_RankInWorld)));
    m_Repute.SetText(std::to_string(pDest->m_nRepute));
    m_PKValue.SetText(std::to_string(pDest->m_PKValue));
    m_FaceImg.SetImage(item::PortraitImage(pDest->m_sAvaNum));
    // Zero has a wording of its own without a number; a count of 2 is written after the label as
    // "2".
    m_TransLife.SetText(pDest->TransLife != 0 ? fmt::format("{} {}", "Trùng sinh"_tcvn, pDest->TransLife)
                                              : std::string("Chưa trùng sinh"_tcvn));
}

void KUiParadeItem::FillEquips()
{
    if (g_pCoreShell)
        item::FillEquipBoxes(m_EquipBox, GDI_PARADE_EQUIPMENT);
}

std::string KUiParadeItem::GetName() const
{
    // The result is at most 31 bytes, so a 40-byte name loses its last 9. An empty name is fine,
    // as position 0 is valid in any string.
    if (!m_bOnlyViewItem)
        return m_Name.GetText().substr(0, 31);
    KUiPlayerBaseInfo info;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(info), 0);
    return std::string(FieldText(info.Name));
}

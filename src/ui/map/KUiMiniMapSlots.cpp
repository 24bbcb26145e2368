// The quick-use slots. Each copy that a slot holds comes from the pool that real items share: it is given back once,
// when the slot takes another, is emptied or closes.
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/item/KUiItem.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/KUiDraggedObject.h"

namespace {

constexpr uint32_t kItemGenre = CGOG_ITEM;
constexpr int kFontSize = 32;
constexpr int kMaxShownCount = 999;

/// The kinds the slots held when the window last closed, for the next opening in the same game.
std::array<std::optional<PostMsgItem>, KUiMiniMap::kSlotCount> s_KeptKinds;

// Takes the record by value, so clearing the expiry dates leaves the caller's record unchanged.
// Returns the copy's index, with 0 meaning that none was made. Callers check g_pCoreShell first,
// and a nonzero result must end up in a slot, which gives it back.
int MakeCopy(PostMsgItem record)
{
    std::ranges::fill(record.m_shExpDate, int16_t{0});
    return static_cast<int>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, static_cast<intptr_t>(ToParam(&record))));
}

int CountOfKind(int nCopy)
{
    return static_cast<int>(g_pCoreShell->GetGameData(GDI_IMMEDIATEITEM_NUM, static_cast<uintptr_t>(nCopy), 0));
}

} // namespace

bool KImmediaItem::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndObjectBox::Init(ini, section))
        return false;
    int rgb[3] = {255, 255, 0};
    ini.GetMultiInteger(section, "TextColor", rgb);
    // Packs opaque ARGB: 255, 255, 0 becomes 0xFFFFFF00. The masks keep a number above 255 from
    // spilling into the next channel.
    m_TextColor = 0xFF000000u | static_cast<uint32_t>(rgb[0] & 0xFF) << 16 | static_cast<uint32_t>(rgb[1] & 0xFF) << 8 |
                  static_cast<uint32_t>(rgb[2] & 0xFF);
    SetFontSize(kFontSize);
    return true;
}

// Asks for the count at every paint, so the number follows the bag without a message. A kind that
// has run out keeps its slot and shows "x".
void KImmediaItem::PaintWindow()
{
    KWndObjectBox::PaintWindow();
    if (!g_pCoreShell || m_nIndex < 1 || uGenre != kItemGenre) {
        DeleleStackCount();
        return;
    }
    nCount = CountOfKind(m_nIndex);
    if (nCount <= 0)
        SetStackCount("x");
    else if (nCount > kMaxShownCount)
        SetStackCount("???");
    else
        SetStackCount(std::to_string(nCount));
}

void KImmediaItem::Empty()
{
    // The copy is given back while its index is still known. Zeroing m_nIndex below makes a second
    // call give back nothing.
    if (m_nIndex > 0 && g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, m_nIndex);
    HoldObject(0, 0);
    m_nIndex = 0;
    nCount = 0;
    uGenre = 0;
}

// Expects an emptied slot, since the old index is overwritten without being given back. The four
// kind numbers are kept so that KeepSlots can describe the item without the core.
void KImmediaItem::Fill(int nCopy, const PostMsgItem& record)
{
    m_nIndex = nCopy;
    Genre = record.nItemGenre;
    Detail = record.nDetailType;
    Parti = record.nParticularType;
    Level = record.nLevel;
    uGenre = kItemGenre;
    nCount = CountOfKind(nCopy);
    HoldObject(kItemGenre, static_cast<uint32_t>(nCopy));
}

void KUiMiniMap::SetImmediItem(const ITEM_PICKDROP_PLACE& place, int nIndex)
{
    KUiMiniMap* pSelf = m_pSelf;
    if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_SetCustomKeyMedi))
        guide->NextSteepInfo(kHelpStep_SetUsingItem);
    // A slot that does not exist leaves all slots as they are: the same kind elsewhere is not emptied for it.
    if (!pSelf || !g_pCoreShell || nIndex < 0 || nIndex >= kSlotCount)
        return;
    // The place names a cell of the bag, whoever reports it.
    KUiDraggedObject object;
    KUiItem* pBag = KUiItem::GetSelf();
    // Stays 0 without a bag window or with nothing in the cell.
    const int nItem = pBag && pBag->GetItemBox().GetObject(object, place.h, place.v) ? static_cast<int>(object.uId) : 0;
    PostMsgItem record;
    // A zero answer to either query leaves the slots as they are.
    if (g_pCoreShell->GetGameData(GDI_IMMEDIATEITEM_NUM, static_cast<uintptr_t>(nItem), 1) == 0 ||
        g_pCoreShell->GetGameData(GDI_GET_ITEM_PARAM, ToParam(&record), nItem) == 0)
        return;
    // A kind put in from the bag sits in one slot: placing it in slot 2 empties slot 0 if that
    // held the same kind.
    for (KImmediaItem& slot : pSelf->m_ImmediaItem) {
        if (slot.m_nIndex > 0 && slot.IsSameKind(record))
            slot.Empty();
    }
    const int nCopy = MakeCopy(record);
    if (nCopy == 0)
        return;
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
    pSelf->TakeItem(nIndex, nCopy, record);
    g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_HAND_TO_BAG, 0);
}

// The slot takes over the copy. Emptying comes first, so that the previous copy is given back
// before Fill overwrites its index.
void KUiMiniMap::TakeItem(int nSlot, int nCopy, const PostMsgItem& record)
{
    KImmediaItem& slot = m_ImmediaItem[static_cast<size_t>(nSlot)];
    slot.Empty();
    slot.Fill(nCopy, record);
}

void KUiMiniMap::RestoreSlot(int nIndex, const PostMsgItem& record)
{
    if (nIndex < 0 || nIndex >= kSlotCount)
        return;
    // Without the window or the core no copy can be placed, so the kind waits for RestoreSlots and
    // replaces whatever was kept for that slot.
    if (!m_pSelf || !g_pCoreShell) {
        s_KeptKinds[static_cast<size_t>(nIndex)] = record;
        return;
    }
    if (const int nCopy = MakeCopy(record))
        m_pSelf->TakeItem(nIndex, nCopy, record);
}

// Reads the kept kinds, not the slots of an open window; RestoreSlots takes those entries out as
// it uses them.
std::optional<PostMsgItem> KUiMiniMap::KeptSlotKind(int nIndex)
{
    if (nIndex < 0 || nIndex >= kSlotCount)
        return std::nullopt;
    return s_KeptKinds[static_cast<size_t>(nIndex)];
}

void KUiMiniMap::UpdateItemNum()
{
    if (!m_pSelf || !g_pCoreShell)
        return;
    for (KImmediaItem& slot : m_pSelf->m_ImmediaItem) {
        if (slot.m_nIndex > 0 && slot.uGenre == kItemGenre)
            slot.nCount = CountOfKind(slot.m_nIndex);
    }
}

void KUiMiniMap::OnUseItem(int nIndex)
{
    if (!m_pSelf || !g_pCoreShell || nIndex < 0 || nIndex >= kSlotCount)
        return;
    const KImmediaItem& slot = m_pSelf->m_ImmediaItem[static_cast<size_t>(nIndex)];
    if (slot.m_nIndex < 1 || slot.uGenre != kItemGenre)
        return;
    // The request carries the index of the slot's copy, not a place in the bag. The counts are
    // read again right after it.
    g_pCoreShell->OperationRequest(GOI_USEITEM_IMEDIA, static_cast<uintptr_t>(slot.m_nIndex), 0);
    UpdateItemNum();
}

void KUiMiniMap::KeepSlots()
{
    for (size_t n = 0; n < m_ImmediaItem.size(); ++n) {
        KImmediaItem& slot = m_ImmediaItem[n];
        // Reset before the test, so that a slot now empty does not bring back the kind of an
        // earlier closing.
        s_KeptKinds[n].reset();
        if (slot.m_nIndex < 1 || slot.uGenre != kItemGenre)
            continue;
        PostMsgItem record;
        // If the core is gone or does not know the copy, the record is built from the four numbers
        // that Fill stored.
        if (!g_pCoreShell || g_pCoreShell->GetGameData(GDI_GET_ITEM_PARAM, ToParam(&record), slot.m_nIndex) == 0) {
            record.nItemGenre = static_cast<int16_t>(slot.Genre);
            record.nDetailType = static_cast<int16_t>(slot.Detail);
            record.nParticularType = static_cast<int16_t>(slot.Parti);
            record.nLevel = static_cast<uint8_t>(slot.Level);
        }
        // The kind must be read and kept before Empty gives the copy back.
        s_KeptKinds[n] = record;
        slot.Empty();
    }
}

void KUiMiniMap::RestoreSlots()
{
    if (!g_pCoreShell)
        return;
    for (size_t n = 0; n < m_ImmediaItem.size(); ++n) {
        // Takes the kind out as it is read, so a second call does not place it again. Without the
        // core the method returns earlier and the kinds stay kept.
        const auto kind = std::exchange(s_KeptKinds[n], std::nullopt);
        if (!kind)
            continue;
        if (const int nCopy = MakeCopy(*kind))
            TakeItem(static_cast<int>(n), nCopy, *kind);
    }
}

// Afterwards RestoreSlots finds nothing to place, and the slots of an open window are not changed.
void KUiMiniMap::ForgetSlotKinds()
{
    s_KeptKinds = {};
}

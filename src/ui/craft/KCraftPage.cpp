/*
 * Runs the two flows that crafting pages share. A drag between boxes becomes a switch request, and
 * the boxes change only when UpdateItem is told what moved in the room. A craft press starts the
 * effect, Breathe counts it down, and OnEffectEnd then sends the request. A nonzero m_EffectTime
 * marks the effect as playing and blocks both item moves and the buttons added through
 * AddIdleButton. Pages register their boxes and effect images first, since the rest works on those
 * lists.
 */
#include "ui/craft/KCraftPage.h"

#include "core/shell/CoreShell.h"
#include "ui/craft/CraftProtocol.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/KUiDraggedObject.h"

#include <fmt/format.h>

namespace {

/// The materials' boxes of every page that has them fill the last two columns.
constexpr int kItemColumn = 4;
constexpr int kItemRows = 4;

} // namespace

KWndObjectBox* KCraftPage::GridBox(std::span<KWndObjectBox> boxes, int h0, int nRows, int h, int v)
{
    if ((h != h0 && h != h0 + 1) || v < 0 || v >= nRows)
        return nullptr;
    // Boxes run row by row, two to a row: with h0 4, cell (5, 2) is box 2 * 2 + 1 = 5. The size
    // test below covers a page that has fewer boxes than the grid has cells.
    const auto nIndex = static_cast<size_t>(2 * v + (h - h0));
    return nIndex < boxes.size() ? &boxes[nIndex] : nullptr;
}

KCraftPage::KCraftPage(std::string_view file) : m_File(file)
{
    // The two message parameters are pointers to the places of the pick and the drop, in that
    // order.
    On(WND_N_OBJECT_MOVE, [this](uintptr_t uParam, intptr_t nParam, int) {
        OnItemPickDrop(FromParam<const ITEM_PICKDROP_PLACE>(uParam),
                       FromParam<const ITEM_PICKDROP_PLACE>(static_cast<uintptr_t>(nParam)));
    });
}

void KCraftPage::LoadScheme()
{
    if (const auto pIni = g_OpenIniFile(m_File))
        Init(*pIni, "Main");
}

void KCraftPage::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    StopEffect();
}

void KCraftPage::AddBox(KWndObjectBox& box, std::string_view section, bool bItemGenre, int h, int v)
{
    AddControl(box, section);
    if (bItemGenre)
        box.SetObjectGenre(CGOG_ITEM);
    box.Clear();
    box.SetContainerId(UOC_COMPOUND);
    // The page keeps only the address, so the box must stay where it is for as long as the page
    // uses it.
    m_Cells.push_back({&box, h, v});
}

void KCraftPage::AddStoneBoxes(KWndObjectBox& equip, KWndObjectBox& cryo, KWndObjectBox& stone,
                               std::span<KWndObjectBox> items)
{
    AddBox(equip, "BigBox", true, 0, 0);
    AddBox(cryo, "SmallBox1", true, 2, 0);
    AddBox(stone, "SmallBox2", true, 3, 0);
    AddItemBoxes(items);
}

void KCraftPage::AddItemBoxes(std::span<KWndObjectBox> items)
{
    // The reverse of GridBox: item 5 gets column 4 + 5 % 2 = 5 and row 5 / 2 = 2. Change both
    // together, or an item would show in the wrong box.
    for (size_t i = 0; i < items.size(); ++i)
        AddBox(items[i], fmt::format("ItemBox_{}", i), false, kItemColumn + static_cast<int>(i % 2),
               static_cast<int>(i / 2));
}

KWndObjectBox* KCraftPage::ItemBoxAt(std::span<KWndObjectBox> items, int h, int v)
{
    return GridBox(items, kItemColumn, kItemRows, h, v);
}

KWndObjectBox* KCraftPage::StoneBoxAt(int h, int v, KWndObjectBox& equip, KWndObjectBox& cryo, KWndObjectBox& stone,
                                      std::span<KWndObjectBox> items)
{
    switch (h) {
    case 2: return &cryo;
    case 3: return &stone;
    default: return h <= 1 ? &equip : ItemBoxAt(items, h, v);
    }
}

void KCraftPage::AddEffect(KWndImage& image, std::string_view section)
{
    AddControl(image, section);
    m_Effects.push_back(&image);
}

void KCraftPage::AddCraftButton(KWndButton& button, std::string_view section)
{
    AddIdleButton(button, section, [this] { StartEffect(); });
}

void KCraftPage::AddIdleButton(KWndButton& button, std::string_view section, std::function<void()> action)
{
    // The effect is tested at each press, not when the button is added. For the craft button this
    // also means that a second press cannot restart a running effect.
    AddButton(button, section, [this, action = std::move(action)] {
        if (m_EffectTime == 0)
            action();
    });
}

void KCraftPage::StartEffect()
{
    for (KWndImage* pEffect : m_Effects)
        pEffect->SetFrame(-1);
    m_EffectTime = 1;
    for (KWndImage* pEffect : m_Effects)
        pEffect->Show();
}

void KCraftPage::StopEffect()
{
    for (KWndImage* pEffect : m_Effects)
        pEffect->Hide();
    m_EffectTime = 0;
}

void KCraftPage::Breathe()
{
    // Visible images advance even while the counter is 0, so an image that a page shows outside
    // the craft effect still moves.
    for (KWndImage* pEffect : m_Effects) {
        if (pEffect->IsVisible())
            pEffect->NextFrame();
    }
    if (m_EffectTime == 0)
        return;
    // With 10 frames the counter must reach 23; as it starts at 1, that is the 22nd heartbeat. A
    // page without effect images counts 0 frames and ends at 3, so its request still leaves, on
    // the second heartbeat.
    const unsigned uFrames = m_Effects.empty() ? 0 : static_cast<unsigned>(m_Effects.front()->GetMaxFrame());
    if (++m_EffectTime != 2 * uFrames + 3)
        return;
    // Stopped first, so that an override of OnEffectEnd already finds the page idle.
    StopEffect();
    OnEffectEnd();
}

void KCraftPage::OnEffectEnd()
{
    craft::Craft();
}

void KCraftPage::Clear()
{
    // Empties only the display; the server is not asked for anything.
    for (const Cell& cell : m_Cells)
        cell.pBox->Clear();
}

void KCraftPage::CancelItems()
{
    // The boxes stay as they are: they empty as the server moves each item out of the crafting room, and keep
    // showing what it keeps.
    craft::ReturnItems();
}

void KCraftPage::Hold(KWndObjectBox& box, const KUiObjAtRegion& item, bool bAdd)
{
    if (bAdd)
        box.HoldObject(item.Obj.uGenre, item.Obj.uId, item.Region.Width, item.Region.Height);
    else
        box.HoldObject(CGOG_NOTHING, 0);
}

void KCraftPage::UpdateItem(const KUiObjAtRegion* pItem, bool bAdd)
{
    if (!pItem)
        return;
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
    if (KWndObjectBox* pBox = BoxAt(pItem->Region.h, pItem->Region.v))
        Hold(*pBox, *pItem, bAdd);
}

void KCraftPage::AddInfoMessage(unsigned short usWarning)
{
    KWndMessageListBox* pList = GuideList();
    const std::string text = craft::ReturnText(usWarning);
    if (pList && !text.empty())
        pList->AddOneMessage(text);
}

void KCraftPage::ShowGuide(std::string_view encoded)
{
    KWndMessageListBox* pList = GuideList();
    if (!pList)
        return;
    pList->Clear();
    pList->AddOneMessage(encoded);
    pList->JumpTop();
}

const KCraftPage::Cell* KCraftPage::CellOf(const KWndWindow* pBox) const
{
    // Finds the box by address, so a window that is not one of this page's boxes, or null, gives
    // null. The result points into m_Cells and does not outlive a later AddBox.
    const auto found = std::ranges::find(m_Cells, pBox, &Cell::pBox);
    return found != m_Cells.end() ? &*found : nullptr;
}

void KCraftPage::OnItemPickDrop(const ITEM_PICKDROP_PLACE* pPickPos, const ITEM_PICKDROP_PLACE* pDropPos)
{
    // Only a move between two boxes of this page: a drag from another window puts nothing into the room.
    if (g_UiBase.GetStatus() != UIS_S_OTHER || m_EffectTime != 0 || !pPickPos || !pDropPos)
        return;
    const Cell* pPicked = CellOf(pPickPos->pWnd);
    if (!pPicked || !CellOf(pDropPos->pWnd) || !g_pCoreShell)
        return;
    const KUiObjAtContRegion pick = craft::RoomRecord(pPicked->pBox, pPicked->h, pPicked->v);
    KUiObjAtContRegion drop = pick;
    drop.Region.Width = drop.Region.Height = 0;
    // No box is changed here: a refused move leaves the page as it was, and an accepted one
    // arrives through UpdateItem.
    g_pCoreShell->OperationRequest(GOI_SWITCH_OBJECT, ParamOf(pick), ParamOf(drop));
}

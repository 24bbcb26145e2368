/*
 * Wraps the core's calls for temporary display items and bag queries, so that game windows deal in
 * plain item indices. An index from MakeItem or MakeSample belongs to the caller, may be put in
 * boxes with Show, and ends with Release. Without a core the queries answer 0, false or an empty
 * name.
 */
#include "ui/game/GameItems.h"

#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/shell/QueryIds.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/UiSound.h"
#include "widgets/object/KWndObjectBox.h"

namespace game {
namespace {

// The 1 in this request makes an item; Release sends the same request with 0 to give it back.
int MakeFrom(const PostMsgItem& record)
{
    return g_pCoreShell ? static_cast<int>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, ParamOf(record))) : 0;
}

} // namespace

int MakeItem(const sTeskDataItem& item)
{
    PostMsgItem record;
    record.nItemGenre = item.genre;
    record.nDetailType = item.detail;
    record.nParticularType = item.part;
    record.nSeries = item.series;
    record.nLevel = item.level;
    record.nBagCount = -1;
    return MakeFrom(record);
}

int MakeSample(const VSampleItem& item)
{
    return MakeItem({.genre = item.genre, .detail = item.detail, .part = item.part, .level = 0, .series = 5});
}

// Pass the variable that stores the index, not a copy: zeroing it makes a second call do nothing.
void Release(int& nIndex)
{
    if (nIndex != 0 && g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, nIndex);
    nIndex = 0;
}

// The box only displays the index; the caller still has to release it.
void Show(KWndObjectBox& box, int nIndex)
{
    if (nIndex > 0)
        box.HoldObject(CGOG_ITEM, static_cast<uint32_t>(nIndex), 1, 1);
    else
        box.HoldObject(0, 0);
}

void Accept(KWndObjectBox& box)
{
    box.SetObjectGenre(CGOG_ITEM);
    box.SetContainerId(UOC_ORTHER);
}

std::string ItemName(int nIndex)
{
    std::string name;
    if (nIndex > 0 && g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ITEM_NAME, ParamOf(name), nIndex);
    return name;
}

int CountInBag(const VSampleItem& item)
{
    return g_pCoreShell ? static_cast<int>(g_pCoreShell->GetGameData(GDI_GET_ITEM_COUNT, ParamOf(item), 0)) : 0;
}

bool BagHasRoom(int nWidth, int nHeight)
{
    return g_pCoreShell && g_pCoreShell->GetGameData(GDI_CANPLACE_EQUIPROOM, nWidth, nHeight) != 0;
}

void OpenBag()
{
    if (!KUiItem::GetIfVisible())
        KUiItem::OpenWindow();
}

void Present(KWndWindow& window)
{
    // The bag opens first, so that BringToTop then puts the game above it.
    OpenBag();
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    window.BringToTop();
    window.Show();
}

} // namespace game

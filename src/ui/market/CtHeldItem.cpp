/*
 * Swaps a bag item's display copy in and out through the core's game data calls, keeping the
 * source index and record beside it so that a later check can tell whether the slot has changed.
 */
#include "ui/market/CtHeldItem.h"

#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"

#include <cstring>

namespace {

/// The record of the bag item at that pool index, the same way as when it came in.
bool ReadRecord(uint32_t uItem, PostMsgItem& record)
{
    return g_pCoreShell && g_pCoreShell->GetGameData(GDI_GET_ITEM_PARAM, ParamOf(record), uItem);
}

} // namespace

bool CtHeldItem::Take(uint32_t uItem)
{
    PostMsgItem record;
    if (uItem == 0 || !ReadRecord(uItem, record))
        return false;
    const int nCopy = static_cast<int>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, ParamOf(record)));
    if (nCopy == 0)
        return false;
    // Only now that the new copy exists is the old one given back, so a failure above leaves the
    // held item untouched. Release also resets every field, so it must run before they are filled.
    Release();
    m_nCopy = nCopy;
    m_uSource = uItem;
    m_Record = record;
    g_pCoreShell->GetGameData(GDI_ITEM_NAME, ParamOf(m_szName), nCopy);
    return true;
}

void CtHeldItem::Release()
{
    if (m_nCopy != 0 && g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, m_nCopy);
    *this = {};
}

bool CtHeldItem::Holds(uint32_t uIndex) const
{
    return uIndex != 0 && (uIndex == static_cast<uint32_t>(m_nCopy) || uIndex == m_uSource);
}

bool CtHeldItem::IsStillInBag() const
{
    PostMsgItem now;
    return ReadRecord(m_uSource, now) && std::memcmp(&now, &m_Record, sizeof now) == 0;
}

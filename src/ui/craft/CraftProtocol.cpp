/*
 * Passes the crafting windows' requests to the core facade, reads their texts from scheme files,
 * and builds the record that names a cell of the crafting room. The requests return nothing, so a
 * caller cannot learn from them whether the server agreed.
 */
#include "ui/craft/CraftProtocol.h"

#include "base/settings/KIniFile.h"
#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/KUiBase.h"
#include "widgets/window/KUiDraggedObject.h"
#include "widgets/window/KWndWindow.h"

namespace craft {

uint16_t CurrentStatus()
{
    return g_pCoreShell ? static_cast<uint16_t>(g_pCoreShell->GetGameData(GDI_GET_STATUS_ENCHASING, 0, 0)) : 0;
}

void SetStatus(int nStatus, int nStyle)
{
    // The facade takes the style first and the status second, the reverse of this function's
    // order: SetStatus(3, 1) passes 1, then 3.
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, nStyle, nStatus);
}

void Craft(int nRow)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_TOTAL_ENCHASE_ITEM, nRow, 0);
}

void ReturnItems()
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_RETURN_ITEM, 0, 0);
}

void TakeOverBag()
{
    g_UiBase.SetStatus(UIS_S_OTHER);
    KUiItem::OpenBeside();
}

void CloseWindow(KWndWindow* pWnd, bool bDestroy, int nStyle)
{
    // Without a window nothing is reset: neither the UI status nor the server's crafting status
    // changes.
    if (!pWnd)
        return;
    g_UiBase.SetStatus(UIS_S_IDLE);
    // A destroyed window is freed some heartbeats later, so a caller may still touch it after this.
    if (bDestroy)
        pWnd->Destroy();
    else
        pWnd->Hide();
    SetStatus(STATUS_NONE, nStyle);
}

std::string ReadEncoded(std::string_view file, std::string_view section, std::string_view key, size_t nSize)
{
    const auto pIni = g_OpenIniFile(file);
    if (!pIni)
        return {};
    // The limit applies to the raw text, before encoding, so the result's length is not bound by
    // nSize.
    std::string text = pIni->GetString(section, key, {}, nSize);
    TEncodeText(text);
    return text;
}

std::string RuleText(std::string_view key, size_t nSize, std::string_view file)
{
    return ReadEncoded(file, "RuleInfo", key, nSize);
}

std::string ReturnText(unsigned short usWarning, std::string_view file)
{
    // The server sends one byte, so every number gets a key of its own.
    constexpr size_t kMessageSize = 255;
    return ReadEncoded(file, "ReturnInfo", std::to_string(usWarning), kMessageSize);
}

KUiObjAtContRegion RoomRecord(const KWndWindow* pHolder, int h, int v)
{
    // Stays at its defaults for a null holder. The record takes its width and height from the held
    // object, not from the box.
    KUiDraggedObject held;
    if (pHolder)
        pHolder->GetObject(held);
    KUiObjAtContRegion record;
    record.Obj = {held.uGenre, held.uId, 0};
    record.Region = {h, v, held.DataW, held.DataH};
    record.nContainer = UOC_COMPOUND;
    return record;
}

} // namespace craft

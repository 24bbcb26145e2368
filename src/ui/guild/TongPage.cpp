/*
 * Asks the core afresh on each call for the player's guild facts, so a change shows at the next
 * call and nothing here can go stale. While no core exists, each of these questions answers 0. The
 * boxes and the row padding below hold no state either.
 */
#include "ui/guild/TongPage.h"

#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/guild/TongText.h"
#include "widgets/window/WndColor.h"

uint32_t TongOwnId()
{
    return g_pCoreShell ? static_cast<uint32_t>(g_pCoreShell->TongOperation(GTOI_TONG_GET_NPC_NAMEID, 0, 0)) : 0;
}

int TongOwnFigure()
{
    return g_pCoreShell ? static_cast<int>(g_pCoreShell->TongOperation(GTOI_TONG_GET_NPC_FIGURE, 0, 0)) : 0;
}

uint32_t TongSelfId()
{
    return g_pCoreShell ? static_cast<uint32_t>(g_pCoreShell->GetGameData(GDI_NPCINDEX, 1, 0)) : 0;
}

void TongRefuse(std::string_view text)
{
    UIMessageBox(text);
}

void TongNoRight()
{
    TongRefuse(TongStr("StrNoRightToUse"));
}

void TongConfirm(std::string text, KWndWindow* pRequester, uintptr_t uParam)
{
    // Works on the by-value copy, so the caller's text stays unencoded.
    TEncodeText(text);
    UIMessageBox(text, pRequester, "Xác nhận"_tcvn, "Hủy bỏ"_tcvn, uParam);
}

uint32_t TongListColor()
{
    return GetColor("255,255,0");
}

void TongPadTo(std::string& text, size_t nColumn)
{
    if (text.size() < nColumn)
        text.append(nColumn - text.size(), ' ');
}

void KTongPage::LoadScheme()
{
    // The page holds only a view of its path, so those characters must outlive it, as a literal
    // does.
    if (const auto pIni = Wnd_OpenScheme({}, m_SchemeFile))
        Init(*pIni, "Main");
}

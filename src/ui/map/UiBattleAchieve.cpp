/*
 * Turns battle news into the texts of one small window. The time, own-value and rank updates go
 * through ShowForNews to OpenWindow, which gets the window from Create, sets m_bInBattle and shows
 * it. The two clear methods work on an existing window and create none. Breathe reads m_bInBattle
 * to tell a battle from layout editing, and CloseWindow resets it.
 */
#include "ui/map/UiBattleAchieve.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"

namespace {

constexpr std::string_view kUnknownPlace = "?";

/// The local player's character, if it is in the world.
const KNpc* OwnCharacter()
{
    // The index reaches into Npc only after HasBody has confirmed that a character stands behind
    // it.
    const int nIndex = LocalPlayer().m_nIndex;
    return LocalPlayer().HasBody() ? &Npc[nIndex] : nullptr;
}

} // namespace

UiBattleAchieve::UiBattleAchieve() : KGameWindow({.file = "UiBattleAchieve.ini"})
{
    AddControl(pTimeCountDown, "TimeCountDownText");
    AddControl(pCumulative, "CumulativeText");
    AddControl(pPlayer, "PlayerText");
    AddControl(pLienTram, "LienTramText");
    AddControl(pRank, "RankText");
    AddControl(m_TimeBattle, "TimeCountDown");
    AddControl(m_CumulativePoints, "Cumulative");
    AddControl(m_PlayerKill, "Player");
    AddControl(m_LienTramNum, "LienTram");
    AddControl(m_Rank, "Rank");
    // It hides itself outside a battle, and must hear the heartbeat to show itself in the layout editor.
    m_bBreathe = true;
}

void UiBattleAchieve::Initialize()
{
    ResetTexts();
}

void UiBattleAchieve::ResetTexts()
{
    m_TimeBattle.SetText("0 phút"_tcvn);
    m_CumulativePoints.SetIntText(0);
    m_PlayerKill.SetIntText(0);
    m_LienTramNum.SetIntText(0);
    m_Rank.SetText(kUnknownPlace);
}

UiBattleAchieve* UiBattleAchieve::OpenWindow(bool bShow)
{
    UiBattleAchieve* pSelf = Create();
    if (!pSelf)
        return nullptr;
    if (bShow) {
        pSelf->m_bInBattle = true;
        pSelf->Show();
        pSelf->BringToTop();
    } else {
        // Hiding leaves m_bInBattle as it was, and Breathe does not bring the window back; the
        // next battle news does.
        pSelf->Hide();
    }
    return pSelf;
}

void UiBattleAchieve::CloseWindow(bool bDestroy)
{
    UiBattleAchieve* pSelf = GetSelf();
    if (!pSelf)
        return;
    // State and texts are reset before the base closes the window, since with bDestroy the object
    // may not outlive that call.
    pSelf->m_bInBattle = false;
    pSelf->ResetTexts();
    KGameWindow::CloseWindow(bDestroy);
}

void UiBattleAchieve::ClearData()
{
    if (UiBattleAchieve* pSelf = GetSelf())
        pSelf->ResetTexts();
}

void UiBattleAchieve::ClearRank()
{
    if (UiBattleAchieve* pSelf = GetSelf())
        pSelf->m_Rank.SetText(kUnknownPlace);
}

UiBattleAchieve* UiBattleAchieve::ShowForNews()
{
    return OpenWindow(true);
}

void UiBattleAchieve::UpdateSelfInfo(const VBattleSelfInfo* pInfo)
{
    if (!pInfo)
        return;
    UiBattleAchieve* pSelf = ShowForNews();
    // The record is the one UiBattleRank reads, where row n has its count at 3 + 2n: index 3 is
    // row 0, players killed, and index 7 is row 2, the current streak.
    pSelf->m_CumulativePoints.SetIntText(pInfo->nParam[0]);
    pSelf->m_PlayerKill.SetIntText(pInfo->nParam[3]);
    pSelf->m_LienTramNum.SetIntText(pInfo->nParam[7]);
}

void UiBattleAchieve::UpdateTime(int nMinute, int /*nSecond*/)
{
    ShowForNews()->m_TimeBattle.SetText(FormatText("%d phút"_tcvn, std::max(nMinute, 0)));
}

void UiBattleAchieve::UpdateRankInfo(const VBRankInfo* pInfo)
{
    if (!pInfo)
        return;
    UiBattleAchieve* pSelf = ShowForNews();
    // Index 0 drops the place of the previous ranking before the names are compared, so a leading
    // player still ends with "1", and a match at index 4 writes "5".
    if (pInfo->nIndex == 0)
        pSelf->m_Rank.SetText(kUnknownPlace);
    const KNpc* pOwn = OwnCharacter();
    if (pOwn && pOwn->Name == FieldText(pInfo->szName))
        pSelf->m_Rank.SetText(std::to_string(pInfo->nIndex + 1));
}

void UiBattleAchieve::Breathe()
{
    if (Wnd_Shell().IsEditingLayout()) {
        if (!IsVisible())
            Show();
        BringToTop();
    } else if (!m_bInBattle && IsVisible()) {
        // Once editing ends, this hides a window that was shown only for the editor; during a
        // battle the flag keeps it open.
        Hide();
    }
}

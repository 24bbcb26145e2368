/*
 * Fills the battlefield board from server records and keeps a copy of the ranking in sBattleData.
 * The static update methods write into an existing window, shown or hidden, and do nothing without
 * one, so OpenWindow must have run before news can be kept. Loading the scheme puts the controls
 * at shared positions first, and OnSchemeLoaded then spreads them into columns and lines.
 * ClearRankData empties the ranking and hides its texts until new records show them line by line.
 */
#include "ui/map/UiBattleRank.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"

namespace {

// The order is that of m_Rows and of the value pairs in VBattleSelfInfo, so a change here must be
// made in UpdateSelfInfo's indices too.
constexpr std::string_view kRowSections[UiBattleRank::kCountRows] = {
    "PlayerKillTotal", "NpcKillTotal", "CurLienTramTotal", "TreasureTotal", "DoneTaskTotal"};
constexpr int kDefaultOffsetX = 165;
constexpr int kKimCamp = 2;

} // namespace

UiBattleRank::UiBattleRank() : KGameWindow({.file = R"(\Ui\Ui3\BattleRank.ini)"})
{
    AddControl(m_TotalPlayer, "TotalPlayer");
    AddControl(m_CumulativePoints, "CumulativePoints");
    AddControl(m_DeathTimes, "DeathTimes");
    AddControl(m_LienTramNum, "LienTramNum");
    AddControl(timeBattle, "BattleTime");
    AddControl(pAchievement, "Achievement");
    AddControl(pNumber, "Number");
    AddControl(pAccumulate, "Accumulate");
    AddControl(pPlayer, "PlayerText");
    AddControl(pNpc, "NPCText");
    AddControl(pLienTram, "LienTramText");
    AddControl(pItems, "ItemsText");
    AddControl(pTask, "TaskText");
    AddControl(pTichLuy, "Accumulate_Death_LienTram");
    AddControl(pTopText, "YellowNumber2");
    for (int nRow = 0; nRow < kCountRows; ++nRow)
        AddControl(m_Rows[nRow][0], kRowSections[nRow]);
    AddControl(m_LineTab[0], "Line0");
    for (int nRow = 0; nRow < kCountRows; ++nRow)
        AddControl(m_Rows[nRow][1], kRowSections[nRow]);
    AddControl(m_LineTab[1], "Line1");
    // The ten lines share the nine sections, so they lie on top of each other until OnSchemeLoaded
    // moves them apart.
    for (auto& line : TopInfo) {
        for (int nColumn = 0; nColumn < kColumns; ++nColumn)
            AddControl(line[nColumn], fmt::format("TopInfo_{}", nColumn));
    }
    // The button hides the board; the message still goes on to the base.
    AddControl(m_CloseBtn, "CloseBtn");
    On(WND_N_BUTTON_CLICK, [this](uintptr_t uSender, intptr_t nParam, int nExtra) {
        if (FromParam<KWndWindow>(uSender) == &m_CloseBtn)
            Hide();
        KWndShadow::WndProc(WND_N_BUTTON_CLICK, uSender, nParam, nExtra);
    });
}

void UiBattleRank::OnSchemeLoaded(const KIniFile& ini)
{
    const int nOffsetX = ini.GetInteger("Offset", "OffsetX", kDefaultOffsetX);
    // The points text is placed from the count text and not from its own position, so running this
    // again gives the same result. A count at x 100 with the default offset puts the points at
    // 265.
    for (auto& row : m_Rows) {
        const tagPOINT at = row[0].GetPosition();
        row[1].SetPosition(at.x + nOffsetX, at.y);
    }
    for (int nLine = 1; nLine < kLines; ++nLine) {
        for (KWndText& text : TopInfo[nLine]) {
            const tagPOINT at = text.GetPosition();
            text.SetPosition(at.x, at.y + nLine * text.m_Height);
        }
    }
}

void UiBattleRank::Initialize()
{
    sBattleData = {};
    UpdateCount(0, 0);
}

UiBattleRank* UiBattleRank::OpenWindow(bool bShow)
{
    if (bShow)
        return KGameWindow::OpenWindow();
    // The hidden window gives the update methods something to write into before the player opens
    // the board.
    UiBattleRank* pSelf = Create();
    if (pSelf)
        pSelf->Hide();
    return pSelf;
}

void UiBattleRank::CloseWindow(bool bDestroy)
{
    KGameWindow::CloseWindow(bDestroy);
}

void UiBattleRank::UpdateCount(int nTongCount, int nKimCount)
{
    if (UiBattleRank* pSelf = GetSelf())
        pSelf->m_TotalPlayer.SetText(FormatText("Tống  %d  người : Kim  %d  người"_tcvn, nTongCount, nKimCount));
}

void UiBattleRank::UpdateTime(int nMinute)
{
    if (UiBattleRank* pSelf = GetSelf())
        pSelf->timeBattle.SetText(FormatText("Còn  %d  phút"_tcvn, nMinute));
}

void UiBattleRank::UpdateSelfInfo(const VBattleSelfInfo* pInfo)
{
    UiBattleRank* pSelf = GetSelf();
    if (!pSelf || !pInfo)
        return;
    pSelf->m_CumulativePoints.SetIntText(pInfo->nParam[0]);
    pSelf->m_DeathTimes.SetIntText(pInfo->nParam[1]);
    pSelf->m_LienTramNum.SetIntText(pInfo->nParam[2]);
    // Row 0 reads values 3 and 4, row 4 reads 11 and 12; values 0 to 2 were used above.
    for (int nRow = 0; nRow < kCountRows; ++nRow) {
        pSelf->m_Rows[nRow][0].SetIntText(pInfo->nParam[3 + 2 * nRow]);
        pSelf->m_Rows[nRow][1].SetIntText(pInfo->nParam[4 + 2 * nRow]);
    }
}

void UiBattleRank::UpdateRankInfo(const VBRankInfo* pInfo)
{
    UiBattleRank* pSelf = GetSelf();
    if (!pSelf || !pInfo || pInfo->nIndex >= kLines)
        return;
    BATTLERANK_DATA& data = pSelf->sBattleData[pInfo->nIndex];
    const auto& v = pInfo->nParam;
    // The values fill the struct by position, so the order of its first eight fields is that of
    // the record. The assignment also empties szName, which is why the name is set afterwards.
    data = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    SetField(data.szName, FieldText(pInfo->szName));

    auto& line = pSelf->TopInfo[pInfo->nIndex];
    // Index 0 with camp 2 gives "1.Kim", with camp 1 "1.Tống".
    line[0].SetText(FormatText(data.nCamp == kKimCamp ? "%d.Kim" : "%d.Tống"_tcvn, pInfo->nIndex + 1));
    line[1].SetText(FieldText(data.szName));
    // Columns 2 to 8 take values 1 to 7; value 0 is the camp, already written in column 0.
    for (int nColumn = 2; nColumn < kColumns; ++nColumn)
        line[nColumn].SetIntText(v[nColumn - 1]);
    // ClearRankData may have hidden the line, so it is shown once its nine texts are new.
    for (KWndText& text : line)
        text.Show();
}

void UiBattleRank::ClearRankData()
{
    UiBattleRank* pSelf = GetSelf();
    if (!pSelf)
        return;
    pSelf->sBattleData = {};
    for (auto& line : pSelf->TopInfo) {
        for (KWndText& text : line)
            text.Hide();
    }
}

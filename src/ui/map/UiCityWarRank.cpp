/*
 * Keeps the city-war ranking and the player's own row, and writes them into a board that may be
 * hidden. Reports pass through RowOf, which makes both kinds into CITYWAR_ROW_DATA, then into
 * sTopData or sSelfData, and ApplyRowTexts writes the stored row. The static methods reach the
 * window through Board, which creates it hidden when there is none, so a report is kept even
 * before the player opens the board.
 */
#include "ui/map/UiCityWarRank.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"

namespace {

constexpr size_t kRemainText = 64;
constexpr int kSecondsPerMinute = 60;

// A template because the two report types share field names but no common type; the rank comes
// from the caller.
template <class Report>
CITYWAR_ROW_DATA RowOf(int nRank, const Report& report)
{
    CITYWAR_ROW_DATA row{.nRank = nRank, .nTimeMin = report.nTimeMin, .nKill = report.nKill};
    SetField(row.szName, FieldText(report.szName));
    SetField(row.szFaction, FieldText(report.szFaction));
    SetField(row.szTong, FieldText(report.szTong));
    return row;
}

} // namespace

UiCityWarRank::UiCityWarRank() : KGameWindow({.file = "CityWarRank.ini"})
{
    AddControl(m_Title, "Title");
    AddControl(m_RemainTime, "RemainTime");
    AddControl(m_LineTop, "Line0");
    AddControl(m_LineSelf, "LineSelf");
    for (int nColumn = 0; nColumn < kColumns; ++nColumn)
        AddControl(m_Header[nColumn], fmt::format("Header_{}", nColumn));
    for (auto& row : TopInfo) {
        for (int nColumn = 0; nColumn < kColumns; ++nColumn)
            AddControl(row[nColumn], fmt::format("TopInfo_{}", nColumn));
    }
    for (int nColumn = 0; nColumn < kColumns; ++nColumn)
        AddControl(SelfInfo[nColumn], fmt::format("SelfInfo_{}", nColumn));
    AddControl(m_CloseBtn, "CloseBtn");
    On(WND_N_BUTTON_CLICK, [this](uintptr_t uSender, intptr_t nParam, int nExtra) {
        if (FromParam<KWndWindow>(uSender) == &m_CloseBtn)
            Hide();
        KWndShadow::WndProc(WND_N_BUTTON_CLICK, uSender, nParam, nExtra);
    });
}

void UiCityWarRank::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    // Starts at 1 because row 0 already lies where the scheme wants it. With a height of 24, row 9
    // moves by 216, counted from the position the scheme has just given it.
    for (int nRow = 1; nRow < kRows; ++nRow) {
        for (KWndText& text : TopInfo[nRow]) {
            const tagPOINT at = text.GetPosition();
            text.SetPosition(at.x, at.y + nRow * text.m_Height);
        }
    }
}

void UiCityWarRank::Initialize()
{
    sTopData = {};
    sSelfData = {};
    // This goes through Board, so GetSelf must already give this window while Initialize runs.
    ClearRankData();
}

UiCityWarRank& UiCityWarRank::Board()
{
    // An existing board is returned as it is, so a report does not hide a board the player is
    // looking at.
    if (UiCityWarRank* pSelf = GetSelf())
        return *pSelf;
    UiCityWarRank& board = *Create();
    board.Hide();
    return board;
}

UiCityWarRank* UiCityWarRank::OpenWindow(bool bShow)
{
    if (bShow)
        return KGameWindow::OpenWindow();
    UiCityWarRank& board = Board();
    // Board hides only a board it has just made; this call also hides one that was open.
    board.Hide();
    return &board;
}

void UiCityWarRank::CloseWindow(bool bDestroy)
{
    KGameWindow::CloseWindow(bDestroy);
}

void UiCityWarRank::ClearRankData()
{
    UiCityWarRank& board = Board();
    board.sTopData = {};
    board.sSelfData = {};
    // The time line is reset but stays visible, whereas the rows are hidden until a report fills
    // them.
    board.m_RemainTime.SetText("Thời gian còn lại: 0 phút 0 giây"_tcvn);
    for (auto& row : board.TopInfo) {
        for (KWndText& text : row)
            text.Hide();
    }
    for (KWndText& text : board.SelfInfo)
        text.Hide();
}

void UiCityWarRank::UpdateRemainTime(int nSeconds)
{
    UiCityWarRank& board = Board();
    // 125 seconds give 2 phút 5 giây; a negative time counts as 0, which keeps both the quotient
    // and the remainder from going below zero.
    board.m_nRemainSec = std::max(nSeconds, 0);
    board.m_RemainTime.SetText(FormatTextLimited(kRemainText - 1, "Thời gian còn lại: %d phút %d giây"_tcvn,
                                                 board.m_nRemainSec / kSecondsPerMinute,
                                                 board.m_nRemainSec % kSecondsPerMinute));
    board.m_RemainTime.Show();
}

void UiCityWarRank::UpdateRankInfo(const VCityWarRankInfo* pInfo)
{
    if (!pInfo || pInfo->nIndex >= kRows)
        return;
    UiCityWarRank& board = Board();
    // Index 0 becomes rank 1, which leaves rank 0 free to mark the own row.
    board.sTopData[pInfo->nIndex] = RowOf(pInfo->nIndex + 1, *pInfo);
    ApplyRowTexts(board.TopInfo[pInfo->nIndex], board.sTopData[pInfo->nIndex]);
}

void UiCityWarRank::UpdateSelfInfo(const VCityWarSelfInfo* pInfo)
{
    if (!pInfo)
        return;
    UiCityWarRank& board = Board();
    board.sSelfData = RowOf(0, *pInfo);
    ApplyRowTexts(board.SelfInfo, board.sSelfData);
}

void UiCityWarRank::ApplyRowTexts(std::array<KWndText, kColumns>& texts, const CITYWAR_ROW_DATA& row)
{
    // Rank 0 is the own row and shows "Cá nhân" in place of a number.
    texts[0].SetText(row.nRank == 0 ? std::string("Cá nhân"_tcvn) : std::to_string(row.nRank));
    texts[1].SetText(FieldText(row.szName));
    // Only the text is held at 0 or above; the stored row keeps the reported value.
    texts[2].SetText(FormatText("%d phút"_tcvn, std::max(row.nTimeMin, 0)));
    texts[3].SetIntText(row.nKill);
    texts[4].SetText(FieldText(row.szFaction));
    texts[5].SetText(FieldText(row.szTong));
    for (KWndText& text : texts)
        text.Show();
}

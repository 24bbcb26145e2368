// The city-war board: the ten best fighters, the player's own row and the time left, as the server's city-war system
// messages report them. It keeps and writes its values while hidden; the minimap's city-war button shows it.
// Engine thread only.
//
// "CityWarRank.ini" of the scheme folder: [Main], [CloseBtn], [Title], [RemainTime], [Header_0] to [Header_5],
// [Line0], [LineSelf], [TopInfo_c] for column c of the ten rows (row r lies r of its heights lower), [SelfInfo_c].
// Columns: rank, name, minutes in the war, kills, faction, guild.
#pragma once

#include "ui/map/BattleNews.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

struct CITYWAR_ROW_DATA {
    int nRank = 0; ///< the row + 1; 0 for the own row
    int nTimeMin = 0;
    int nKill = 0;
    char szName[32]{};
    char szFaction[32]{};
    char szTong[32]{};
};

class UiCityWarRank : public KGameWindow<UiCityWarRank, KWndShadow> {
public:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 6;

    UiCityWarRank();

    static UiCityWarRank* OpenWindow(bool bShow);
    static void CloseWindow(bool bDestroy);

    static void ClearRankData();
    static void UpdateRemainTime(int nSeconds);
    static void UpdateRankInfo(const VCityWarRankInfo* pInfo);
    static void UpdateSelfInfo(const VCityWarSelfInfo* pInfo);

    void PaintWindow() override {}

    KWndButton m_CloseBtn;
    KWndText m_Title, m_RemainTime;
    std::array<KWndText, kColumns> m_Header;
    KWndShadow m_LineTop, m_LineSelf;
    std::array<std::array<KWndText, kColumns>, kRows> TopInfo;
    std::array<KWndText, kColumns> SelfInfo;
    std::array<CITYWAR_ROW_DATA, kRows> sTopData{};
    CITYWAR_ROW_DATA sSelfData{};
    int m_nRemainSec = 0;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    /// Made hidden for a report that comes before the board was opened.
    static UiCityWarRank& Board();
    static void ApplyRowTexts(std::array<KWndText, kColumns>& texts, const CITYWAR_ROW_DATA& row);
};

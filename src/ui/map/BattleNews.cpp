#include "ui/map/BattleNews.h"

#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "core/shell/GameRecords.h"
#include "ui/map/KUiKillerNum.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/map/UiBattleRank.h"
#include "ui/map/UiCityWarRank.h"
#include "widgets/window/WndMessage.h"

#include <array>
#include <cstring>

namespace {

constexpr std::string_view kKillNum = "#KillNum#";
constexpr std::string_view kCityWar = "#7CITY#";
constexpr std::string_view kClear = "CLEAR";
constexpr std::string_view kTime = "TIME#";
constexpr size_t kMaxPayload = 255;
constexpr size_t kFields = 6;
constexpr int kMaxRankedRow = 10;
constexpr uintptr_t kMinutesAndSeconds = 1;

int Number(std::string_view text)
{
    return g_Atoi(text);
}

/// At least six fields; a seventh '#' ends the sixth.
std::optional<std::array<std::string_view, kFields>> SplitFields(std::string_view payload)
{
    std::array<std::string_view, kFields> fields;
    for (size_t i = 0; i < kFields; ++i) {
        const size_t end = payload.find('#');
        if (end == std::string_view::npos && i + 1 < kFields)
            return std::nullopt;
        fields[i] = payload.substr(0, end);
        payload = end == std::string_view::npos ? std::string_view() : payload.substr(end + 1);
    }
    return fields;
}

template <class Row>
void FillTexts(Row& row, const std::array<std::string_view, kFields>& fields)
{
    SetField(row.szName, fields[1]);
    row.nTimeMin = Number(fields[2]);
    row.nKill = Number(fields[3]);
    SetField(row.szFaction, fields[4]);
    SetField(row.szTong, fields[5]);
}

} // namespace

namespace BattleNews {

void OnBattleInfo(uintptr_t uCode, intptr_t nRecord)
{
    if (uCode != 0) {
        const auto* pRank = reinterpret_cast<const VBRankInfo*>(nRecord);
        UiBattleRank::UpdateRankInfo(pRank);
        UiBattleAchieve::UpdateRankInfo(pRank);
    } else {
        const auto* pSelf = reinterpret_cast<const VBattleSelfInfo*>(nRecord);
        UiBattleRank::UpdateSelfInfo(pSelf);
        UiBattleAchieve::UpdateSelfInfo(pSelf);
    }
}

void OnMissionTime(uintptr_t uCode, intptr_t nValues)
{
    if (uCode == 0) {
        UiBattleRank::ClearRankData();
        UiBattleAchieve::ClearRank();
        return;
    }
    const auto* pValues = reinterpret_cast<const uint16_t*>(nValues);
    if (!pValues)
        return;
    if (uCode == kMinutesAndSeconds) {
        UiBattleRank::UpdateTime(pValues[0]);
        UiBattleAchieve::UpdateTime(pValues[0], pValues[1]);
    } else {
        UiBattleRank::UpdateCount(pValues[0], pValues[1]);
        UiBattleAchieve::OpenWindow(true);
    }
}

void OnCityWarMessage(std::string_view payload)
{
    if (payload.empty())
        return;
    if (payload == kClear)
        return UiCityWarRank::ClearRankData();
    if (payload.starts_with(kTime))
        return UiCityWarRank::UpdateRemainTime(Number(payload.substr(kTime.size())));
    const auto fields = SplitFields(payload.substr(0, kMaxPayload));
    if (!fields)
        return;
    const int n = Number((*fields)[0]);
    if (n >= 1 && n <= kMaxRankedRow) {
        VCityWarRankInfo row{.nIndex = static_cast<uint8_t>(n - 1)};
        FillTexts(row, *fields);
        UiCityWarRank::UpdateRankInfo(&row);
    } else if (n == 0) {
        VCityWarSelfInfo row;
        FillTexts(row, *fields);
        UiCityWarRank::UpdateSelfInfo(&row);
    }
}

bool OnSystemMessage(std::string_view text)
{
    if (text.starts_with(kKillNum)) {
        KUiKillerNum::OpenWindow(Number(text.substr(kKillNum.size())));
        return true;
    }
    if (text.starts_with(kCityWar)) {
        OnCityWarMessage(text.substr(kCityWar.size()));
        return true;
    }
    return false;
}

} // namespace BattleNews

/*
 * Loads the tables for growth by level, for team leading and for new characters, and resets the
 * local player. KPlayerSet::Init runs the loaders in order and stops at the first that fails,
 * except that the meridians may be missing. The lookups check the level before they use it, so a
 * level outside the table gives a neutral answer rather than a read past its end.
 */
#include "core/player/KPlayerSet.h"

#include "base/settings/KIniFile.h"
#include "base/settings/KTabFile.h"
#include "core/player/KPlayer.h"

KPlayerSet PlayerSet;

namespace {

// Of a table, the first row names the columns and the first column the rows.
constexpr int kFirstRow = 2;
constexpr int kFirstColumn = 2;

} // namespace

bool KLevelAdd::Init()
{
    const auto table = g_OpenTabFile(R"(\settings\npc\player\level_add.txt)");
    if (!table)
        return false;

    int nColumn = kFirstColumn;
    // The order of this list is the order of the columns in the file: the first is read from
    // column 2 and m_nLeadExpShare, the seventh, from column 8. Moving an entry would silently
    // load the wrong numbers. Each series has its own row, from row 2 on.
    for (SeriesValues* pColumn :
         {&m_nLifePerLevel, &m_nStaminaPerLevel, &m_nManaPerLevel, &m_nLifePerVitality, &m_nStaminaPerVitality,
          &m_nManaPerEnergy, &m_nLeadExpShare, &m_nFireResistPerLevel, &m_nColdResistPerLevel, &m_nPoisonResistPerLevel,
          &m_nLightResistPerLevel, &m_nPhysicsResistPerLevel}) {
        for (int nSeries = 0; nSeries < series_num; ++nSeries)
            pColumn->Values[nSeries] = table->GetInteger(kFirstRow + nSeries, nColumn);
        ++nColumn;
    }
    return true;
}

int KLevelAdd::Resist(const SeriesValues& hundredthsPerLevel, int nSeries, int nLevel)
{
    constexpr int kMaxLevel = 200;
    // The table holds hundredths of a point per level, so level 50 with 150 gives 75. A level
    // outside 1 to 200 gives no resistance.
    if (nLevel < 1 || nLevel > kMaxLevel)
        return 0;
    return static_cast<int>(int64_t{nLevel} * hundredthsPerLevel.Of(nSeries) / 100);
}

bool KTeamLeadExp::Init()
{
    const auto table = g_OpenTabFile(R"(\settings\npc\player\level_lead_exp.txt)");
    if (!table)
        return false;
    // Entry 0 is level 1 and stands in row 2, which is why Level subtracts one.
    for (int i = 0; i < kMaxLevel; ++i) {
        m_sPerLevel[i].m_dwExp = static_cast<uint32_t>(table->GetInteger(kFirstRow + i, kFirstColumn, 0));
        m_sPerLevel[i].m_dwMemNum = table->GetInteger(kFirstRow + i, kFirstColumn + 1, 1);
    }
    return true;
}

KTeamLeadExp::LEADLEVEL KTeamLeadExp::Level(int nLevel) const
{
    return nLevel >= 1 && nLevel <= kMaxLevel ? m_sPerLevel[nLevel - 1] : LEADLEVEL{};
}

// The level is the first one whose experience is above dwExp. If level 1 ends at 100 and level 2
// at 300, then 100 and 150 both give level 2.
int KTeamLeadExp::GetLevel(uint32_t dwExp, int nCurLeadLevel) const
{
    if (dwExp == 0)
        return 1;
    // The level known so far, or the one after it, are the likely answers; the table need not rise throughout.
    if (nCurLeadLevel >= kMaxLevel)
        return kMaxLevel;
    if (nCurLeadLevel > 0) {
        // Lower levels are not tried here, so a known level is not taken back when the experience
        // falls.
        if (dwExp < GetLevelExp(nCurLeadLevel))
            return nCurLeadLevel;
        if (dwExp < GetLevelExp(nCurLeadLevel + 1))
            return nCurLeadLevel + 1;
    }
    // The search from the start serves when no level is known or the experience has passed the
    // next one as well. The last level needs no test, as it is the answer when all others fail.
    for (int nLevel = 1; nLevel < kMaxLevel; ++nLevel) {
        if (dwExp < GetLevelExp(nLevel))
            return nLevel;
    }
    return kMaxLevel;
}

bool KNewPlayerAttribute::Init()
{
    const std::pair<const char*, SeriesValues*> keys[] = {
        {"ipower", &m_nStrength},          {"iagility", &m_nDexterity},  {"iouter", &m_nVitality},
        {"iinside", &m_nEngergy},          {"imaxlife", &m_nOriginLife}, {"imaxinner", &m_nOriginMana},
        {"imaxstamina", &m_nOriginStamina}};

    for (int nSeries = 0; nSeries < series_num; ++nSeries) {
        // The files are numbered by series and sex; the male one serves both.
        const auto ini = g_OpenIniFile(fmt::format(R"(\settings\player\newplayerini{:02}.ini)", nSeries * 2));
        if (!ini)
            return false;
        for (const auto& [key, pValues] : keys)
            pValues->Values[nSeries] = ini->GetInteger("ROLE", key);
    }
    return true;
}

bool KPlayerSet::Init()
{
    *this = {};
    if (!m_cLevelAdd.Init() || !m_cLeadExp.Init())
        return false;

    LocalPlayer() = {};
    // The list is set up after the player is replaced, since the assignment above would wipe it
    // out again.
    LocalPlayer().m_ItemList.Init(CLIENT_PLAYER_INDEX);

    if (!m_cNewPlayerAttribute.Init())
        return false;
    LoadMeridians();
    return true;
}

void KPlayerSet::LoadMeridians()
{
    const auto ini = g_OpenIniFile(R"(\settings\Meridian.ini)");
    // Without the file the tables stay as the reset in Init left them, and loading still counts as
    // a success.
    if (!ini)
        return;
    for (int nKind = 0; nKind < kMeridianKinds; ++nKind)
        m_MerBaseMagic[nKind] = ini->GetInteger("MerBaseMagic", std::to_string(nKind));
    for (int i = 0; i < MAX_MERIDIAN; ++i) {
        // The section is the meridian and the key the step; the two numbers found there are the
        // type and the value of that step.
        for (int nStep = 0; nStep < MAX_MERIDIAN_LEVEL; ++nStep)
            ini->GetInteger2(std::to_string(i), std::to_string(nStep), m_MerLvType[i][nStep], m_MerLvValue[i][nStep]);
    }
}

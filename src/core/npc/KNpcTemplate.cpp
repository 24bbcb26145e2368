/*
 * Turns rows of the NPC table into records that are kept by setting index and shared by all
 * callers. The first request for an index creates its record and reads the row; later ones get the
 * same pointer, valid until the slot is emptied. The table must be loaded before that first
 * request, since a record made earlier is kept with its zeros.
 */
#include "core/npc/KNpcTemplate.h"

#include "core/shell/KCore.h"

std::array<std::unique_ptr<KNpcTemplate>, MAX_NPCSTYLE> g_pNpcTemplate;

// Index 0 reads row 2. The fallbacks given here differ from the members' own zeros, which remain
// only if the function returns early.
void KNpcTemplate::InitNpcBaseData(int nNpcTemplateId)
{
    if (nNpcTemplateId < 0 || !g_NpcSetting.IsLoaded())
        return;
    const int row = NpcSettingRow(nNpcTemplateId);
    const auto read = [row](const char* column, int fallback) {
        return g_NpcSetting.GetInteger(row, column, fallback);
    };
    Name = g_NpcSetting.GetString(row, "Name", "", NPC_NAME_SIZE);
    m_szResType = g_NpcSetting.GetString(row, "NpcResType", "", NPC_NAME_SIZE + 1);
    m_Kind = read("Kind", 0);
    m_Camp = read("Camp", 0);
    m_bClientOnly = read("ClientOnly", 0) != 0;
    m_CorpseSettingIdx = read("CorpseIdx", 0);
    m_DeathFrame = read("DeathFrame", 12);
    m_WalkFrame = read("WalkFrame", 15);
    m_StandFrame = read("StandFrame", 15);
    m_StandFrame1 = read("StandFrame1", 15);
    m_RunFrame = read("RunFrame", 15);
    m_HurtFrame = read("HurtFrame", 10);
    m_AttackFrame = read("AttackSpeed", 20);
    m_CastFrame = read("CastSpeed", 20);
    m_WalkSpeed = read("WalkSpeed", 5);
    m_RunSpeed = read("RunSpeed", 10);
    m_ArmorType = read("ArmorType", 0);
    m_HelmType = read("HelmType", 0);
    m_WeaponType = read("WeaponType", 0);
    m_HorseType = read("HorseType", -1);
    m_bRideHorse = read("RideHorse", 0) != 0;
    m_nStature = read("Stature", 0);

    constexpr int kAiDefault = 12;
    m_AiMode = read("AIMode", kAiDefault);
    m_ActiveRadius = read("ActiveRadius", kAiDefault);
    // The columns count from 1: m_AiParam[0] comes from AIParam1 and the last, m_AiParam[6], from
    // AIParam7.
    for (size_t i = 0; i < m_AiParam.size(); ++i)
        m_AiParam[i] = read(fmt::format("AIParam{}", i + 1).c_str(), kAiDefault);
}

// Negative indices, which include both player bodies, give null, so callers must check.
const KNpcTemplate* g_GetNpcTemplate(int nNpcTemplateId)
{
    if (nNpcTemplateId < 0 || nNpcTemplateId >= MAX_NPCSTYLE)
        return nullptr;
    std::unique_ptr<KNpcTemplate>& cached = g_pNpcTemplate[nNpcTemplateId];
    if (!cached) {
        cached = std::make_unique<KNpcTemplate>();
        cached->InitNpcBaseData(nNpcTemplateId);
    }
    return cached.get();
}

std::string g_ResTypeOrFirstKind(std::string_view resType)
{
    constexpr int kFirstKindRow = 2;
    return resType.empty() ? g_NpcKindFile.GetString(kFirstKindRow, "CharacterName") : std::string(resType);
}

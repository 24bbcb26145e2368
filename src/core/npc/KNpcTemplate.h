/// One row of the NPC table (\settings\NpcS.txt), read once. Setting index i is row i + 2. Engine thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

inline constexpr int MAX_NPCSTYLE = 2400;
/// With its terminator.
inline constexpr size_t NPC_NAME_SIZE = 32;

constexpr int NpcSettingRow(int nNpcSettingIdx)
{
    return nNpcSettingIdx + 2;
}

struct KNpcTemplate {
    /// Everything stays 0 when the table is missing.
    void InitNpcBaseData(int nNpcTemplateId);

    std::string Name;
    std::string m_szResType; ///< the character type of its appearance
    int m_Kind = 0;
    int m_Camp = 0;
    bool m_bClientOnly = false;
    int m_CorpseSettingIdx = 0;
    int m_DeathFrame = 0;
    int m_WalkFrame = 0;
    int m_StandFrame = 0;
    int m_StandFrame1 = 0;
    int m_RunFrame = 0;
    int m_HurtFrame = 0;
    int m_AttackFrame = 0;
    int m_CastFrame = 0;
    int m_WalkSpeed = 0;
    int m_RunSpeed = 0;
    int m_ArmorType = 0;
    int m_HelmType = 0;
    int m_WeaponType = 0;
    int m_HorseType = 0;
    bool m_bRideHorse = false;
    int m_nStature = 0;
    int m_AiMode = 0;
    std::array<int, 7> m_AiParam{};
    int m_ActiveRadius = 0;
};

/// By setting index; null until first used. The core's start-up and shut-down empty it.
extern std::array<std::unique_ptr<KNpcTemplate>, MAX_NPCSTYLE> g_pNpcTemplate;

/// Reads the row on first use. Null for an index outside the cache.
const KNpcTemplate* g_GetNpcTemplate(int nNpcTemplateId);

/// A row that names no character type looks like the first one of the table of types.
std::string g_ResTypeOrFirstKind(std::string_view resType);

/*
 * Maps effect numbers to sprite names and sounds. Both lookups call Load before they touch the
 * arrays, and a number outside an array yields an empty name or no sound.
 */
#include "core/npc/KInstantSpecial.h"

#include "base/settings/KIniFile.h"
#include "base/sound/KSoundCache.h"
#include "base/text/Literals.h"
#include "core/npc/KSprControl.h"
#include "core/npc/NpcResTables.h"
#include "core/player/KOption.h"

std::string_view KInstantSpecial::GetSprName(int nNo)
{
    if (nNo < 0 || nNo >= std::ssize(m_szSprName))
        return {};
    Load();
    return m_szSprName[nNo];
}

void KInstantSpecial::PlaySound(int nNo)
{
    Load();
    if (nNo < 0 || nNo >= std::ssize(m_szSoundName))
        return;
    if (KWavSound* pWave = g_SoundCache.GetSound(m_szSoundName[nNo]))
        pWave->Play(0, static_cast<float>(Option.m_nSndVolume) / 100, false);
}

void KInstantSpecial::Load()
{
    // The flag is set before anything is read, so a table that fails to load is not tried again.
    if (std::exchange(m_bLoaded, true))
        return;
    KTabFile effects;
    effects.Load(NpcResFile("瞬间特效.txt"_gbk));
    // Effect 0 comes from row 2 and effect 19 from row 21, both in column 3.
    for (size_t i = 0; i < m_szSprName.size(); ++i)
        m_szSprName[i] = effects.GetString(i + 2, 3, "", SPR_NAME_SIZE);

    KIniFile sounds;
    sounds.Load(R"(\settings\SoundList.txt)");
    for (size_t i = 0; i < m_szSoundName.size(); ++i)
        m_szSoundName[i] = sounds.GetString("Game", std::to_string(i), "", SPR_NAME_SIZE);
}

/*
 * Stores the music volume and hands it to the map's music.
 */
#include "core/player/KOption.h"

#include "core/world/KSubWorldSet.h"

KOption Option;

void KOption::SetMusicVolume(int nVolume)
{
    m_nMusicVolume = nVolume;
    g_SubWorldSet.m_cMusic.SetGameVolume(nVolume);
}

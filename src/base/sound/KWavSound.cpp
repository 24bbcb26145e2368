/*
 * Plays named sound effects through the one player that all KWavSound objects share, and stops or
 * adjusts them through the host by the id it returned.
 */
#include "base/sound/KWavSound.h"

namespace {

ISoundEffectPlayer* s_pPlayer = nullptr;

} // namespace

void g_SetSoundEffectPlayer(ISoundEffectPlayer* player)
{
    s_pPlayer = player;
}

bool KWavSound::Load(std::string_view name)
{
    szFileName = name;
    isLoaded = true;
    // A missing file cannot show here, since nothing is opened.
    return true;
}

void KWavSound::Play(int nPan, float fVolume, bool bLoop)
{
    if (!isLoaded || IsPlaying())
        return;
    Stop();
    PlayRetrigger(nPan, fVolume, bLoop);
}

void KWavSound::PlayRetrigger(int /*nPan*/, float fVolume, bool /*bLoop*/)
{
    // The new id replaces the old one, so Stop and SetVolume reach only the latest start.
    if (isLoaded)
        audioId = s_pPlayer ? s_pPlayer->PlaySoundEffect(szFileName, std::clamp(fVolume, 0.0f, 1.0f)) : host::kNoAudio;
}

void KWavSound::Stop()
{
    if (audioId != host::kNoAudio)
        host::StopAudio(std::exchange(audioId, host::kNoAudio));
}

void KWavSound::SetVolume(float fVolume)
{
    if (audioId != host::kNoAudio)
        host::SetAudioVolume(audioId, std::clamp(fVolume, 0.0f, 1.0f));
}

bool KWavSound::IsPlaying() const
{
    return audioId != host::kNoAudio && host::IsAudioPlaying(audioId);
}

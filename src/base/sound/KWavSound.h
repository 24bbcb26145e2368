// One sound effect of the world. Engine thread.
#pragma once

#include "host/audio/Audio.h"

#include <algorithm>
#include <string>
#include <string_view>

/// Starts the world's sound effects: finds the file, limits how many play at once and keeps them decoded.
class ISoundEffectPlayer {
public:
    virtual ~ISoundEffectPlayer() = default;
    /// `volume` is from 0 to 1. Answers the host's audio id, or -1 when nothing was started.
    virtual int PlaySoundEffect(std::string_view name, float volume) = 0;
};

/// Without a player, which is how the program starts, effects are silent.
void g_SetSoundEffectPlayer(ISoundEffectPlayer* player);

/// Maps hundredths of a decibel, -10000 to 0, linearly to the volume from 0 to 1 that the players take.
constexpr float g_DecibelsToVolume(float hundredths)
{
    return std::clamp((hundredths + 10000.0f) / 10000.0f, 0.0f, 1.0f);
}

/// Volumes are from 0 to 1. An effect is neither panned nor looped, whatever it is asked.
class KWavSound {
public:
    /// Only keeps the name; the player reads the file.
    bool Load(std::string_view name);
    void Free() { isLoaded = false; }
    /// Starts the sound unless it is still playing.
    void Play(int nPan, float fVolume, bool bLoop);
    /// Starts it once more over whatever still plays.
    void PlayRetrigger(int nPan, float fVolume, bool bLoop);
    void Stop();
    void SetPan(int /*nPan*/) {}
    void SetVolume(float fVolume);
    bool IsPlaying() const;

private:
    std::string szFileName;
    host::AudioId audioId = host::kNoAudio;
    bool isLoaded = false;
};

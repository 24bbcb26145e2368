// Plays one background music file. Engine thread.
#pragma once

#include "host/audio/Audio.h"

#include <memory>
#include <string>
#include <string_view>

class KMusic {
public:
    KMusic() = default;
    KMusic(const KMusic&) = delete;
    KMusic& operator=(const KMusic&) = delete;
    ~KMusic();

    /// Stops the music and looks for the file, as named and in lower case, in the writable folder and then among the
    /// assets. When it is not found, the earlier file stays open.
    bool Open(std::string_view name);
    void Close();
    void Play(bool bLoop);
    /// Plays again from the start.
    void Rewind();
    void Stop();
    /// In hundredths of a decibel: -10000 is silence and 0 full volume.
    void SetVolume(int volume);
    bool IsPlaying();

    const std::string& GetFileName() const { return m_szFileName; }
    /// From 0 to 1.
    float GetVolume() const { return m_fVolume; }

private:
    std::string m_szFileName;
    host::AudioId m_nAudioId = host::kNoAudio;
    bool m_bLoop = false;
    float m_fVolume = 1.0f;
};

/// The player of the map music, or null. Whoever ends the game resets it, before the engine goes.
extern std::unique_ptr<KMusic> g_pMusic;

// Plays effects within limits: how soon one may repeat, how many play, for how long, and how many stay decoded.
// Engine thread only.
#pragma once

#include "host/audio/Audio.h"

#include <list>
#include <map>
#include <vector>

class SoundPlayer {
public:
    /// How many sounds the audio player mixes at once.
    static constexpr int kMaxInstances = 16;

    /// Decodes the sound now and keeps it for the whole run.
    void Pin(const host::Path& file);
    host::AudioId SafePlay2d(const host::Path& file, float fVolume);

private:
    struct LiveSfx {
        host::AudioId id;
        double start;
    };
    struct Sound {
        std::optional<double> lastPlay;
        bool bPinned = false;
        std::optional<std::list<const host::Path*>::iterator> lruPos;
    };

    void MakeRoom(double now);
    void NoteUse(const host::Path& key, Sound& sound, double now);
    void RemoveFromLru(Sound& sound);

    std::vector<LiveSfx> m_Live; ///< Oldest first.
    std::map<host::Path, Sound> m_Sounds;
    std::list<const host::Path*> m_Lru; ///< Keys of m_Sounds, least recently played first.
};

/*
 * Plays short sounds while limiting how many run at once and how many stay decoded. SafePlay2d
 * turns down quick repeats, has MakeRoom stop old sounds, plays, and then lets NoteUse move the
 * file to the recent end of m_Lru and perhaps uncache the oldest one. Pinned files stay out of
 * that list.
 */
#include "ui/shell/SoundPlayer.h"

#include "host/app/Clock.h"

namespace {

constexpr size_t kMaxLive = 12;
constexpr size_t kMaxDecoded = 64;

// Seconds.
constexpr double kLongestLife = 6;
constexpr double kRepeatGuard = 0.18;
constexpr double kRecentlyPlayed = 10;

} // namespace

void SoundPlayer::Pin(const host::Path& file)
{
    Sound& sound = m_Sounds[file];
    sound.bPinned = true;
    RemoveFromLru(sound);
    host::PreloadEffect(file);
}

host::AudioId SoundPlayer::SafePlay2d(const host::Path& file, float fVolume)
{
    if (fVolume <= 0)
        return host::kNoAudio;
    const double now = host::SteadySeconds();
    auto& [key, sound] = *m_Sounds.try_emplace(file).first;
    // Before making room: a refused sound must not cut another short.
    if (sound.lastPlay && now - *sound.lastPlay < kRepeatGuard)
        return host::kNoAudio;
    // Refused calls do not reach this, so with a call every 0.1 seconds every second one is heard.
    sound.lastPlay = now;

    MakeRoom(now);
    host::SetMaxEffects(kMaxInstances);
    const host::AudioId id = host::PlayEffect(file, fVolume);
    if (id == host::kNoAudio)
        return id;
    m_Live.push_back({id, now});
    NoteUse(key, sound, now);
    return id;
}

void SoundPlayer::MakeRoom(double now)
{
    for (const LiveSfx& live : m_Live) {
        if (now - live.start > kLongestLife)
            host::StopAudio(live.id);
    }
    std::erase_if(m_Live, [](const LiveSfx& live) { return !host::IsAudioPlaying(live.id); });
    while (m_Live.size() >= kMaxLive) {
        // New sounds are added at the back, so the front is the oldest.
        host::StopAudio(m_Live.front().id);
        m_Live.erase(m_Live.begin());
    }
}

void SoundPlayer::NoteUse(const host::Path& key, Sound& sound, double now)
{
    if (sound.lruPos)
        m_Lru.splice(m_Lru.end(), m_Lru, *sound.lruPos);
    else if (!sound.bPinned)
        sound.lruPos = m_Lru.insert(m_Lru.end(), &key);
    if (m_Lru.size() <= kMaxDecoded)
        return;

    const auto oldest = m_Sounds.find(*m_Lru.front());
    // At most one file goes per call, so the list can exceed 64 while its sounds are recent.
    if (now - *oldest->second.lastPlay > kRecentlyPlayed) {
        host::UncacheEffect(oldest->first);
        // Must precede the erase, since m_Lru points to the key inside that entry.
        RemoveFromLru(oldest->second);
        m_Sounds.erase(oldest);
    }
}

void SoundPlayer::RemoveFromLru(Sound& sound)
{
    if (sound.lruPos)
        m_Lru.erase(*sound.lruPos);
    sound.lruPos.reset();
}

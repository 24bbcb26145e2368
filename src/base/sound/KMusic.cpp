/*
 * Finds a music file and plays it through the host, one playback at a time. Open settles the path,
 * Play starts it and keeps the host's id, and the other methods act on that id; kNoAudio means
 * nothing is playing.
 */
#include "base/sound/KMusic.h"

#include "base/file/KFilePath.h"
#include "base/sound/KWavSound.h"
#include "base/text/KStrBase.h"
#include "host/audio/Audio.h"

namespace {

constexpr size_t kMaxNameLength = 255;

} // namespace

KMusic::~KMusic()
{
    Stop();
}

bool KMusic::Open(std::string_view name)
{
    Stop();
    const std::string asNamed = g_NormalizePath(name).substr(0, kMaxNameLength);
    const std::string lowered = g_ToLower(asNamed);
    // The order sets the priority: a writable file in either spelling wins over an asset.
    for (const auto& candidate : {host::WritableFile(asNamed), host::WritableFile(lowered), host::AssetFile(asNamed),
                                  host::AssetFile(lowered)}) {
        if (candidate && host::FileExists(*candidate)) {
            m_szFileName = candidate->string();
            return true;
        }
    }
    return false;
}

void KMusic::Close()
{
    Stop();
    m_szFileName.clear();
}

void KMusic::Play(bool bLoop)
{
    if (m_szFileName.empty())
        return;
    Stop();
    m_bLoop = bLoop;
    m_nAudioId = host::PlayMusic(m_szFileName, m_fVolume, m_bLoop);
}

void KMusic::Rewind()
{
    Play(m_bLoop);
}

void KMusic::Stop()
{
    // The id is forgotten before the host is called, so a second Stop does nothing.
    if (m_nAudioId != host::kNoAudio)
        host::StopAudio(std::exchange(m_nAudioId, host::kNoAudio));
}

void KMusic::SetVolume(int volume)
{
    // Kept for the next Play too; -5000 becomes 0.5.
    m_fVolume = g_DecibelsToVolume(static_cast<float>(volume));
    if (m_nAudioId != host::kNoAudio)
        host::SetAudioVolume(m_nAudioId, m_fVolume);
}

bool KMusic::IsPlaying()
{
    // Music that ended by itself is noticed here, and its id dropped.
    if (m_nAudioId != host::kNoAudio && !host::IsAudioPlaying(m_nAudioId))
        m_nAudioId = host::kNoAudio;
    return m_nAudioId != host::kNoAudio;
}

std::unique_ptr<KMusic> g_pMusic;

/// One music stream and overlapping effects, played from files. Engine thread only.
///
/// The sound device is opened on first use. Without one, nothing plays and every start answers kNoAudio.
#pragma once

#include "host/device/FileUtils.h"

#include <functional>

namespace host {

/// Names one playing sound. Ids are never reused.
using AudioId = int;
inline constexpr AudioId kNoAudio = -1;

/// Replaces the music that is playing. Volumes run from 0 to 1.
AudioId PlayMusic(const Path& file, float volume, bool loop);
/// kNoAudio when the file cannot be decoded or the limit of effects is reached.
AudioId PlayEffect(const Path& file, float volume, bool loop = false);

bool IsAudioPlaying(AudioId id);
void SetAudioVolume(AudioId id, float volume);
void StopAudio(AudioId id);
void StopAllAudio();
/// Silences everything while the program is in the background; what was playing still counts as playing.
void SetAudioPaused(bool paused);
/// Called in a later frame when the sound has played to its end; not when it is stopped.
void SetAudioFinishCallback(AudioId id, std::function<void()> callback);

/// An effect stays decoded from its first use until it is uncached; instances that still play are stopped then.
/// Preloading decodes it on a thread of its own, which its first use waits for.
void PreloadEffect(const Path& file);
void UncacheEffect(const Path& file);
void SetMaxEffects(int count);

} // namespace host

#include "host/audio/Audio.h"

#include "host/app/TaskQueue.h"
#include "host/device/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace host {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kSamplesPerBuffer = 1024;
constexpr int kDefaultMaxEffects = 32;
constexpr int kMusicChannel = -1;

using Chunk = std::unique_ptr<Mix_Chunk, decltype([](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); })>;
using Music = std::unique_ptr<Mix_Music, decltype([](Mix_Music* music) { Mix_FreeMusic(music); })>;

struct Voice {
    int channel = kMusicChannel;
    std::function<void()> onFinish;

    bool IsPlaying() const { return (channel == kMusicChannel ? Mix_PlayingMusic() : Mix_Playing(channel)) != 0; }
};

struct Mixer {
    std::map<std::string, Chunk> effects;
    Music music;
    std::map<AudioId, Voice> voices;
    AudioId nextId = 0;
};

/// Null before the first use, without a sound device, and once the program is ending.
Mixer* s_pMixer = nullptr;

/// Forgets the voices that have played out, so that their channels can be given to others.
void RetireFinishedVoices()
{
    if (!s_pMixer)
        return;
    for (auto voice = s_pMixer->voices.begin(); voice != s_pMixer->voices.end();) {
        if (voice->second.IsPlaying()) {
            ++voice;
            continue;
        }
        if (voice->second.onFinish)
            PostToEngine(std::move(voice->second.onFinish));
        voice = s_pMixer->voices.erase(voice);
    }
}

void CloseMixer()
{
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    *std::exchange(s_pMixer, nullptr) = {};
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mixer* OpenMixer()
{
    static bool tried = false;
    if (std::exchange(tried, true))
        return s_pMixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kSamplesPerBuffer) != 0) {
        LogInfo("playing without sound: {}", SDL_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(kDefaultMaxEffects);
    Mix_ChannelFinished([](int) { PostToEngine(RetireFinishedVoices); });
    Mix_HookMusicFinished([] { PostToEngine(RetireFinishedVoices); });
    static Mixer mixer;
    s_pMixer = &mixer;
    std::atexit(CloseMixer);
    return s_pMixer;
}

Voice* FindVoice(AudioId id)
{
    if (!s_pMixer)
        return nullptr;
    const auto voice = s_pMixer->voices.find(id);
    return voice == s_pMixer->voices.end() ? nullptr : &voice->second;
}

AudioId AddVoice(int channel)
{
    // The channel's last sound may have ended since the voices were last retired.
    for (auto& [id, voice] : s_pMixer->voices) {
        if (voice.channel == channel && voice.onFinish)
            PostToEngine(std::move(voice.onFinish));
    }
    std::erase_if(s_pMixer->voices, [channel](const auto& entry) { return entry.second.channel == channel; });
    s_pMixer->voices[s_pMixer->nextId].channel = channel;
    return s_pMixer->nextId++;
}

void ApplyVolume(int channel, float volume)
{
    const int level = volume > 0 ? static_cast<int>(std::min(volume, 1.0f) * MIX_MAX_VOLUME) : 0;
    if (channel == kMusicChannel)
        Mix_VolumeMusic(level);
    else
        Mix_Volume(channel, level);
}

template <typename Predicate>
void StopVoices(Predicate matches)
{
    if (!s_pMixer)
        return;
    std::erase_if(s_pMixer->voices, [&](const auto& entry) {
        const auto& [id, voice] = entry;
        if (!matches(id, voice))
            return false;
        if (voice.channel == kMusicChannel)
            s_pMixer->music.reset();
        else
            Mix_HaltChannel(voice.channel);
        return true;
    });
}

Mix_Chunk* LoadEffect(const Path& file)
{
    if (!OpenMixer())
        return nullptr;
    if (const auto known = s_pMixer->effects.find(file); known != s_pMixer->effects.end())
        return known->second.get();
    Chunk chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
        LogWarning("cannot play {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    return (s_pMixer->effects[file] = std::move(chunk)).get();
}

} // namespace

AudioId PlayMusic(const Path& file, float volume, bool loop)
{
    if (!OpenMixer())
        return kNoAudio;
    StopVoices([](AudioId, const Voice& voice) { return voice.channel == kMusicChannel; });
    s_pMixer->music.reset(Mix_LoadMUS(file.c_str()));
    ApplyVolume(kMusicChannel, volume);
    if (!s_pMixer->music || Mix_PlayMusic(s_pMixer->music.get(), loop ? -1 : 0) != 0) {
        LogWarning("cannot play {}: {}", file.string(), SDL_GetError());
        return kNoAudio;
    }
    return AddVoice(kMusicChannel);
}

AudioId PlayEffect(const Path& file, float volume, bool loop)
{
    Mix_Chunk* chunk = LoadEffect(file);
    const int channel = chunk ? Mix_GroupAvailable(-1) : -1;
    if (channel < 0)
        return kNoAudio;
    ApplyVolume(channel, volume);
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0 ? kNoAudio : AddVoice(channel);
}

bool IsAudioPlaying(AudioId id)
{
    const Voice* voice = FindVoice(id);
    return voice && voice->IsPlaying();
}

void SetAudioVolume(AudioId id, float volume)
{
    if (const Voice* voice = FindVoice(id))
        ApplyVolume(voice->channel, volume);
}

void StopAudio(AudioId id)
{
    StopVoices([id](AudioId other, const Voice&) { return other == id; });
}

void StopAllAudio()
{
    StopVoices([](AudioId, const Voice&) { return true; });
}

void SetAudioPaused(bool paused)
{
    if (!s_pMixer)
        return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SetAudioFinishCallback(AudioId id, std::function<void()> callback)
{
    if (Voice* voice = FindVoice(id))
        voice->onFinish = std::move(callback);
}

bool PreloadEffect(const Path& file)
{
    return LoadEffect(file) != nullptr;
}

void UncacheEffect(const Path& file)
{
    if (!s_pMixer)
        return;
    if (const auto effect = s_pMixer->effects.extract(file)) {
        StopVoices([&](AudioId, const Voice& voice) {
            return voice.channel != kMusicChannel && Mix_GetChunk(voice.channel) == effect.mapped().get();
        });
    }
}

void SetMaxEffects(int count)
{
    if (count < 1 || !OpenMixer())
        return;
    StopVoices([count](AudioId, const Voice& voice) { return voice.channel >= count; });
    Mix_AllocateChannels(count);
}

} // namespace host

#include "host/audio/Audio.h"

#include "host/app/TaskQueue.h"
#include "host/device/LateLibrary.h"
#include "host/device/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <optional>

namespace host {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kSamplesPerBuffer = 1024;
constexpr int kDefaultMaxEffects = 32;
constexpr int kMusicChannel = -1;

/// SDL_mixer's functions, bound once the library has been loaded.
struct MixLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ChannelFinished) ChannelFinished = nullptr;
    decltype(&Mix_HookMusicFinished) HookMusicFinished = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
};

/// Null when SDL_mixer cannot be loaded; then `MixerLibrary().Error()` says why.
const MixLibrary* LoadMix()
{
    static const std::optional<MixLibrary> loaded = []() -> std::optional<MixLibrary> {
        LateLibrary& library = MixerLibrary();
        MixLibrary mix;
        const bool bound =
            library.Bind(mix.OpenAudio, "Mix_OpenAudio") && library.Bind(mix.CloseAudio, "Mix_CloseAudio") &&
            library.Bind(mix.Quit, "Mix_Quit") && library.Bind(mix.AllocateChannels, "Mix_AllocateChannels") &&
            library.Bind(mix.ChannelFinished, "Mix_ChannelFinished") &&
            library.Bind(mix.HookMusicFinished, "Mix_HookMusicFinished") && library.Bind(mix.LoadWAV, "Mix_LoadWAV") &&
            library.Bind(mix.LoadMUS, "Mix_LoadMUS") && library.Bind(mix.FreeChunk, "Mix_FreeChunk") &&
            library.Bind(mix.FreeMusic, "Mix_FreeMusic") && library.Bind(mix.PlayChannel, "Mix_PlayChannel") &&
            library.Bind(mix.PlayMusic, "Mix_PlayMusic") && library.Bind(mix.Playing, "Mix_Playing") &&
            library.Bind(mix.PlayingMusic, "Mix_PlayingMusic") &&
            library.Bind(mix.GroupAvailable, "Mix_GroupAvailable") && library.Bind(mix.GetChunk, "Mix_GetChunk") &&
            library.Bind(mix.HaltChannel, "Mix_HaltChannel") && library.Bind(mix.Volume, "Mix_Volume") &&
            library.Bind(mix.VolumeMusic, "Mix_VolumeMusic") && library.Bind(mix.Pause, "Mix_Pause") &&
            library.Bind(mix.PauseMusic, "Mix_PauseMusic") && library.Bind(mix.Resume, "Mix_Resume") &&
            library.Bind(mix.ResumeMusic, "Mix_ResumeMusic");
        return bound ? std::optional(mix) : std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

/// Bound before any other use: every call below follows a successful `OpenMixer`.
const MixLibrary* s_pMix = nullptr;

using Chunk = std::unique_ptr<Mix_Chunk, decltype([](Mix_Chunk* chunk) { s_pMix->FreeChunk(chunk); })>;
using Music = std::unique_ptr<Mix_Music, decltype([](Mix_Music* music) { s_pMix->FreeMusic(music); })>;

struct Voice {
    int channel = kMusicChannel;
    std::function<void()> onFinish;

    bool IsPlaying() const
    {
        return (channel == kMusicChannel ? s_pMix->PlayingMusic() : s_pMix->Playing(channel)) != 0;
    }
};

/// An effect decoded on a thread of its own, or why it could not be.
struct Decoded {
    Chunk chunk;
    std::string error;
};

struct Mixer {
    std::map<std::string, Chunk> effects;
    /// Effects that are being decoded; each one moves to `effects` when it is first wanted.
    std::map<std::string, std::future<Decoded>> decoding;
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
    s_pMix->ChannelFinished(nullptr);
    s_pMix->HookMusicFinished(nullptr);
    *std::exchange(s_pMixer, nullptr) = {};
    s_pMix->CloseAudio();
    s_pMix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mixer* OpenMixer()
{
    static bool tried = false;
    if (std::exchange(tried, true))
        return s_pMixer;
    s_pMix = LoadMix();
    if (!s_pMix) {
        LogInfo("playing without sound: {}", MixerLibrary().Error());
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        s_pMix->OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kSamplesPerBuffer) != 0) {
        LogInfo("playing without sound: {}", SDL_GetError());
        return nullptr;
    }
    s_pMix->AllocateChannels(kDefaultMaxEffects);
    s_pMix->ChannelFinished([](int) { PostToEngine(RetireFinishedVoices); });
    s_pMix->HookMusicFinished([] { PostToEngine(RetireFinishedVoices); });
    static Mixer mixer;
    s_pMixer = &mixer;
    std::atexit(CloseMixer);
    return s_pMixer;
}

/// The settings given while the library loads on its thread (the effects' count, preloads, uncaching, the pause) are
/// kept until it has loaded, and applied then in their order; a sound started before that waits for the loading, and
/// for them first.
template <typename Call>
bool KeptWhileLoading(Call call)
{
    return MixerLibrary().KeepWhileLoading(std::move(call));
}

Mixer* OpenMixerInOrder()
{
    OpenMixer();
    MixerLibrary().RunKept();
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
        s_pMix->VolumeMusic(level);
    else
        s_pMix->Volume(channel, level);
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
            s_pMix->HaltChannel(voice.channel);
        return true;
    });
}

Decoded DecodeEffect(const Path& file)
{
    Decoded decoded{Chunk(s_pMix->LoadWAV(file.c_str())), {}};
    if (!decoded.chunk)
        decoded.error = SDL_GetError();
    return decoded;
}

/// Null when the file cannot be decoded, which is logged once.
Mix_Chunk* AdoptEffect(const Path& file, Decoded decoded)
{
    if (!decoded.chunk) {
        LogWarning("cannot play {}: {}", file.string(), decoded.error);
        return nullptr;
    }
    return (s_pMixer->effects[file] = std::move(decoded.chunk)).get();
}

Mix_Chunk* LoadEffect(const Path& file)
{
    if (!OpenMixerInOrder())
        return nullptr;
    if (const auto known = s_pMixer->effects.find(file); known != s_pMixer->effects.end())
        return known->second.get();
    if (auto pending = s_pMixer->decoding.extract(file))
        return AdoptEffect(file, pending.mapped().get());
    return AdoptEffect(file, DecodeEffect(file));
}

} // namespace

AudioId PlayMusic(const Path& file, float volume, bool loop)
{
    if (!OpenMixerInOrder())
        return kNoAudio;
    StopVoices([](AudioId, const Voice& voice) { return voice.channel == kMusicChannel; });
    s_pMixer->music.reset(s_pMix->LoadMUS(file.c_str()));
    ApplyVolume(kMusicChannel, volume);
    if (!s_pMixer->music || s_pMix->PlayMusic(s_pMixer->music.get(), loop ? -1 : 0) != 0) {
        LogWarning("cannot play {}: {}", file.string(), SDL_GetError());
        return kNoAudio;
    }
    return AddVoice(kMusicChannel);
}

AudioId PlayEffect(const Path& file, float volume, bool loop)
{
    Mix_Chunk* chunk = LoadEffect(file);
    const int channel = chunk ? s_pMix->GroupAvailable(-1) : -1;
    if (channel < 0)
        return kNoAudio;
    ApplyVolume(channel, volume);
    return s_pMix->PlayChannel(channel, chunk, loop ? -1 : 0) < 0 ? kNoAudio : AddVoice(channel);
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
    if (KeptWhileLoading([paused] { SetAudioPaused(paused); }) || !s_pMixer)
        return;
    if (paused) {
        s_pMix->Pause(-1);
        s_pMix->PauseMusic();
    } else {
        s_pMix->Resume(-1);
        s_pMix->ResumeMusic();
    }
}

void SetAudioFinishCallback(AudioId id, std::function<void()> callback)
{
    if (Voice* voice = FindVoice(id))
        voice->onFinish = std::move(callback);
}

void PreloadEffect(const Path& file)
{
    if (KeptWhileLoading([file] { PreloadEffect(file); }) || !OpenMixer() || s_pMixer->effects.contains(file) ||
        s_pMixer->decoding.contains(file))
        return;
    // Decoding converts the samples to the device's rate and format, which takes a few milliseconds for each
    // effect; it touches nothing of the mixer's but its format, which stays as it was opened.
    s_pMixer->decoding.emplace(file, std::async(std::launch::async, [file] {
                                   Decoded decoded = DecodeEffect(file);
                                   // SDL keeps a state for every thread that calls it, its last error among it, and
                                   // frees it by itself only for the threads that it made.
                                   SDL_TLSCleanup();
                                   return decoded;
                               }));
}

void UncacheEffect(const Path& file)
{
    if (KeptWhileLoading([file] { UncacheEffect(file); }) || !s_pMixer)
        return;
    // Its decoding may not have ended yet; what it gives is freed at once.
    s_pMixer->decoding.erase(file);
    if (const auto effect = s_pMixer->effects.extract(file)) {
        StopVoices([&](AudioId, const Voice& voice) {
            return voice.channel != kMusicChannel && s_pMix->GetChunk(voice.channel) == effect.mapped().get();
        });
    }
}

void SetMaxEffects(int count)
{
    if (count < 1 || KeptWhileLoading([count] { SetMaxEffects(count); }) || !OpenMixer())
        return;
    StopVoices([count](AudioId, const Voice& voice) { return voice.channel >= count; });
    s_pMix->AllocateChannels(count);
}

} // namespace host

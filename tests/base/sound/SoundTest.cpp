/*
 * Plays silent wave files from a scratch folder through KMusic and KSoundCache. The fixture
 * registers itself as the effect player, so each effect that gets through leaves its volume in a
 * list that the test can compare.
 */
#include "base/sound/KMusic.h"
#include "base/sound/KSoundCache.h"
#include "testbed/writer/WaveWriter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

struct Sound : testing::Test, ISoundEffectPlayer {
    Sound()
    {
        scratch.Write("music/a.wav", wave);
        g_SetSoundEffectPlayer(this);
    }
    // The player is registered globally, so it must be withdrawn before this object goes away.
    ~Sound() override { g_SetSoundEffectPlayer(nullptr); }

    int PlaySoundEffect(std::string_view name, float volume) override
    {
        volumes.push_back(volume);
        // The effect is really played, which lets a later Play find it still sounding.
        return host::PlayEffect(*host::WritableFile(name), volume);
    }

    ScratchFolder scratch;
    const std::vector<uint8_t> wave = testbed::WriteSilentWave(20);
    std::vector<float> volumes;
};

} // namespace

TEST_F(Sound, MusicPrefersTheWritableFolderAndKeepsItsFileWhenAnotherIsMissing)
{
    scratch.WriteAsset("Music/A.wav", wave);
    scratch.WriteAsset("music/b.wav", wave);
    KMusic music;
    // Only the assets hold b.wav, so this open has to fall back to them.
    ASSERT_TRUE(music.Open(R"(\Music\B.wav)"));
    ASSERT_TRUE(music.Open(R"(\Music\A.wav)"));
    EXPECT_EQ(music.GetFileName(), scratch.Writable() / "music/a.wav");
    music.Play(true);
    EXPECT_TRUE(music.IsPlaying());

    EXPECT_FALSE(music.Open("missing.wav"));
    EXPECT_FALSE(music.IsPlaying());
    // The failed open stopped the music but kept its file, so rewinding starts it again.
    music.Rewind();
    EXPECT_TRUE(music.IsPlaying());

    // Volume is 1 plus hundredths / 10000, held between 0 and 1: -2500 gives 0.75.
    for (const auto& [hundredths, volume] : {std::pair{-20000, 0.0f}, {-2500, 0.75f}, {500, 1.0f}}) {
        music.SetVolume(hundredths);
        EXPECT_EQ(music.GetVolume(), volume);
    }
}

TEST_F(Sound, AnEffectOverlapsItselfOnlyWhenRetriggered)
{
    KSoundCache cache;
    EXPECT_EQ(cache.GetSound(""), nullptr);
    KWavSound* sound = cache.GetSound(R"(\music\a.wav)");
    sound->Play(0, 0.25f, false);
    cache.GetSound(R"(\music\a.wav)")->Play(0, 0.3f, false);
    sound->PlayRetrigger(0, 0.5f, false);
    sound->Stop();
    sound->Play(0, 0.75f, false);
    sound->Free();
    sound->PlayRetrigger(0, 1, false);
    // 0.3 is missing because the sound was still playing, and the last retrigger is silent because
    // the sound had been freed.
    EXPECT_EQ(volumes, (std::vector{0.25f, 0.5f, 0.75f}));
}

/*
 * Plays silent wave files through the audio functions and checks ids, limits, caching and the
 * order of settings. Each test writes its sounds into a scratch folder and judges the result by
 * the id returned and by IsAudioPlaying. Finish callbacks and settings kept while the mixer
 * library loads are delivered by RunPostedTasks, so a test has to call it where a running engine
 * would step a frame.
 */
#include "host/audio/Audio.h"
#include "host/app/TaskQueue.h"
#include "host/device/LateLibrary.h"
#include "testbed/writer/WaveWriter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

struct Audio : testing::Test {
    Path Sound(const char* name, double seconds)
    {
        scratch.Write(name, testbed::WriteSilentWave(seconds));
        return scratch.Writable() / name;
    }

    ScratchFolder scratch;
};

TEST_F(Audio, OnlyASoundThatPlaysOutReportsItsFinish)
{
    const AudioId stopped = PlayEffect(Sound("long.wav", 20), 1);
    const AudioId brief = PlayEffect(Sound("brief.wav", 0.05), 1);
    bool finished = false;
    // The 20 second sound cannot play out within the ten seconds of the loop below, so a call here
    // could only come from StopAudio.
    SetAudioFinishCallback(stopped, [] { ADD_FAILURE(); });
    SetAudioFinishCallback(brief, [&] { finished = true; });
    EXPECT_TRUE(IsAudioPlaying(stopped));
    StopAudio(stopped);

    // Waits at most 2000 * 5 milliseconds. The callback runs inside RunPostedTasks on this thread,
    // which is why a plain bool will do.
    for (int i = 0; i < 2000 && !finished; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        RunPostedTasks();
    }
    EXPECT_TRUE(finished);

    // The next sound takes over a channel, but not an id.
    EXPECT_TRUE(IsAudioPlaying(PlayEffect(scratch.Writable() / "long.wav", 1)));
    EXPECT_FALSE(IsAudioPlaying(stopped));
    EXPECT_FALSE(IsAudioPlaying(brief));
}

TEST_F(Audio, EffectsOverlapUpToTheLimitAndMusicReplacesMusic)
{
    const Path sound = Sound("long.wav", 20);
    SetMaxEffects(2);
    const AudioId oldMusic = PlayMusic(sound, 1, true);
    const AudioId music = PlayMusic(sound, 1, true);
    // Music does not count toward the limit of two: two effects start beside it and the third is
    // refused.
    const AudioId first = PlayEffect(sound, 1);
    EXPECT_NE(PlayEffect(sound, 1), kNoAudio);
    EXPECT_EQ(PlayEffect(sound, 1), kNoAudio);
    EXPECT_TRUE(IsAudioPlaying(first));

    // Uncaching stops the effects made from this file, while the music goes on although it plays
    // the same file.
    UncacheEffect(sound);
    EXPECT_FALSE(IsAudioPlaying(first));
    EXPECT_FALSE(IsAudioPlaying(oldMusic));
    EXPECT_TRUE(IsAudioPlaying(music));
    EXPECT_EQ(PlayEffect(scratch.Writable() / "missing.wav", 1), kNoAudio);
}

TEST_F(Audio, APreloadedEffectPlaysOnceDecodedAndCanBeUncachedMeanwhile)
{
    const Path sound = Sound("preloaded.wav", 1);
    const Path missing = scratch.Writable() / "missing.wav";
    PreloadEffect(sound);
    PreloadEffect(missing);
    // Comes while the file may still be decoding. The preloads after it have to start over, and
    // asking twice must do no harm.
    UncacheEffect(sound);
    PreloadEffect(sound);
    PreloadEffect(sound);
    EXPECT_TRUE(IsAudioPlaying(PlayEffect(sound, 1)));
    EXPECT_EQ(PlayEffect(missing, 1), kNoAudio);

    // Decoded already: the playing instance keeps its samples.
    PreloadEffect(sound);
    EXPECT_TRUE(IsAudioPlaying(PlayEffect(sound, 1)));
}

/// Given while the mixer's library loads, the settings wait for it, and reach the mixer in their order.
void ExpectSettingsInTheirOrder(const Path& sound, bool framesBetween)
{
    // Starts loading the library, so the four settings below arrive while there may be no mixer to
    // take them.
    MixerLibrary().Preload();
    SetMaxEffects(3);
    PreloadEffect(sound);
    UncacheEffect(sound);
    // The last limit has to win. Applied in another order, the limit of 3 would let the second
    // effect below start as well.
    SetMaxEffects(1);
    if (framesBetween) {
        ASSERT_TRUE(MixerLibrary().Wait());
        RunPostedTasks();
        // That frame applied them: nothing is kept any more.
        EXPECT_FALSE(MixerLibrary().KeepWhileLoading([] {}));
    }
    // Without frames in between, this call itself has to see that the kept settings are applied
    // before the sound starts.
    EXPECT_NE(PlayEffect(sound, 1), kNoAudio);
    EXPECT_EQ(PlayEffect(sound, 1), kNoAudio);
}

TEST_F(Audio, SettingsGivenWhileTheLibraryLoadsReachTheMixerInTheirOrderInALaterFrame)
{
    ExpectSettingsInTheirOrder(Sound("long.wav", 20), true);
}

TEST_F(Audio, SettingsGivenWhileTheLibraryLoadsReachTheMixerBeforeASoundStarts)
{
    ExpectSettingsInTheirOrder(Sound("long.wav", 20), false);
}

TEST_F(Audio, WithoutASoundDeviceNothingPlays)
{
    // SDL has no audio driver of this name, so no device can be opened, and playing must answer
    // kNoAudio although the file exists.
    setenv("SDL_AUDIODRIVER", "none", 1);
    EXPECT_EQ(PlayMusic(Sound("a.wav", 1), 1, false), kNoAudio);
    EXPECT_FALSE(IsAudioPlaying(0));
}

} // namespace

/*
 * Plays interface sounds from a scratch store under a clock moved by hand, so that the repeat
 * guard, the later look for a missing file and the six second limit need no waiting. The cases
 * store wave files, call UiPlaySound, and judge by whether the id it returns is host::kNoAudio or
 * is still playing. The button case goes through the sound settings and the option's volume
 * instead of a file name, and the last test checks the spelling of paths without playing anything.
 */
#include "ui/shell/UiSound.h"
#include "ui/shell/SoundFiles.h"

#include "base/text/Literals.h"
#include "core/player/KOption.h"
#include "host/app/Clock.h"
#include "testbed/writer/WaveWriter.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct UiSound : testing::Test {
    UiSound() { host::UseManualClock(); }

    ScratchStore store;
    // Has to outlast the time the cases step over, or a sound that ran out would look like one
    // that was stopped.
    const Bytes longWave = testbed::WriteSilentWave(30);
};

TEST_F(UiSound, FindsArchivedSoundsHoweverTheyAreSpeltAndGuardsAgainstRepeats)
{
    store.Put(R"(\sound\bell.wav)", longWave);
    store.Put(R"(\sound\钟.wav)"_gbk, longWave);

    EXPECT_NE(UiPlaySound(R"(\sound\钟.wav)"_gbk, 1), host::kNoAudio);
    // Volume 0 is refused and does not start the repeat guard: the same file plays on the next
    // call.
    EXPECT_EQ(UiPlaySound(R"(\sound\bell.wav)", 0), host::kNoAudio);
    EXPECT_NE(UiPlaySound(R"(\sound\bell.wav)", 1), host::kNoAudio);
    host::AdvanceClock(170ms);
    // The slashes differ from the call 170 ms ago, yet the guard holds, as both spellings mean one
    // file.
    EXPECT_EQ(UiPlaySound("sound/bell.wav", 1), host::kNoAudio);
    // Now 190 ms after the sound that played. The refused call in between must not have started
    // the guard anew.
    host::AdvanceClock(20ms);
    EXPECT_NE(UiPlaySound("sound/bell.wav", 1), host::kNoAudio);
}

TEST_F(UiSound, RefusesWhatIsNotPcmOrLiesOutsideAndLooksForMissingFilesLater)
{
    constexpr size_t kFormatTagOffset = 20;
    Bytes floatWave = longWave;
    // Tag 3 marks floating point samples in a wave header, where PCM has 1.
    floatWave[kFormatTagOffset] = 3;
    store.Write("float.WAV", floatWave);
    host::SaveFile(store.Root() / "outside.wav", longWave);
    for (const char* name : {"float.WAV", "../outside.wav", "late.wav", ""})
        EXPECT_EQ(UiPlaySound(name, 1), host::kNoAudio) << name;

    store.Write("late.wav", longWave);
    // The earlier miss of late.wav may be remembered for a while, but after 31 s the file has to
    // be found.
    host::AdvanceClock(31s);
    EXPECT_NE(UiPlaySound("late.wav", 1), host::kNoAudio);
}

TEST_F(UiSound, AButtonLooksForItsSoundOnEveryPressAndPlaysItAtTheOptionsVolume)
{
    // press.wav is listed here but not written yet, so the first press has nothing to play.
    store.Put(R"(\Settings\SoundList.txt)", "[Ui]\n2=press.wav\n");
    store.Write("tick.wav", longWave);
    Option.SetSndVolume(100);
    ASSERT_TRUE(UiSoundLoadSetting());

    // Ids are handed out in turn, so a sound between two ticks shows as a gap.
    const auto pressPlays = [&] {
        host::AdvanceClock(200ms);
        const host::AudioId before = UiPlaySound("tick.wav", 1);
        UiPlaySound(UI_SI_OVER_OUTGAME_WND_BTN, 1);
        host::AdvanceClock(200ms);
        // If the first tick got id 5 and the press 6, this tick gets 7 and the difference is 2; a
        // silent press leaves it at 1.
        return UiPlaySound("tick.wav", 1) - before == 2;
    };
    EXPECT_FALSE(pressPlays());
    // No long step of the clock follows: unlike late.wav above, a button's sound is found on the
    // very next press.
    store.Write("press.wav", longWave);
    EXPECT_TRUE(pressPlays());
    Option.SetSndVolume(0);
    EXPECT_FALSE(pressPlays());
}

TEST_F(UiSound, StopsTheOldestOfTwelveAndAllThatOutstaySixSeconds)
{
    store.Write("hum.wav", longWave);
    std::vector<host::AudioId> ids;
    // The sounds start at 0, 200 and so on to 2400 ms, and the thirteenth start pushes out ids[0].
    for (int i = 0; i < 13; ++i) {
        ids.push_back(UiPlaySound("hum.wav", 1));
        host::AdvanceClock(200ms);
    }
    EXPECT_FALSE(host::IsAudioPlaying(ids[0]));
    EXPECT_EQ(std::ranges::count_if(ids, host::IsAudioPlaying), 12);

    // The clock goes from 2600 to 8300 ms. The last sound is then 5900 ms old and stays, while the
    // one before it is 6100 ms old and goes.
    host::AdvanceClock(5700ms);
    UiPlaySound("hum.wav", 1);
    EXPECT_EQ(std::ranges::count_if(ids, host::IsAudioPlaying), 1);
    EXPECT_TRUE(host::IsAudioPlaying(ids.back()));
}

} // namespace

TEST(SoundFileNames, KeepWhatReadsAsUtf8AndConvertTheRestFromTheChineseCodePage)
{
    struct Case {
        std::string_view name, want;
    };
    for (const auto& c : {
             Case{R"(\sound\bell.wav)", "sound/bell.wav"},
             Case{"/sound/chuông.wav", "sound/chuông.wav"},
             // An overlong form keeps its bytes, as a lead and its continuation are all that is looked at.
             Case{"\\sound\\\xC0\xA1.wav", "sound/\xC0\xA1.wav"},
             Case{R"(\sound\钟.wav)"_gbk, "sound/钟.wav"},
             // A lone continuation byte is neither, and stays as it came.
             Case{"\\sound\\\x80.wav", "sound/\x80.wav"},
         })
        EXPECT_EQ(SoundFiles::NormalizeSoundPath(c.name), c.want) << c.name;
}

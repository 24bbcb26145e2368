// The windows' sounds: each is a few plucked notes.
#include "testbed/sample/Content.h"
#include "testbed/writer/WaveWriter.h"

#include <numbers>

namespace testbed {
namespace {

// The notes follow one another without a gap, so a chime lasts the note's time multiplied by the
// number of pitches: "window" takes 2 * 0.07 = 0.14 seconds.
void AddChime(Content& content, std::string_view name, double noteSeconds, std::initializer_list<double> hertz)
{
    constexpr double kLoudness = 0.25;
    const int noteLength = static_cast<int>(noteSeconds * kWaveSampleRate);
    std::vector<float> samples;
    for (const double pitch : hertz) {
        for (int i = 0; i < noteLength; ++i) {
            // Falls from 1 to almost 0 along the note, being 0.25 halfway. As the sine also
            // restarts at zero for each note, the joins make no jump that would be heard as a
            // click.
            const double fade = std::pow(1 - static_cast<double>(i) / noteLength, 2);
            samples.push_back(
                static_cast<float>(kLoudness * fade * std::sin(2 * std::numbers::pi * pitch * i / kWaveSampleRate)));
        }
    }
    content.Add(fmt::format(R"(\sound\ui\{}.wav)", name), WriteWave(samples));
}

const Maker kUiSounds([](Content& content) {
    AddChime(content, "window", 0.07, {392, 523});
    AddChime(content, "popup", 0.10, {523, 392});
    AddChime(content, "button", 0.04, {880});
    AddChime(content, "item", 0.06, {294});
    AddChime(content, "attribute", 0.08, {523, 659, 784});
    AddChime(content, "friend", 0.12, {659, 880});
    AddChime(content, "mail", 0.06, {784, 988, 784, 988});
    AddChime(content, "chat", 0.09, {1047});
    AddChime(content, "money", 0.06, {1568, 2093});
});

} // namespace
} // namespace testbed

// The maps' music: a short tune on a plucked string, in the five-note scale.
#include "testbed/sample/Content.h"
#include "testbed/writer/WaveWriter.h"

#include <cmath>
#include <numbers>

namespace testbed {
namespace {

struct Note {
    int step; ///< of the scale, upward from its root
    int beats;
};

constexpr Note kTune[] = {{3, 2}, {4, 1}, {5, 1}, {6, 3}, {5, 1}, {4, 1}, {3, 1}, {2, 2}, {3, 4},
                          {1, 2}, {2, 1}, {3, 1}, {5, 3}, {4, 1}, {2, 1}, {3, 1}, {1, 2}, {0, 4}};
// Each note rings this long whatever its beats, so it sounds on under the notes after it.
constexpr double kRingSeconds = 1.5;

size_t Samples(double seconds)
{
    return static_cast<size_t>(seconds * kWaveSampleRate);
}

double Pitch(double root, int step)
{
    // Step 6 is one octave and 2 semitones above the root: 6 / 5 gives 1, and 6 % 5 picks the 2.
    // Steps must not be negative, or the index can be too.
    constexpr int kSemitones[] = {0, 2, 5, 7, 9};
    return root * std::exp2(step / 5 + kSemitones[step % 5] / 12.0);
}

/// The higher overtones die away first.
void Pluck(std::span<float> out, double pitch)
{
    constexpr double kAttackSeconds = 0.005;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kWaveSampleRate;
        double wave = 0;
        for (const int n : {1, 2, 3})
            wave += std::sin(2 * std::numbers::pi * n * pitch * t) * std::exp(-3.5 * n * t) / n;
        // Adds to what is there, so that overlapping notes mix; the ramp over the first 5 ms
        // avoids a click.
        out[i] += static_cast<float>(0.25 * std::min(t / kAttackSeconds, 1.0) * wave);
    }
}

Bytes PlayTune(double root, double beatSeconds)
{
    std::vector<float> samples;
    double start = 0;
    for (const auto [step, beats] : kTune) {
        // Grows the buffer with silence and keeps the earlier notes. The two counts are cut
        // separately, so that the part given to Pluck is exactly one ring long.
        samples.resize(Samples(start) + Samples(kRingSeconds));
        Pluck(std::span(samples).subspan(Samples(start)), Pitch(root, step));
        start += beats * beatSeconds;
    }
    return WriteWave(samples);
}

const Maker kMusic([](Content& content) {
    content.AddAsset("music/village.wav", PlayTune(293.66, 0.36));
    content.AddAsset("music/forest.wav", PlayTune(220.0, 0.46));
});

} // namespace
} // namespace testbed

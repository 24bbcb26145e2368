// sprite-decode: a world sprite of 128 frames decoded and packed into atlas pages, against a bare loop that expands the
// same runs into one buffer through a table made beforehand.
#include "base/file/KSprite.h"
#include "bench/Bench.h"
#include "graphics/sprite/SprAtlas.h"
#include "graphics/sprite/SpriteFile.h"
#include "testbed/writer/SpriteWriter.h"
#include "tests/support/ScratchStore.h"

#include <array>
#include <random>

namespace bench {
namespace {

// Builds a synthetic palette sprite from seeded random numbers and times two ways of turning its
// runs into 16-bit pixels. MakeSample supplies the frames and palette to both sides. The client
// side reads them back through the stored file's header, SpriteFile and BuildSprAtlas, while the
// bare side feeds the same runs to ExpandRuns with the tables from MakeTables. The sprite must be
// stored before its header is read, and both measurements must exist under their names for the
// closing ratio row.
constexpr int kFrames = 128;
constexpr int kWidth = 96;
constexpr int kHeight = 128;
constexpr const char* kName = R"(\spr\bench\figure.spr)";

/// A figure-like frame: each row a transparent margin, a body of a few colours, an edge at half alpha, a margin.
testbed::SpriteRuns SampleFrame(std::minstd_rand& dice)
{
    testbed::SpriteRuns frame{.width = kWidth, .height = kHeight};
    for (int y = 0; y < kHeight; ++y) {
        const int margin = 8 + static_cast<int>(dice() % 16);
        // The four runs of a row always add up to kWidth: a margin of 8 gives 8 + 78 + 2 + 8 = 96,
        // and the widest margin, 23, leaves a body of 48. Every count therefore fits in one byte.
        const int body = kWidth - 2 * margin - 2;
        frame.runs.insert(frame.runs.end(), {static_cast<uint8_t>(margin), 0});
        frame.runs.insert(frame.runs.end(), {static_cast<uint8_t>(body), 255});
        for (int x = 0; x < body; ++x)
            frame.runs.push_back(static_cast<uint8_t>(1 + dice() % 200));
        frame.runs.insert(frame.runs.end(), {2, 128, static_cast<uint8_t>(dice()), static_cast<uint8_t>(dice())});
        frame.runs.insert(frame.runs.end(), {static_cast<uint8_t>(margin), 0});
    }
    // A count of zero ends the frame; ExpandRuns stops on nothing else.
    frame.runs.push_back(0);
    return frame;
}

struct Sample {
    std::vector<testbed::SpriteRuns> frames;
    std::vector<testbed::Rgb> palette;
};

Sample MakeSample()
{
    // The fixed seed gives the same sprite in every run, so timings stay comparable.
    std::minstd_rand dice(7);
    Sample sample;
    for (int i = 0; i < 256; ++i)
        sample.palette.push_back({static_cast<uint8_t>(dice()), static_cast<uint8_t>(dice()), static_cast<uint8_t>(i)});
    for (int i = 0; i < kFrames; ++i)
        sample.frames.push_back(SampleFrame(dice));
    return sample;
}

/// RGBA4444 for each alpha nibble and colour.
using Tables = std::array<std::array<uint16_t, 256>, 16>;

Tables MakeTables(const std::vector<testbed::Rgb>& palette)
{
    Tables tables{};
    for (unsigned alpha = 0; alpha < 16; ++alpha) {
        for (size_t i = 0; i < palette.size(); ++i) {
            const auto [r, g, b] = palette[i];
            // Keeps the high nibble of each channel: colour AB, CD, EF (hex) with alpha 8 becomes
            // ACE8.
            tables[alpha][i] = static_cast<uint16_t>((r & 0xF0) << 8 | (g & 0xF0) << 4 | (b & 0xF0) | alpha);
        }
    }
    return tables;
}

// The runs must end with a zero count, and their counts together must not exceed the room at
// `pixels`.
void ExpandRuns(std::span<const uint8_t> runs, const Tables& tables, uint16_t* pixels)
{
    const uint8_t* at = runs.data();
    while (at[0] != 0) {
        const size_t count = at[0];
        const uint8_t alpha = at[1];
        at += 2;
        // A transparent run carries no colour bytes, so only the output moves on and its pixels
        // keep what they held.
        if (alpha == 0) {
            pixels += count;
            continue;
        }
        // The high nibble picks the table: 255 gives 15, the edge's 128 gives 8.
        const auto& table = tables[alpha >> 4];
        for (size_t i = 0; i < count; ++i)
            pixels[i] = table[at[i]];
        pixels += count;
        at += count;
    }
}

} // namespace

void SpriteGroup()
{
    // These are static so that the captureless lambdas below can use them.
    static ScratchStore store;
    static const Sample sample = MakeSample();
    store.Put(kName, testbed::WriteSprite({.directions = 8}, sample.palette, sample.frames), testbed::Storage::Raw);
    static const std::optional<SprHeader> header = SprGetHeader(kName);

    Measure(
        "sprite-decode/client",
        [](benchmark::State& state) {
            if (!header) {
                state.SkipWithError("the sample sprite does not load");
                return;
            }
            for (auto _ : state) {
                state.PauseTiming();
                // SpriteFile takes the header by move, so each iteration needs a fresh copy, made
                // while the clock is paused.
                SprHeader copy = *header;
                state.ResumeTiming();
                SpriteFile file(std::move(copy));
                const SprAtlas atlas = BuildSprAtlas(file);
                if (atlas.pages.empty() || atlas.frames.size() != kFrames) {
                    state.SkipWithError("the sprite was not packed");
                    return;
                }
                benchmark::DoNotOptimize(atlas.pages.data());
            }
        },
        Clock::Thread);
    Measure(
        "sprite-decode/bare",
        [](benchmark::State& state) {
            std::vector<uint16_t> pixels(size_t{kWidth} * kHeight);
            const Tables tables = MakeTables(sample.palette);
            for (auto _ : state) {
                for (const testbed::SpriteRuns& frame : sample.frames) {
                    // ExpandRuns skips transparent pixels, so without this the previous frame
                    // would show through the margins.
                    std::ranges::fill(pixels, 0);
                    ExpandRuns(frame.runs, tables, pixels.data());
                    benchmark::DoNotOptimize(pixels.data());
                }
            }
        },
        Clock::Thread);
    RatioRow("sprite-decode", "sprite-decode/client", "sprite-decode/bare", 3);
}

} // namespace bench

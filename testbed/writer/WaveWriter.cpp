/*
 * Converts float samples to 16-bit PCM behind a 44-byte WAV header.
 */
#include "testbed/writer/WaveWriter.h"

#include "base/container/ByteWriter.h"

namespace testbed {

Bytes WriteWave(std::span<const float> samples)
{
    constexpr uint16_t kPcm = 1;
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kSampleSize = sizeof(int16_t);
    const auto dataSize = static_cast<uint32_t>(samples.size() * kSampleSize);

    ByteWriter file;
    // The size leaves out the eight bytes up to its own end: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's head make 36.
    file.WriteText("RIFF").Write<uint32_t>(36 + dataSize).WriteText("WAVE");
    file.WriteText("fmt ").Write<uint32_t>(16).Write(kPcm).Write(kChannels).Write<uint32_t>(kWaveSampleRate);
    file.Write<uint32_t>(kWaveSampleRate * kSampleSize).Write(kSampleSize).Write<uint16_t>(kSampleSize * 8);
    file.WriteText("data").Write(dataSize);
    // Clamped first, since louder samples would not fit; -1 becomes -32767.
    for (const float sample : samples)
        file.Write(static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX));
    return file.Take();
}

Bytes WriteSilentWave(double seconds)
{
    return WriteWave(std::vector<float>(static_cast<size_t>(seconds * kWaveSampleRate)));
}

} // namespace testbed

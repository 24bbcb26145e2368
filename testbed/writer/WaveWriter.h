/// Writes sounds as 16-bit mono WAV files.
#pragma once

#include "base/container/ByteReader.h"

namespace testbed {

inline constexpr int kWaveSampleRate = 22050;

/// Samples run from -1 to 1.
Bytes WriteWave(std::span<const float> samples);
Bytes WriteSilentWave(double seconds);

} // namespace testbed

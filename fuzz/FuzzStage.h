// What the fuzzers share: the surroundings of the tests (scratch folders, an engine off screen, the sample game), set
// up once for the whole run and never torn down, since an input may end the process at any point.
#pragma once

#include "base/container/ByteReader.h"
#include "tests/support/ScratchFolder.h"

#include <cstdlib>

/// Called first by every fuzzer: no display, no sound card, and rasterising on the calling thread.
inline void UseOffscreenDevices()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", "0", 0);
}

/// A test fixture used as a fixed stage: made on first use and kept to the end of the process.
template <typename Fixture>
Fixture& Stage()
{
    static Fixture* const stage = [] {
        UseOffscreenDevices();
        UseOwnTemporaryFolder();
        return new Fixture();
    }();
    return *stage;
}

/// A test fixture that is set up as for a test, which no test framework runs here. The rest of the arguments are
/// members, such as using-declarations that make the fixture's protected functions public.
#define ORVO_FUZZ_STAGE(Name, Base, ...)                                                                               \
    struct Name : Base {                                                                                               \
        Name() { Base::SetUp(); }                                                                                      \
        void TestBody() override {}                                                                                    \
        __VA_ARGS__                                                                                                    \
    }

inline ByteSpan FuzzBytes(const uint8_t* data, size_t size)
{
    return {data, size};
}

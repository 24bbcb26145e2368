#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Tests need no display or sound card, and run side by side, so each rasterises on its own thread.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", "0", 0);
    // Nor does the driver keep its shader cache on disk: the threads that write it hand their work over in ways the
    // thread checker cannot follow, so that it reports races inside the driver, and tests side by side would share
    // one cache folder.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

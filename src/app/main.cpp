#include "app/AppDelegate.h"
#include "app/CrashLog.h"
#include "app/LaunchOptions.h"
#include "host/device/LateLibrary.h"
#include "host/device/Log.h"
#include "host/http/HttpTransfer.h"
#include "update/KUiAutoUpdate.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    LaunchOptions options;
    if (const auto exitCode = options.Parse(argc, argv))
        return *exitCode;
    if (const auto fault = options.Apply()) {
        host::LogError("{}", *fault);
        return EXIT_FAILURE;
    }
    installCrashHandler();
    // Decoded while the window and the GL driver are made.
    KUiAutoUpdate::DecodeAhead();

    host::Engine& engine = host::Engine::Get();
    if (!engine.Open(options.window))
        return EXIT_FAILURE;
    // The window and the GL driver are loaded by now: the transfers' and the mixer's libraries load beside the first
    // frames. The transfers' library, which the update check needs within a few frames, is loaded and bound first, and
    // only then the mixer's, which the hand-over needs: the dynamic loader takes one lock for a load and for each
    // lookup, so binding the transfers' functions while the mixer's library loads would wait for the whole of it.
    host::PreloadHttp([] { host::MixerLibrary().Preload(); });
    {
        const AppDelegate application;
        engine.Run();
    }
    engine.Close();
    return EXIT_SUCCESS;
}

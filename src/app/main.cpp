#include "app/AppDelegate.h"
#include "app/CrashLog.h"
#include "app/LaunchOptions.h"
#include "host/device/LateLibrary.h"
#include "host/device/Log.h"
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
    // frames, which need neither.
    host::PreloadLateLibraries();
    {
        const AppDelegate application;
        engine.Run();
    }
    engine.Close();
    return EXIT_SUCCESS;
}

#include "app/AppDelegate.h"
#include "app/CrashLog.h"
#include "app/LaunchOptions.h"
#include "host/app/Events.h"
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

    // The text library, which the update window needs before the first frame, loads while the renderer compiles its
    // programs, which takes no lock of the dynamic loader's; before the window it would hold up the GL driver's
    // loading, and beside the transfers' library it would wait for the whole of that.
    host::Subscription textWhileRendererOpens =
        host::Subscribe(host::event::kWindowOpened, [] { host::TextLibrary().Preload(); });
    host::Engine& engine = host::Engine::Get();
    if (!engine.Open(options.window))
        return EXIT_FAILURE;
    textWhileRendererOpens.Reset();
    // The window and the GL driver are loaded by now: the transfers' library, which the update check needs in the first
    // frame, loads beside it. The mixer's, which the update's hand-over needs three frames later, loads once the first
    // frame has been drawn: the dynamic loader takes one lock for a load, for each lookup and for each new thread's
    // storage, and the first frame's threads and the GL driver's compiler would wait for the whole of that loading.
    host::PreloadHttp({});
    host::Subscription mixerAfterFirstDraw;
    mixerAfterFirstDraw = host::Subscribe(host::event::kAfterDraw, [&mixerAfterFirstDraw] {
        host::MixerLibrary().Preload();
        mixerAfterFirstDraw.Reset();
    });
    {
        const AppDelegate application;
        engine.Run();
    }
    engine.Close();
    return EXIT_SUCCESS;
}

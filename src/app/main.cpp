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

    // Once the window and the GL driver are loaded, the text library, which the update window needs before the first
    // frame, and the transfers' library, which the update check needs in it, load while the renderer compiles its
    // programs, which takes none of the dynamic loader's locks. Before the window they would hold up the GL driver's
    // own loading; after the renderer, the setting up of the client's scene would wait for them. The dynamic loader
    // takes one lock for a load, for each lookup and for each new thread's storage. The mixer's library loads once the
    // first frame has been drawn, for the first frame's threads and the GL driver's compiler would wait for the whole
    // of its loading; the sound settings that the update's hand-over gives meanwhile wait for it on their own. The
    // update window's picture is decoded from here on too (about 7 ms, ending well before the scene asks for it), its
    // thread started before the libraries' loads take the lock that a new thread's storage needs: decoded while the
    // window opened, its thread took turns with the GL driver's loading on the main thread's processor and made the
    // window 4 to 6 ms later.
    host::Subscription whileRendererOpens = host::Subscribe(host::event::kWindowOpened, [] {
        KUiAutoUpdate::DecodeAhead();
        host::TextLibrary().Preload();
        host::PreloadHttp({});
    });
    host::Engine& engine = host::Engine::Get();
    if (!engine.Open(options.window))
        return EXIT_FAILURE;
    whileRendererOpens.Reset();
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

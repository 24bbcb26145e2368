/// A system library that the program loads once it runs, rather than the dynamic loader before `main`: the HTTP
/// transfers', the sound mixer's, the pictures' and the texts' libraries bring dozens of libraries of their own, which
/// would otherwise all be mapped and bound before the window opens, and would lengthen every later symbol lookup of the
/// GL driver's own loading. `Preload` starts loading one on a thread of its own once the window exists; the first use
/// waits for that loading, or loads the library itself when nothing started it.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class LateLibrary {
public:
    explicit LateLibrary(std::string soname);
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    /// Starts the loading on a thread of its own, unless it has started already.
    void Preload();
    /// Waits for the loading: false, with `Error()` saying why, when the library cannot be loaded.
    bool Wait();
    std::string Error();

    /// While the loading that `Preload` started goes on, or while calls are kept, keeps `call` and answers true: the
    /// kept calls run in their order on the engine thread in the first frame after the loading has ended, whether it
    /// loaded or not, or at `RunKept`. False, with `call` left to the caller, otherwise. Engine thread only.
    bool KeepWhileLoading(std::function<void()> call);
    /// Waits for the loading, then runs what was kept, in its order. Engine thread only.
    void RunKept();

    /// Sets `function` to the library's function of that name; false, and `Error()` says so, when there is none.
    template <typename Function>
    bool Bind(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(Symbol(name));
        return function != nullptr;
    }

private:
    struct Loaded {
        void* handle = nullptr;
        std::string error;
    };

    void* Symbol(const char* name);

    bool IsLoading() const;
    void RunKeptOnceLoaded();

    const std::string m_Soname;
    std::once_flag m_Started;
    std::atomic<bool> m_bStarted = false;
    std::vector<std::function<void()>> m_Kept;
    std::shared_future<Loaded> m_Loaded;
    std::mutex m_ErrorLock;
    std::string m_BindError;
};

/// The library of the HTTP transfers.
LateLibrary& HttpLibrary();
/// The cryptography library's (host/device/CryptoLibrary.h).
LateLibrary& CryptoLibrary();
/// The library of the sound mixer.
LateLibrary& MixerLibrary();
/// The library of the picture formats that the program does not read itself, and of saving PNGs.
LateLibrary& ImageLibrary();
/// The library that lays out and rasterises texts in an outline font.
LateLibrary& TextLibrary();

} // namespace host

/// A system library that the program loads once it runs, rather than the dynamic loader before `main`: the HTTP
/// transfers', the sound mixer's, the pictures' and the texts' libraries bring dozens of libraries of their own, which
/// would otherwise all be mapped and bound before the window opens, and would lengthen every later symbol lookup of the
/// GL driver's own loading. `Preload` starts loading one on a thread of its own once the window exists; the first use
/// waits for that loading, or loads the library itself when nothing started it.
#pragma once

#include <future>
#include <mutex>
#include <string>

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

    const std::string m_Soname;
    std::once_flag m_Started;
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

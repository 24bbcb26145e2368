#include "host/device/LateLibrary.h"

#include "host/app/TaskQueue.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <gnu/lib-names.h>

namespace host {
namespace {

// The library's symbols are looked up among its own dependencies first. Otherwise each of them is first searched for,
// and mostly missed, in every one of the program's libraries in the global scope, which takes as long again as the rest
// of the loading, all of it under the dynamic loader's lock that the engine thread needs to start a thread.
// That is safe only while the program's malloc is the C library's own. A replacement allocator or a sanitizer's
// runtime that the program resolves instead still gets the C library's internal calls (strdup, getline), while a
// library bound to its own dependencies would free those blocks with the C library's free and abort the program; the
// sanitizers' runtimes also refuse such a load.
int OwnDependenciesFirst()
{
    static const int flag = [] {
        // Looked up in the C library itself: a name taken from the global scope may be the program's own stub.
        void* clib = dlopen(LIBC_SO, RTLD_LAZY | RTLD_NOLOAD);
        void* own = clib ? dlsym(clib, "malloc") : nullptr;
        void* resolved = dlsym(RTLD_DEFAULT, "malloc");
        Dl_info ownInfo{};
        Dl_info resolvedInfo{};
        const bool same = own && resolved && dladdr(own, &ownInfo) != 0 && dladdr(resolved, &resolvedInfo) != 0 &&
                          ownInfo.dli_fbase == resolvedInfo.dli_fbase;
        if (clib)
            dlclose(clib);
        return same ? RTLD_DEEPBIND : 0;
    }();
    return flag;
}

} // namespace

LateLibrary::LateLibrary(std::string soname) : m_Soname(std::move(soname)) {}

void LateLibrary::Preload()
{
    std::call_once(m_Started, [this] {
        m_Loaded = std::async(std::launch::async, [soname = m_Soname] {
                       Loaded loaded;
                       loaded.handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | OwnDependenciesFirst());
                       if (!loaded.handle) {
                           const char* why = dlerror();
                           loaded.error = why ? why : fmt::format("{} cannot be loaded", soname);
                       }
                       return loaded;
                   }).share();
        m_bStarted = true;
    });
}

bool LateLibrary::IsLoading() const
{
    return m_bStarted && m_Loaded.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool LateLibrary::KeepWhileLoading(std::function<void()> call)
{
    if (m_Kept.empty()) {
        if (!IsLoading())
            return false;
        PostToEngine([this] { RunKeptOnceLoaded(); });
    }
    m_Kept.push_back(std::move(call));
    return true;
}

void LateLibrary::RunKeptOnceLoaded()
{
    // One look a frame; the libraries live as long as the program.
    if (!m_Kept.empty() && IsLoading())
        return PostToEngine([this] { RunKeptOnceLoaded(); });
    RunKept();
}

void LateLibrary::RunKept()
{
    if (m_Kept.empty())
        return;
    Wait();
    // What these call runs at once: nothing is kept and nothing is loading now.
    for (const auto& call : std::exchange(m_Kept, {}))
        call();
}

bool LateLibrary::Wait()
{
    Preload();
    return m_Loaded.get().handle != nullptr;
}

std::string LateLibrary::Error()
{
    Preload();
    if (const std::string& error = m_Loaded.get().error; !error.empty())
        return error;
    const std::lock_guard lock(m_ErrorLock);
    return m_BindError;
}

void* LateLibrary::Symbol(const char* name)
{
    if (!Wait())
        return nullptr;
    if (void* symbol = dlsym(m_Loaded.get().handle, name))
        return symbol;
    const std::lock_guard lock(m_ErrorLock);
    m_BindError = fmt::format("{} has no {}", m_Soname, name);
    return nullptr;
}

LateLibrary& HttpLibrary()
{
    static LateLibrary library("libcurl.so.4");
    return library;
}

LateLibrary& CryptoLibrary()
{
    static LateLibrary library("libcrypto.so.3");
    return library;
}

LateLibrary& MixerLibrary()
{
    static LateLibrary library("libSDL2_mixer-2.0.so.0");
    return library;
}

LateLibrary& ImageLibrary()
{
    static LateLibrary library("libSDL2_image-2.0.so.0");
    return library;
}

LateLibrary& TextLibrary()
{
    static LateLibrary library("libSDL2_ttf-2.0.so.0");
    return library;
}

} // namespace host

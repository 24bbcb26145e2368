#include "host/device/LateLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

namespace host {
namespace {

// The library's symbols are looked up among its own dependencies first. Otherwise each of them is first searched for,
// and mostly missed, in every one of the program's libraries in the global scope, which takes as long again as the rest
// of the loading, all of it under the dynamic loader's lock that the engine thread needs to start a thread. The
// sanitizers' runtimes must come first for every library, and refuse such a load.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kOwnDependenciesFirst = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int kOwnDependenciesFirst = 0;
#else
constexpr int kOwnDependenciesFirst = RTLD_DEEPBIND;
#endif
#else
constexpr int kOwnDependenciesFirst = RTLD_DEEPBIND;
#endif

} // namespace

LateLibrary::LateLibrary(std::string soname) : m_Soname(std::move(soname)) {}

void LateLibrary::Preload()
{
    std::call_once(m_Started, [this] {
        m_Loaded = std::async(std::launch::async, [soname = m_Soname] {
                       Loaded loaded;
                       loaded.handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | kOwnDependenciesFirst);
                       if (!loaded.handle) {
                           const char* why = dlerror();
                           loaded.error = why ? why : fmt::format("{} cannot be loaded", soname);
                       }
                       return loaded;
                   }).share();
    });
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

} // namespace host

#include "host/device/LateLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

namespace host {

LateLibrary::LateLibrary(std::string soname) : m_Soname(std::move(soname)) {}

void LateLibrary::Preload()
{
    std::call_once(m_Started, [this] {
        m_Loaded = std::async(std::launch::async, [soname = m_Soname] {
                       Loaded loaded;
                       loaded.handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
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

} // namespace host

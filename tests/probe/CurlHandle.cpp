// Loads the HTTP transfers' library as the client does, then makes an easy handle, gives it a loopback address and
// frees it again, which sends nothing. Prints which file holds the malloc that the program resolves, so that a test
// can see an allocator that it preloaded in use; ends with 0 when all went well.
#include "host/device/LateLibrary.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdio>

int main()
{
    host::LateLibrary& library = host::HttpLibrary();
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    if (!library.Bind(easy_init, "curl_easy_init") || !library.Bind(easy_setopt, "curl_easy_setopt") ||
        !library.Bind(easy_cleanup, "curl_easy_cleanup")) {
        std::fprintf(stderr, "%s\n", library.Error().c_str());
        return 1;
    }
    Dl_info malloc{};
    if (dladdr(dlsym(RTLD_DEFAULT, "malloc"), &malloc) != 0 && malloc.dli_fname)
        std::printf("malloc: %s\n", malloc.dli_fname);
    std::fflush(stdout);

    CURL* easy = easy_init();
    if (!easy) {
        std::fprintf(stderr, "no easy handle\n");
        return 1;
    }
    const CURLcode set = easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1:9/");
    easy_cleanup(easy);
    if (set != CURLE_OK) {
        std::fprintf(stderr, "the address was refused: %d\n", static_cast<int>(set));
        return 1;
    }
    return 0;
}

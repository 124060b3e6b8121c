/*
 * Loads libcurl at run time and fills a table with its entry points. Get runs Load through a
 * function-local static, which C++ initialises exactly once even when several threads arrive
 * together. A failure is kept as well, so later calls return the same error without trying again.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

struct Loaded {
    CurlLibrary library{};
    std::string error;
    bool ok = false;
};

template <class Function>
bool Resolve(void* handle, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    if (!out && error.empty()) error = std::string("libcurl lacks ") + name;
    return out != nullptr;
}

Loaded Load() {
    Loaded loaded;
    // The soname the program was built against; the system's search path finds it.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("libcurl cannot be loaded: ") + (why ? why : "?");
        return loaded;
    }
    bool ok = true;
// Resolve stands before "&& ok" so that it runs for every name even after one was missing; the
// error keeps the first missing name.
#define ENGINE_CURL_RESOLVE(name) \
    ok = Resolve(handle, "curl_" #name, loaded.library.name, loaded.error) && ok;
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_RESOLVE)
#undef ENGINE_CURL_RESOLVE
    // Never unloaded: its handles may outlive any one transport.
    if (ok && loaded.library.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.error = "libcurl failed to initialise";
        ok = false;
    }
    loaded.ok = ok;
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static const Loaded loaded = Load();
    error = loaded.error;
    return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace engine

#pragma once
// libcurl's entry points, loaded when the first https transfer starts rather than with the
// program: libcurl and its TLS chain are a third of the libraries a start-up would map,
// and plain http needs none of them (our own client takes it).
#include <curl/curl.h>

#include <string>

namespace engine {

#define ENGINE_CURL_FUNCTIONS(X) \
    X(global_init)               \
    X(easy_init)                 \
    X(easy_setopt)               \
    X(easy_getinfo)              \
    X(easy_strerror)             \
    X(easy_cleanup)              \
    X(multi_init)                \
    X(multi_add_handle)          \
    X(multi_remove_handle)       \
    X(multi_perform)             \
    X(multi_info_read)           \
    X(multi_poll)                \
    X(multi_wakeup)              \
    X(multi_cleanup)

struct CurlLibrary {
#define ENGINE_CURL_ENTRY(name) decltype(&curl_##name) name;
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_ENTRY)
#undef ENGINE_CURL_ENTRY

    // Loaded and globally initialised once, from any thread; null with the reason in
    // `error` when the library or one of its entry points is missing.
    static const CurlLibrary* Get(std::string& error);
};

}  // namespace engine

#pragma once
// Web addresses as our own HTTP client reads them: only the plain forms it fetches itself
// (anything else is left to libcurl), and a redirect's Location resolved against the
// address it came from.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpUrl {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 address without its brackets
    int port = 80;
    bool portGiven = false;
    std::string target = "/";  // path and query, never empty; the fragment left out

    // host[:port] as a Host header gives it; the port only when not 80.
    std::string Authority() const;
    // The absolute form a proxy is sent.
    std::string Absolute() const { return scheme + "://" + Authority() + target; }
};

// An address's scheme in lower case; empty when it has none.
std::string UrlScheme(std::string_view url);
// The scheme as libcurl reads an address given whole: it counts only when a '/' follows its
// colon, so "localhost:8080/x" has none (libcurl fetches that as http).
std::string FetchScheme(std::string_view url);

// `url` when it is a plain http address: no user or password, a host name or IP address
// of the plain characters, an optional port. Bytes in the path that may not go into a
// request line as they are (spaces, controls, non-ASCII) are percent-encoded.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

// `reference` (a Location header) resolved against `base`, as RFC 3986 section 5 does;
// the fragment is dropped.
std::string ResolveUrl(std::string_view base, std::string_view reference);

}  // namespace engine

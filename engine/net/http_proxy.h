#pragma once
// Which proxy a plain http request goes through, read from the environment the way libcurl
// reads it, so both transports agree: http_proxy (in lower case only), else all_proxy or
// ALL_PROXY; none for a host that no_proxy (or NO_PROXY) names.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct ProxySettings {
    std::string proxy;    // as given: "host:port", "http://host:port", ...; empty for none
    std::string noProxy;  // hosts or domains, separated by commas or spaces; "*" for all

    // Read once, on the thread that may change the environment.
    static ProxySettings FromEnvironment(
        const std::function<const char*(const char* name)>& lookup);
    // The proxy for a request to `host`, or empty to connect directly.
    std::string For(std::string_view host) const;
};

// True when the no_proxy list takes `host` out of the proxy.
bool NoProxyMatches(std::string_view list, std::string_view host);

}  // namespace engine

/*
 * Picks the first proxy setting that the given lookup function supplies, and decides for one host
 * at a time whether the no_proxy list bypasses it. The values are copied into a ProxySettings, so
 * later queries don't touch the environment. A query returns either the proxy text as it was given
 * or an empty string.
 */
#include "engine/net/http_proxy.h"

#include "engine/net/ascii.h"

namespace engine {
bool NoProxyMatches(std::string_view list, std::string_view host) {
    constexpr std::string_view kSeparators = ", \t";
    auto first = list.find_first_not_of(kSeparators);
    if (first == std::string_view::npos) return false;
    list.remove_prefix(first);
    // The star counts only when it is the whole list; in "a.com,*" it is compared as plain text.
    if (list.substr(0, list.find_last_not_of(kSeparators) + 1) == "*") return true;
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    while (!list.empty()) {
        auto end = list.find_first_of(kSeparators);
        std::string_view entry = list.substr(0, end);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end);
        list.remove_prefix(std::min(list.size(), list.find_first_not_of(kSeparators)));
        // ".example.com" and "example.com" both take the domain and every host under it.
        if (!entry.empty() && entry.front() == '.') entry.remove_prefix(1);
        if (!entry.empty() && entry.back() == '.') entry.remove_suffix(1);
        if (entry.empty()) continue;
        if (SameAsciiText(host, entry)) return true;
        // The dot before the suffix keeps "notexample.com" from matching "example.com", and the
        // size test first keeps the index from wrapping below zero.
        if (host.size() > entry.size() && host[host.size() - entry.size() - 1] == '.' &&
            SameAsciiText(host.substr(host.size() - entry.size()), entry))
            return true;
    }
    return false;
}

ProxySettings ProxySettings::FromEnvironment(
    const std::function<const char*(const char* name)>& lookup) {
    auto first = [&](std::initializer_list<const char*> names) -> std::string {
        // A variable set to an empty string counts as unset, so the next name is tried.
        for (const char* name : names)
            if (const char* value = lookup(name); value && *value) return value;
        return {};
    };
    return {first({"http_proxy", "all_proxy", "ALL_PROXY"}), first({"no_proxy", "NO_PROXY"})};
}

std::string ProxySettings::For(std::string_view host) const {
    return NoProxyMatches(noProxy, host) ? std::string() : proxy;
}

}  // namespace engine

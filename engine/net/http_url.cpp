/*
 * Cuts addresses into their parts, checks the http ones strictly and resolves references such as
 * redirect targets against a base. Split does the cutting for the public functions without judging
 * whether the parts are valid; ParseHttpUrl then applies the host and port rules and builds the
 * encoded request target. ResolveUrl joins the parts again as text and leaves validation to a
 * later parse. The components are views into the caller's string, which must outlive them.
 */
#include "engine/net/http_url.h"

#include <algorithm>

#include "engine/net/ascii.h"

namespace engine {
namespace {

// An address cut into RFC 3986's components; the fragment is dropped.
struct UrlComponents {
    // The optionals keep "absent" apart from "empty": "/a?" has an empty query, "/a" has none, and
    // ResolveUrl treats the two differently.
    std::optional<std::string_view> scheme;
    std::optional<std::string_view> authority;
    std::string_view path;
    std::optional<std::string_view> query;
};

UrlComponents Split(std::string_view url) {
    UrlComponents components;
    url = url.substr(0, url.find('#'));
    auto colon = url.find(':');
    // A colon ends a scheme only if a letter opens the text and just scheme characters come before
    // it. "a/b:c" therefore has none, but "localhost:8080/x" yields the scheme "localhost".
    if (colon != std::string_view::npos && colon > 0 && IsAsciiAlpha(url[0]) &&
        std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
            return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
        })) {
        components.scheme = url.substr(0, colon);
        url.remove_prefix(colon + 1);
    }
    if (url.substr(0, 2) == "//") {
        url.remove_prefix(2);
        // npos is the largest value, so min picks whichever delimiter exists, and "//h?q" still
        // ends the host at the question mark.
        auto end = std::min(url.find('/'), url.find('?'));
        components.authority = url.substr(0, end);
        url.remove_prefix(end == std::string_view::npos ? url.size() : end);
    }
    auto question = url.find('?');
    components.path = url.substr(0, question);
    if (question != std::string_view::npos) components.query = url.substr(question + 1);
    return components;
}

// RFC 3986 section 5.2.4.
std::string RemoveDotSegments(std::string_view input) {
    std::string output;
    auto dropLastSegment = [&] {
        auto slash = output.rfind('/');
        output.erase(slash == std::string::npos ? 0 : slash);
    };
    // For "/a/b/../c" the output grows to "/a/b", the ".." step cuts it back to "/a" and leaves
    // "/c" as input, and the result is "/a/c". The removals keep the slash that opens the next
    // segment. A ".." above the root finds nothing to drop, so "/../x" becomes "/x".
    while (!input.empty()) {
        if (input.substr(0, 3) == "../") {
            input.remove_prefix(3);
        } else if (input.substr(0, 2) == "./") {
            input.remove_prefix(2);
        } else if (input.substr(0, 3) == "/./") {
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.substr(0, 4) == "/../") {
            input.remove_prefix(3);
            dropLastSegment();
        } else if (input == "/..") {
            input = "/";
            dropLastSegment();
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            // The search starts at 1 to pass over the slash that opens this segment.
            auto next = input.find('/', 1);
            output.append(input.substr(0, next));
            input.remove_prefix(next == std::string_view::npos ? input.size() : next);
        }
    }
    return output;
}

// The at sign and percent sign are left out, so an authority with user information or an escaped
// host is refused.
bool IsHostChar(char c) {
    return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_';
}

bool IsIpv6Char(char c) {
    return IsAsciiDigit(c) || (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f') || c == ':' ||
           c == '.';
}

// Bytes a request line may not carry as they are.
std::string EncodeTarget(std::string_view target) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : target) {
        // Without the unsigned cast, a byte above 0x7f could be negative where char is signed, and
        // would then index outside kHex.
        auto byte = static_cast<unsigned char>(c);
        // A space becomes "%20", and a line break can't end the request line early. The percent
        // sign passes unchanged, so an existing "%20" is not encoded twice.
        if (byte <= 0x20 || byte >= 0x7f) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// host is stored without brackets, so an IPv6 address gets them back here, or its colons would run
// into the port: "[::1]:8080".
std::string HttpUrl::Authority() const {
    std::string authority = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != 80) authority += ":" + std::to_string(port);
    return authority;
}

std::string UrlScheme(std::string_view url) {
    UrlComponents components = Split(url);
    return components.scheme ? AsciiLowered(*components.scheme) : std::string();
}

std::string FetchScheme(std::string_view url) {
    std::string scheme = UrlScheme(url);
    // A scheme is always followed by its colon, so the position is within the string. This test
    // drops "localhost:8080", where a digit follows instead of a slash.
    if (scheme.empty() || url.substr(scheme.size() + 1, 1) != "/") return {};
    return scheme;
}

std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
    UrlComponents components = Split(url);
    if (!components.scheme || AsciiLowered(*components.scheme) != "http" || !components.authority)
        return std::nullopt;
    std::string_view authority = *components.authority;
    HttpUrl parsed;
    parsed.scheme = "http";
    std::string_view port;
    if (authority.substr(0, 1) == "[") {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view address = authority.substr(1, close - 1);
        if (address.empty() || !std::all_of(address.begin(), address.end(), IsIpv6Char))
            return std::nullopt;
        parsed.host = AsciiLowered(address);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') return std::nullopt;
        if (!rest.empty()) {
            port = rest.substr(1);
            parsed.portGiven = true;
        }
    } else {
        auto colon = authority.find(':');
        std::string_view host = authority.substr(0, colon);
        if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return std::nullopt;
        parsed.host = AsciiLowered(host);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            parsed.portGiven = true;
        }
    }
    if (parsed.portGiven) {
        // At most five digits keep stoi in range, and the check after it rejects values such as
        // 70000. A colon with no port behind it is refused too.
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), IsAsciiDigit))
            return std::nullopt;
        parsed.port = std::stoi(std::string(port));
        if (parsed.port < 1 || parsed.port > 65535) return std::nullopt;
    }
    std::string target(components.path.empty() ? "/" : components.path);
    if (components.query) target += "?" + std::string(*components.query);
    parsed.target = EncodeTarget(target);
    return parsed;
}

std::string ResolveUrl(std::string_view base, std::string_view reference) {
    UrlComponents b = Split(base);
    UrlComponents r = Split(reference);
    std::string scheme;
    std::optional<std::string_view> authority;
    std::string path;
    std::optional<std::string_view> query = r.query;
    if (r.scheme) {
        scheme = *r.scheme;
        authority = r.authority;
        path = RemoveDotSegments(r.path);
    } else {
        scheme = b.scheme.value_or("");
        if (r.authority) {
            authority = r.authority;
            path = RemoveDotSegments(r.path);
        } else {
            authority = b.authority;
            if (r.path.empty()) {
                path = b.path;
                // The base's query survives only if the reference has neither a path nor a query.
                if (!r.query) query = b.query;
            } else if (r.path[0] == '/') {
                path = RemoveDotSegments(r.path);
            } else if (b.authority && b.path.empty()) {
                path = RemoveDotSegments("/" + std::string(r.path));
            } else {
                auto slash = b.path.rfind('/');
                // Keeps the base path up to its last slash: "/a/b" leaves "/a/", to which the
                // reference is added.
                std::string merged(slash == std::string_view::npos ? ""
                                                                   : b.path.substr(0, slash + 1));
                path = RemoveDotSegments(merged + std::string(r.path));
            }
        }
    }
    std::string out = scheme + ":";
    if (authority) out += "//" + std::string(*authority);
    out += path;
    if (query) out += "?" + std::string(*query);
    return out;
}

}  // namespace engine

// Addresses our own HTTP client takes, redirects resolved, and the proxy the environment names.
#include "engine/net/http_url.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/net/http_proxy.h"

namespace engine {
namespace {

TEST(HttpUrlTest, PlainHttpAddressesAreRead) {
    struct Row {
        const char* url;
        const char* host;
        int port;
        const char* target;
        const char* authority;
    };
    const Row rows[] = {
        {"http://worldtimeapi.org/api/ip", "worldtimeapi.org", 80, "/api/ip", "worldtimeapi.org"},
        {"HTTP://Example.COM", "example.com", 80, "/", "example.com"},
        {"http://127.0.0.1:8080/a?b=c#frag", "127.0.0.1", 8080, "/a?b=c", "127.0.0.1:8080"},
        {"http://host?q", "host", 80, "/?q", "host"},
        {"http://[::1]:81/x", "::1", 81, "/x", "[::1]:81"},
        {"http://h/a b\x01\xc3\xa9", "h", 80, "/a%20b%01%C3%A9", "h"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        auto url = ParseHttpUrl(row.url);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->host, row.host);
        EXPECT_EQ(url->port, row.port);
        EXPECT_EQ(url->target, row.target);
        EXPECT_EQ(url->Authority(), row.authority);
    }
    EXPECT_EQ(ParseHttpUrl("http://h:81/p?q")->Absolute(), "http://h:81/p?q");
}

TEST(HttpUrlTest, WhatOurClientLeavesAloneIsRefused) {
    for (const char* url :
         {"https://example.com/", "ftp://example.com/", "file:///etc/hostname", "example.com/x",
          "http://user:secret@example.com/", "http://", "http://:80/", "http://host:0/",
          "http://host:65536/", "http://host:8x/", "http://ho st/", "http://host\r\nX: y/",
          "http://[::1/", "http://[zz]/", "http://[::1]x/", "http:/path"}) {
        EXPECT_FALSE(ParseHttpUrl(url)) << url;
    }
    EXPECT_EQ(UrlScheme("HTTPS://x"), "https");
    EXPECT_EQ(UrlScheme("file:///x"), "file");
    EXPECT_EQ(UrlScheme("/relative:path"), "");
    EXPECT_EQ(UrlScheme("localhost:8080/x"), "localhost");
}

TEST(HttpUrlTest, AnAddressToFetchHasASchemeOnlyWhenASlashFollowsItsColon) {
    EXPECT_EQ(FetchScheme("HTTP://x/"), "http");
    EXPECT_EQ(FetchScheme("https://x"), "https");
    EXPECT_EQ(FetchScheme("file:///x"), "file");
    EXPECT_EQ(FetchScheme("http:/path"), "http");
    EXPECT_EQ(FetchScheme("localhost:8080/x"), "");
    EXPECT_EQ(FetchScheme("localhost:8080"), "");
    EXPECT_EQ(FetchScheme("example.com/x"), "");
    EXPECT_EQ(FetchScheme("mailto:"), "");
}

TEST(HttpUrlTest, LocationsResolveAgainstTheAddressTheyCameFrom) {
    // RFC 3986 section 5.4's examples, and the forms redirects use.
    const char* base = "http://a/b/c/d;p?q";
    const std::map<std::string, std::string> rows = {
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q"},
        {"g#s", "http://a/b/c/g"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"g/../h", "http://a/b/c/h"},
        {"https://secure.example/x", "https://secure.example/x"},
        {"HTTP://other:81/../y", "HTTP://other:81/y"},
    };
    for (const auto& [reference, expected] : rows)
        EXPECT_EQ(ResolveUrl(base, reference), expected) << reference;
    EXPECT_EQ(ResolveUrl("http://host", "next"), "http://host/next");
}

TEST(HttpProxyTest, NoProxyMatchesHostsAndTheirDomains) {
    struct Row {
        const char* list;
        const char* host;
        bool matches;
    };
    const Row rows[] = {
        {"127.0.0.1,localhost", "127.0.0.1", true},
        {"127.0.0.1,localhost", "localhost", true},
        {"127.0.0.1,localhost", "127.0.0.10", false},
        {"example.com", "api.example.com", true},
        {".example.com", "api.example.com", true},
        {".example.com", "example.com", true},
        {"example.com", "badexample.com", false},
        {"Example.COM", "EXAMPLE.com.", true},
        {" a.test ,  b.test ", "b.test", true},
        {"a.test b.test", "b.test", true},
        {"*", "anything.at.all", true},
        {" * ", "anything", true},
        {"*.example.com", "api.example.com", false},
        {"", "localhost", false},
        {",,", "localhost", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NoProxyMatches(row.list, row.host), row.matches) << row.list << " / " << row.host;
}

TEST(HttpProxyTest, TheEnvironmentIsReadAsCurlReadsIt) {
    struct Row {
        std::map<std::string, std::string> environment;
        const char* proxyForFar;  // the proxy for far.example
    };
    const Row rows[] = {
        {{{"http_proxy", "http://p:3128"}}, "http://p:3128"},
        // For http only the lower-case name counts (an upper-case one may come from a CGI
        // request's Proxy header).
        {{{"HTTP_PROXY", "http://p:3128"}}, ""},
        {{{"all_proxy", "p:1"}, {"ALL_PROXY", "p:2"}}, "p:1"},
        {{{"ALL_PROXY", "p:2"}}, "p:2"},
        {{{"http_proxy", "p:0"}, {"all_proxy", "p:1"}}, "p:0"},
        {{{"http_proxy", ""}, {"all_proxy", "p:1"}}, "p:1"},
        {{{"http_proxy", "p:0"}, {"no_proxy", "example"}}, ""},
        {{{"http_proxy", "p:0"}, {"NO_PROXY", "far.example"}}, ""},
        {{{"http_proxy", "p:0"}, {"no_proxy", "near.example"}, {"NO_PROXY", "*"}}, "p:0"},
    };
    for (const Row& row : rows) {
        auto lookup = [&](const char* name) -> const char* {
            auto it = row.environment.find(name);
            return it == row.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(ProxySettings::FromEnvironment(lookup).For("far.example"), row.proxyForFar);
    }
}

}  // namespace
}  // namespace engine

// Our own HTTP client against a raw server on 127.0.0.1 that writes canned bytes: framing,
// redirects, limits, time-outs and proxies, as game code sees them through Http::Get.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/net/http_socket_worker.h"
#include "engine/net/http_transport.h"
#include "tests/engine/http_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Short on purpose: tests that run into a time-out wait this long for real.
constexpr HttpTimeouts kShort{400ms, 400ms};

// Answers each connection's request head with the bytes the handler gives, then closes
// (or, when told to hold, keeps the connection open until released).
class RawServer {
  public:
    // What one connection gets back. Empty bytes without hold close the connection with no answer
    // at all; empty bytes with hold leave the client waiting.
    struct Reply {
        std::string bytes;
        bool hold = false;
    };
    using Handler = std::function<Reply(const std::string& requestLine)>;

    // The port in the zeroed address is 0, so the kernel picks a free one and getsockname reads it
    // back. Tests can therefore run side by side without agreeing on ports.
    explicit RawServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "raw server could not listen";
        port_ = ntohs(address.sin_port);
        // Started last, once the listener and port are set, because Accept uses them from its own
        // thread at once.
        acceptor_ = std::thread([this] { Accept(); });
    }
    // The order matters. The flag is set under the lock and announced, so held replies wake up.
    // The acceptor is joined before the connections, since until it ends it may still add threads
    // to the vector being walked.
    ~RawServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        acceptor_.join();
        for (auto& connection : connections_) connection.join();
        close(listener_);
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Each connection's first line, or its first bytes when it sent no HTTP.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Returns a copy taken under the lock, holding the fields of the connection recorded last, not
    // those of all connections.
    std::map<std::string, std::string> lastHeaders() const {
        std::lock_guard lock(mutex_);
        return lastHeaders_;
    }

  private:
    void Accept() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            // Waits at most 10 ms at a time instead of blocking in accept, so the loop soon sees
            // stopping_ when the server is destroyed.
            pollfd ready{listener_, POLLIN, 0};
            if (poll(&ready, 1, 10) <= 0) continue;
            int fd = accept(listener_, nullptr, nullptr);
            // Each connection has its own thread, so a held reply does not keep later requests
            // from being served.
            if (fd >= 0) connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    // Handles one connection from start to end: reads the head, asks the handler, records the
    // request, sends the bytes, holds if told to, and closes.
    void Serve(int fd) {
        std::string head;
        char buffer[4096];
        // A head may arrive in several pieces, so reading goes on until the blank line. The size
        // cap, the 2 s wait and a closed peer each end the loop too.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            pollfd ready{fd, POLLIN, 0};
            if (poll(&ready, 1, 2000) <= 0) break;
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
            // Compares only as many bytes as have arrived, up to four. A first piece of "GE" still
            // matches and reading continues, while a first byte other than G ends it.
            if (head.compare(0, std::min<std::size_t>(head.size(), 4), "GET ", 0,
                             std::min<std::size_t>(head.size(), 4)) != 0)
                break;  // not HTTP (a TLS hello): record it and hang up
        }
        std::string line = head.substr(0, head.find("\r\n"));
        Reply reply;
        // Anything that is not a GET leaves the reply empty, so the connection is closed without
        // the handler being asked.
        if (line.rfind("GET ", 0) == 0) reply = handler_(line);
        {
            // Recorded before the first byte is sent, so a test that has seen the reply also finds
            // its request in the list.
            std::lock_guard lock(mutex_);
            requests_.push_back(line);
            lastHeaders_.clear();
            std::size_t at = head.find("\r\n");
            // at stands on the line break before a field. The blank line gives an empty field with
            // no colon, which is skipped. A head cut off inside a field makes end npos: the rest
            // is taken as the field and the loop stops.
            while (at != std::string::npos && at + 2 < head.size()) {
                std::size_t end = head.find("\r\n", at + 2);
                std::string field = head.substr(at + 2, end - at - 2);
                auto colon = field.find(": ");
                if (colon != std::string::npos)
                    lastHeaders_[field.substr(0, colon)] = field.substr(colon + 2);
                at = end;
            }
        }
        for (std::size_t sent = 0; sent < reply.bytes.size();) {
            // send may take only part of a large body, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up early into an error return, where SIGPIPE would end the whole test
            // program.
            ssize_t n =
                send(fd, reply.bytes.data() + sent, reply.bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        if (reply.hold) {
            std::unique_lock lock(mutex_);
            // Lasts until the server is destroyed, or 10 s at most. The client's own time-outs are
            // expected to strike well before that.
            changed_.wait_for(lock, 10s, [this] { return stopping_; });
        }
        close(fd);
    }

    // Runs on the connection threads, so whatever it captures by reference must outlive the server
    // and be set before a request is made.
    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    // Guards stopping_, requests_ and lastHeaders_; mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<std::string> requests_;
    std::map<std::string, std::string> lastHeaders_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // only the acceptor adds to it
};

// Builds a whole reply with a Content-Length that fits the body. Extra headers must each bring
// their own line break, as in "Location: next\r\n", because the blank line follows directly.
std::string Reply(int status, const std::string& body, const std::string& headers = "") {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + headers + "\r\n" +
           body;
}

// The proxy variables as the test sets them, put back afterwards.
class ProxyEnvironment {
  public:
    ProxyEnvironment() {
        // A variable that is not set gets no entry, which is how the destructor knows to unset it
        // rather than restore an empty value.
        for (const char* name : kNames)
            if (const char* value = std::getenv(name)) saved_[name] = value;
    }
    ~ProxyEnvironment() {
        for (const char* name : kNames) {
            auto it = saved_.find(name);
            if (it == saved_.end())
                unsetenv(name);
            else
                setenv(name, it->second.c_str(), 1);
        }
    }
    // Replaces the whole proxy setup instead of adding to it: names not given are unset, so
    // Set({}) leaves none of the listed variables.
    void Set(std::map<std::string, std::string> values) {
        for (const char* name : kNames) unsetenv(name);
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "all_proxy",
                                             "ALL_PROXY",  "no_proxy",   "NO_PROXY"};
    std::map<std::string, std::string> saved_;
};

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Http::SetResponder({});
        // Nothing may leave the machine: a proxy that refuses, except for the loopback.
        environment.Set({{"http_proxy", "http://127.0.0.1:9"},
                         {"https_proxy", "http://127.0.0.1:9"},
                         {"no_proxy", "127.0.0.1,localhost"}});
    }
    // Frames until the request is done; the limit only guards against a hang.
    std::shared_ptr<const HttpRequest> Fetch(const std::string& url,
                                             HttpTimeouts timeouts = kShort) {
        // The request only starts here; its result arrives while the world runs frames.
        auto request = Http::Get(url, timeouts);
        test::FrameWhilePending(*world, *request);
        EXPECT_TRUE(request->done()) << url;
        return request;
    }

    LogCapture log;
    TraceCapture trace;
    ProxyEnvironment environment;
    // Declared last and so destroyed first, while the log, the trace and the proxy variables are
    // still in place. It is a pointer so that a test can end the world early.
    std::unique_ptr<World> world = std::make_unique<World>();
};

// Three ways to tell where a body ends: a stated length, chunks, and the closing of the
// connection. The chunks of 3 and 7 bytes must come out joined as the 10 characters of "by
// chunks!".
TEST_F(HttpClientTest, RepliesFramedEveryWayGiveStatusAndBody) {
    RawServer server([](const std::string& line) -> RawServer::Reply {
        if (line.find("/length") != std::string::npos) return {Reply(200, "by length")};
        if (line.find("/chunked") != std::string::npos)
            return {
                "HTTP/1.1 201 Made\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nby \r\n"
                "7\r\nchunks!\r\n0\r\n\r\n"};
        return {"HTTP/1.0 404 Gone\r\n\r\nto the close"};
    });
    auto length = Fetch(server.Url("/length"));
    auto chunked = Fetch(server.Url("/chunked"));
    auto closed = Fetch(server.Url("/other?x=1"));
    EXPECT_EQ(length->status(), 200);
    EXPECT_EQ(length->body(), "by length");
    EXPECT_EQ(chunked->status(), 201);
    EXPECT_EQ(chunked->body(), "by chunks!");
    EXPECT_TRUE(closed->httpError());
    EXPECT_EQ(closed->body(), "to the close");
    EXPECT_EQ(server.requests().back(), "GET /other?x=1 HTTP/1.1");
    auto headers = server.lastHeaders();
    EXPECT_EQ(headers["Host"], "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(headers["User-Agent"], "pirouette");
}

TEST_F(HttpClientTest, RedirectsAreFollowedRelativeAndAbsolute) {
    // Captured by reference because the port is known only after the server exists; it is filled
    // in before the first fetch.
    int port = 0;
    RawServer server([&](const std::string& line) -> RawServer::Reply {
        std::string absolute = "http://127.0.0.1:" + std::to_string(port) + "/c";
        if (line.find(" /a/start ") != std::string::npos)
            return {Reply(301, "", "Location: next\r\n")};
        if (line.find(" /a/next ") != std::string::npos)
            return {Reply(302, "", "Location: /b?q=1\r\n")};
        if (line.find(" /b?q=1 ") != std::string::npos)
            return {Reply(303, "", "Location: " + absolute + "\r\n")};
        // This redirect carries a body, which must not show up in the final result. From /c,
        // "../d" cannot climb above the root and so becomes /d.
        if (line.find(" /c ") != std::string::npos)
            return {Reply(307, "moved body", "Location: ../d\r\n")};
        if (line.find(" /d ") != std::string::npos) return {Reply(308, "", "Location: /e\r\n")};
        // A redirect status without a Location is a reply like any other.
        return {Reply(302, "final")};
    });
    port = server.port();
    // From /a/start to /e there are exactly five redirects, the most that are followed, so this
    // also checks that the limit does not strike one too early.
    auto request = Fetch(server.Url("/a/start"));
    EXPECT_EQ(request->status(), 302);
    EXPECT_EQ(request->body(), "final");
    EXPECT_THAT(server.requests(),
                ::testing::ElementsAre("GET /a/start HTTP/1.1", "GET /a/next HTTP/1.1",
                                       "GET /b?q=1 HTTP/1.1", "GET /c HTTP/1.1", "GET /d HTTP/1.1",
                                       "GET /e HTTP/1.1"));
    // The trace names the address asked, not where it ended.
    auto events = trace.Of("http");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["url"], server.Url("/a/start"));
}

TEST_F(HttpClientTest, RedirectsStopAfterFiveAndOnlyGoToHttpOrHttps) {
    RawServer server([](const std::string& line) -> RawServer::Reply {
        if (line.find("/loop") != std::string::npos) return {Reply(302, "", "Location: /loop\r\n")};
        return {Reply(301, "", "Location: file:///etc/passwd\r\n")};
    });
    auto looping = Fetch(server.Url("/loop"));
    EXPECT_TRUE(looping->networkError());
    EXPECT_EQ(looping->error(), "Maximum (5) redirects followed");
    // The first request and five followed redirects make six; the sixth redirect is refused
    // without being requested.
    EXPECT_EQ(server.requests().size(), 6u);
    auto elsewhere = Fetch(server.Url("/file"));
    EXPECT_EQ(elsewhere->error(), "Protocol \"file\" not supported or disabled in libcurl");
}

TEST_F(HttpClientTest, ARedirectToHttpsGoesOnWithLibcurl) {
    int port = 0;
    RawServer server([&](const std::string&) -> RawServer::Reply {
        // Points https at the same plain server, so the second connection can be seen in its list.
        return {Reply(302, "", "Location: https://127.0.0.1:" + std::to_string(port) + "/s\r\n")};
    });
    port = server.port();
    auto request = Fetch(server.Url("/start"), {2s, 2s});
    // libcurl's TLS hello reaches the plain server, which hangs up on it.
    EXPECT_TRUE(request->networkError());
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET /start HTTP/1.1");
    // The second connection did not start with a GET, and the error below is not a refused
    // protocol: the redirect was really tried over TLS.
    EXPECT_NE(requests[1].rfind("GET ", 0), 0u);
    EXPECT_THAT(request->error(), ::testing::Not(HasSubstr("Protocol")));
}

TEST_F(HttpClientTest, AnAddressWithoutASchemeButWithAPortIsFetchedAsHttp) {
    RawServer server([](const std::string&) -> RawServer::Reply { return {Reply(200, "bare")}; });
    // Here "localhost:" could be read as a scheme; the text before the colon has to be taken as a
    // host.
    auto request = Fetch("localhost:" + std::to_string(server.port()) + "/bare", {2s, 2s});
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), "bare");
    EXPECT_THAT(server.requests(), ::testing::ElementsAre("GET /bare HTTP/1.1"));
}

TEST_F(HttpClientTest, AHandOffCarriesTheRedirectsLeft) {
    RawServer server([](const std::string& line) -> RawServer::Reply {
        if (line.find("/a") != std::string::npos) return {Reply(302, "", "Location: /b\r\n")};
        if (line.find("/b") != std::string::npos) return {Reply(302, "", "Location: /c\r\n")};
        return {Reply(302, "", "Location: https://127.0.0.1:1/s\r\n")};
    });
    // Drives the worker directly, without a world, to look at what it passes on when a redirect
    // leaves plain http.
    HttpSocketWorker worker;
    auto transfer = std::make_shared<HttpTransfer>(server.Url("/a"), HttpTimeouts{2s, 2s});
    worker.Submit(transfer);
    std::vector<HttpSocketWorker::HandOff> handOffs;
    auto limit = std::chrono::steady_clock::now() + 10s;
    // The worker answers on its own time, so this polls; the 10 s only keep a failure from
    // hanging.
    while (handOffs.empty() && std::chrono::steady_clock::now() < limit) {
        handOffs = worker.TakeHandOffs();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(handOffs.size(), 1u);
    EXPECT_EQ(handOffs[0].transfer, transfer);
    EXPECT_EQ(handOffs[0].url, "https://127.0.0.1:1/s");
    // Three redirects were used up, /a to /b, /b to /c and /c to https. Whoever takes over must go
    // on counting from there, or a chain could exceed the limit by switching schemes.
    EXPECT_EQ(handOffs[0].redirectsLeft, HttpTransfer::kMaxRedirects - 3);
}

TEST_F(HttpClientTest, LargerRepliesThanTheLimitAreAnError) {
    // One byte over the limit, the smallest size that must fail.
    const std::string tooMuch(HttpTransport::kMaxBodyBytes + 1, 'x');
    RawServer server([&](const std::string& line) -> RawServer::Reply {
        // This path only announces the size and sends no body, so the error must come from the
        // header alone. The other states no length, so there the limit has to be found by counting
        // received bytes.
        if (line.find("/said") != std::string::npos)
            return {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(tooMuch.size()) +
                    "\r\n\r\n"};
        return {"HTTP/1.1 200 OK\r\n\r\n" + tooMuch};
    });
    for (const char* path : {"/said", "/sent"}) {
        auto request = Fetch(server.Url(path), {2s, 5s});
        EXPECT_EQ(request->error(), HttpTransport::TooLargeError()) << path;
        EXPECT_EQ(request->body(), "");
    }
}

TEST_F(HttpClientTest, ErrorsReadAsCurlWritesThem) {
    RawServer server([](const std::string& line) -> RawServer::Reply {
        // hold keeps the connection open after 3 of the 10 bytes; closing it would end the
        // transfer before the time-out this case is about.
        if (line.find("/partial") != std::string::npos)
            return {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true};
        if (line.find("/silent") != std::string::npos) return {"", true};
        // Without hold the connection closes at once, which reads as an empty reply and not as a
        // time-out.
        if (line.find("/empty") != std::string::npos) return {""};
        return {"SSH-2.0-OpenSSH\r\n"};
    });
    // Keeps its port bound while the test runs, so no other program can start listening there and
    // accept the connection.
    test::ClosedPort closed;
    std::string closedPort = std::to_string(closed.port());

    EXPECT_THAT(Fetch("http://127.0.0.1:" + closedPort + "/")->error(),
                MatchesRegex("Failed to connect to 127\\.0\\.0\\.1 port " + closedPort +
                             " after [0-9]+ ms: Couldn't connect to server"));
    EXPECT_THAT(Fetch(server.Url("/partial"))->error(),
                MatchesRegex("Operation timed out after [0-9]+ milliseconds with 3 out of 10 "
                             "bytes received"));
    EXPECT_THAT(Fetch(server.Url("/silent"))->error(),
                MatchesRegex("Operation timed out after [0-9]+ milliseconds with 0 bytes "
                             "received"));
    EXPECT_EQ(Fetch(server.Url("/empty"))->error(), "Empty reply from server");
    EXPECT_EQ(Fetch(server.Url("/ssh"))->error(), "Received HTTP/0.9 when not allowed");
}

TEST_F(HttpClientTest, TheTotalTimeCoversTheRedirects) {
    RawServer server([](const std::string& line) -> RawServer::Reply {
        if (line.find("/first") != std::string::npos)
            return {Reply(302, "", "Location: /slow\r\n")};
        return {"", true};
    });
    auto started = std::chrono::steady_clock::now();
    // The first reply comes at once and the second never does. If the clock started afresh or did
    // not cover the redirect, the request would hang on the held connection.
    auto request = Fetch(server.Url("/first"), {1s, 300ms});
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_THAT(request->error(), HasSubstr("Operation timed out after"));
    EXPECT_LT(took, 2s);
}

TEST_F(HttpClientTest, AnUnknownHostIsAnErrorNamingIt) {
    // Without this the proxy from SetUp would be asked instead, and the host name would not be
    // looked up here.
    environment.Set({});
    auto request = Fetch("http://no-such-host.invalid/", {400ms, 400ms});
    // Without a resolver that answers at once the lookup runs out of time instead.
    EXPECT_THAT(request->error(), MatchesRegex("Could not resolve host: no-such-host\\.invalid|"
                                               "Resolving timed out after [0-9]+ milliseconds"));
}

TEST_F(HttpClientTest, TheProxyInTheEnvironmentIsUsedUnlessNoProxyNamesTheHost) {
    RawServer proxy([](const std::string&) -> RawServer::Reply { return {Reply(200, "proxied")}; });
    RawServer origin([](const std::string&) -> RawServer::Reply { return {Reply(200, "direct")}; });
    std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.port());

    // Also drops the no_proxy of SetUp, which would otherwise keep loopback hosts away from the
    // proxy.
    environment.Set({{"http_proxy", proxyUrl}});
    auto proxied = Fetch("http://far.example:8080/api/ip?x=1");
    EXPECT_EQ(proxied->body(), "proxied");
    // A proxy is sent the full address in the request line, and the Host header still names the
    // far host and its port. That host need not exist, as only the proxy is contacted.
    EXPECT_EQ(proxy.requests().back(), "GET http://far.example:8080/api/ip?x=1 HTTP/1.1");
    EXPECT_EQ(proxy.lastHeaders()["Host"], "far.example:8080");

    // Without a scheme a proxy is plain http.
    environment.Set({{"all_proxy", "127.0.0.1:" + std::to_string(proxy.port())}});
    EXPECT_EQ(Fetch("http://far.example/")->body(), "proxied");
    EXPECT_EQ(proxy.requests().back(), "GET http://far.example/ HTTP/1.1");

    // Each of these must go straight to the origin: the host named exactly, named with a leading
    // dot, covered by the star, and a proxy given only as upper-case HTTP_PROXY, which is not used
    // for http addresses.
    const std::map<std::string, std::string> bypasses[] = {
        {{"http_proxy", proxyUrl}, {"no_proxy", "localhost"}},
        {{"http_proxy", proxyUrl}, {"NO_PROXY", ".localhost"}},
        {{"http_proxy", proxyUrl}, {"no_proxy", "*"}},
        {{"HTTP_PROXY", proxyUrl}},
    };
    for (const auto& bypass : bypasses) {
        environment.Set(bypass);
        // localhost may give ::1 first, where nobody listens; the next address answers.
        auto direct = Fetch("http://localhost:" + std::to_string(origin.port()) + "/");
        EXPECT_EQ(direct->body(), "direct") << bypass.begin()->first;
    }
    // Still the two proxied fetches from above, so none of the bypasses touched the proxy.
    EXPECT_EQ(proxy.requests().size(), 2u);

    environment.Set({{"http_proxy", "http://127.0.0.1:9"}});
    // With a proxy that refuses, the error names the proxy's address and port, not the host that
    // was asked for.
    EXPECT_THAT(Fetch("http://far.example/")->error(),
                MatchesRegex("Failed to connect to 127\\.0\\.0\\.1 port 9 after [0-9]+ ms: "
                             "Couldn't connect to server"));
}

TEST_F(HttpClientTest, TheWorldMayEndWithRequestsInEveryPhase) {
    RawServer server([](const std::string&) -> RawServer::Reply { return {"", true}; });
    environment.Set({});
    // One request waits for a held reply, one needs a host lookup and one uses https, so ending
    // the world has to stop different kinds of work.
    std::vector<std::shared_ptr<const HttpRequest>> requests = {
        Http::Get(server.Url("/held")), Http::Get("http://no-such-host.invalid/"),
        Http::Get("https://127.0.0.1:9/")};
    // One frame lets the requests get under way before the world ends.
    world->Frame(1.0 / 60);
    auto started = std::chrono::steady_clock::now();
    world.reset();
    // Ending stops the transfers at once, however long they would still take.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    // The request object outlives the world through the shared pointer and stays pending: ending
    // the world does not turn it into an error.
    EXPECT_TRUE(requests[0]->pending());
}

}  // namespace
}  // namespace engine

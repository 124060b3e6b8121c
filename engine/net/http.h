#pragma once
// HTTP GET in the background, polled once a frame; or answered from a script when headless.
//
//     auto request = engine::Http::Get(url);
//     while (request->pending()) co_await engine::NextFrame();
//     if (request->succeeded()) Use(request->body());
//
// Every request and outcome is traced as "http" events: op "request" (url), then op
// "response" (url, status) or op "error" (url, error).
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/http_request.h"

namespace engine {

struct HttpTimeouts {
    std::chrono::milliseconds connect{10'000};
    // The whole request, connecting included.
    std::chrono::milliseconds total{20'000};
};

// A scripted answer: a reply (status and body), or no reply at all.
struct FakeReply {
    int status = 200;
    std::string body;
    bool unreachable = false;
    std::string error = "Couldn't connect to server";  // the network error when unreachable
    // Extra wait before the answer shows: frames after the request's own frame, and
    // seconds of the engine's real-time clock. Both must pass.
    int delayFrames = 0;
    double delaySeconds = 0;

    static FakeReply Reply(int status, std::string body) {
        FakeReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
    static FakeReply Unreachable() {
        FakeReply reply;
        reply.unreachable = true;
        return reply;
    }
    FakeReply& AfterFrames(int frames) {
        delayFrames = frames;
        return *this;
    }
    FakeReply& AfterSeconds(double seconds) {
        delaySeconds = seconds;
        return *this;
    }
};

class Http {
  public:
    // Starts a GET of `url` (http or https only) in the current world. The request stays
    // pending at least until the next frame. When the world ends first, it stays pending.
    static std::shared_ptr<const HttpRequest> Get(std::string url, HttpTimeouts timeouts = {});

    // Asked on every Get, on the main thread: a reply to give instead of the network, or
    // none to let the request go out. An empty function removes the responder.
    using Responder = std::function<std::optional<FakeReply>(const std::string& url)>;
    static void SetResponder(Responder responder);
    static bool HasResponder();

    // Sees each request as it finishes, at the frame its outcome shows (a session recorder
    // keeps the answers). An empty function stops it.
    using Observer = std::function<void(const HttpRequest& finished)>;
    static void SetObserver(Observer observer);
    static const Observer& observer();
};

}  // namespace engine

#pragma once
// The current world's HTTP requests: starts them, and at each PreUpdate step hands the
// finished ones to game code (and to the trace).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/net/http_transport.h"

namespace engine {

class HttpService : public WorldService {
  public:
    explicit HttpService(World& world);
    ~HttpService() override;

    std::shared_ptr<const HttpRequest> Start(std::string url, HttpTimeouts timeouts,
                                             std::optional<FakeReply> fake);
    std::size_t pendingCount() const { return entries_.size(); }

  private:
    struct Entry {
        std::shared_ptr<HttpRequest> request;
        std::shared_ptr<HttpTransfer> transfer;  // a real request
        std::optional<FakeReply> fake;           // a scripted one
        int startFrame = 0;
        double startRealtime = 0;
        bool handedBack = false;  // the transport is done with the transfer
    };
    void Publish();
    bool FakeDue(const Entry& entry) const;
    static void Complete(HttpRequest& request, const std::string& error, int status,
                         std::string body);

    World& world_;
    int system_ = 0;
    std::vector<Entry> entries_;
    // Started on the first real request; headless runs with a responder never need it.
    std::unique_ptr<HttpTransport> transport_;
};

}  // namespace engine

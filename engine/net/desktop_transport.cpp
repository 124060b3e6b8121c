// The desktop's HTTP transport: plain http on our own client (which also refuses the
// schemes that are neither http nor https), https on libcurl. libcurl and
// its TLS chain (about 8 MiB resident) are loaded only for the first request that needs
// them, so a start-up that only asks http addresses never maps them.
#include <map>
#include <memory>
#include <utility>

#include "engine/net/curl_worker.h"
#include "engine/net/http_socket_worker.h"
#include "engine/net/http_url.h"

namespace engine {
namespace {

class DesktopTransport final : public HttpTransport {
  public:
    void Submit(std::shared_ptr<HttpTransfer> transfer) override {
        // An http address (or proxy) our client cannot read comes back as a hand-off; one
        // without a scheme is libcurl's to guess.
        std::string scheme = FetchScheme(transfer->url);
        if (scheme != "https" && !scheme.empty())
            Sockets().Submit(std::move(transfer));
        else
            Curl().Submit(std::move(transfer));
    }

    std::vector<std::shared_ptr<HttpTransfer>> TakeFinished() override {
        std::vector<std::shared_ptr<HttpTransfer>> finished;
        if (sockets_) {
            finished = sockets_->TakeFinished();
            for (auto& handOff : sockets_->TakeHandOffs()) {
                auto rest = std::make_shared<HttpTransfer>(handOff.url, handOff.timeouts);
                rest->redirectsLeft = handOff.redirectsLeft;
                continued_[rest] = std::move(handOff.transfer);
                Curl().Submit(std::move(rest));
            }
        }
        if (curl_) {
            for (auto& transfer : curl_->TakeFinished()) {
                auto it = continued_.find(transfer);
                if (it == continued_.end()) {
                    finished.push_back(std::move(transfer));
                    continue;
                }
                HttpTransfer& original = *it->second;
                original.error = std::move(transfer->error);
                original.status = transfer->status;
                original.body = std::move(transfer->body);
                finished.push_back(std::move(it->second));
                continued_.erase(it);
            }
        }
        return finished;
    }

  private:
    HttpSocketWorker& Sockets() {
        if (!sockets_) sockets_ = std::make_unique<HttpSocketWorker>();
        return *sockets_;
    }
    CurlWorker& Curl() {
        if (!curl_) curl_ = std::make_unique<CurlWorker>();
        return *curl_;
    }

    std::unique_ptr<HttpSocketWorker> sockets_;
    std::unique_ptr<CurlWorker> curl_;
    // What libcurl goes on with for a transfer our own client began (after a redirect).
    std::map<std::shared_ptr<HttpTransfer>, std::shared_ptr<HttpTransfer>> continued_;
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::Make() {
    return std::make_unique<DesktopTransport>();
}

}  // namespace engine

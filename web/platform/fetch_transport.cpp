// The browser's HTTP transport: the page's fetch, answered on the main loop. A request the
// browser refuses (no network, a cross-origin reply without permission, a timeout) comes
// back with no status, and is handed back as a network error like an unreachable server.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/net/http_transport.h"

namespace engine {
namespace {

class FetchTransport final : public HttpTransport {
  public:
    FetchTransport() = default;
    ~FetchTransport() override {
        // Closing a running fetch aborts it; its callbacks never come.
        for (auto& active : active_) emscripten_fetch_close(active.fetch);
    }
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void Submit(std::shared_ptr<HttpTransfer> transfer) override {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs =
            static_cast<unsigned long>(std::max<long long>(1, transfer->timeouts.total.count()));
        attr.userData = this;
        attr.onsuccess = &FetchTransport::Done;
        attr.onerror = &FetchTransport::Done;
        emscripten_fetch_t* fetch = emscripten_fetch(&attr, transfer->url.c_str());
        if (!fetch) {
            transfer->error = "the browser could not start the request";
            finished_.push_back(std::move(transfer));
            return;
        }
        active_.push_back({fetch, std::move(transfer)});
    }

    std::vector<std::shared_ptr<HttpTransfer>> TakeFinished() override {
        return std::exchange(finished_, {});
    }

  private:
    struct Active {
        emscripten_fetch_t* fetch;
        std::shared_ptr<HttpTransfer> transfer;
    };

    static void Done(emscripten_fetch_t* fetch) {
        static_cast<FetchTransport*>(fetch->userData)->Finish(fetch);
    }

    void Finish(emscripten_fetch_t* fetch) {
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](const Active& active) { return active.fetch == fetch; });
        if (it == active_.end()) return;
        HttpTransfer& transfer = *it->transfer;
        auto bytes = static_cast<std::size_t>(fetch->numBytes);
        if (fetch->status == 0) {
            // The browser tells the page nothing more, by design (CORS).
            transfer.error = "the browser refused or could not make the request";
        } else if (bytes > kMaxBodyBytes) {
            transfer.error = "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else {
            transfer.status = fetch->status;
            if (fetch->data) transfer.body.assign(fetch->data, bytes);
        }
        finished_.push_back(std::move(it->transfer));
        active_.erase(it);
        emscripten_fetch_close(fetch);
    }

    std::vector<Active> active_;
    std::vector<std::shared_ptr<HttpTransfer>> finished_;
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::Make() {
    return std::make_unique<FetchTransport>();
}

}  // namespace engine

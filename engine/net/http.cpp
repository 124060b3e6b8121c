#include "engine/net/http.h"

#include "engine/core/world.h"
#include "engine/net/http_service.h"

namespace engine {
namespace {

// The scripted responder belongs to the run, not to a world: a scenario sets it once.
Http::Responder& CurrentResponder() {
    static Http::Responder responder;
    return responder;
}

Http::Observer& CurrentObserver() {
    static Http::Observer observer;
    return observer;
}

}  // namespace

std::shared_ptr<const HttpRequest> Http::Get(std::string url, HttpTimeouts timeouts) {
    std::optional<FakeReply> fake;
    if (auto& responder = CurrentResponder()) {
        // Copied first: a responder may replace itself.
        Responder ask = responder;
        fake = ask(url);
    }
    return World::Current().Service<HttpService>().Start(std::move(url), timeouts, std::move(fake));
}

void Http::SetResponder(Responder responder) {
    CurrentResponder() = std::move(responder);
}

void Http::SetObserver(Observer observer) {
    CurrentObserver() = std::move(observer);
}

const Http::Observer& Http::observer() {
    return CurrentObserver();
}

bool Http::HasResponder() {
    return static_cast<bool>(CurrentResponder());
}

}  // namespace engine

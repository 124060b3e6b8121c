/*
 * Keeps the world's unfinished HTTP requests and settles them in the PreUpdate step. Start adds an
 * entry backed either by a scripted reply or by a transfer given to the transport; Publish marks
 * the transfers that came back, completes the entries that are due and then drops them. Game code
 * holds the HttpRequest and not the transfer, so a result written by the transport shows only once
 * Publish moves it across.
 */
#include "engine/net/http_service.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/net/http.h"

namespace engine {

HttpService::HttpService(World& world) : world_(world) {
    system_ = world_.AddSystem(FramePhase::PreUpdate, [this] { Publish(); });
}

HttpService::~HttpService() {
    // The system's callback captures this, so it has to go before the members it uses.
    world_.RemoveSystem(system_);
    // Stops the transport; it only ever wrote to its own transfer records.
    transport_.reset();
}

std::shared_ptr<const HttpRequest> HttpService::Start(std::string url, HttpTimeouts timeouts,
                                                      std::optional<FakeReply> fake) {
    Trace::Emit("http", {{"op", "request"}, {"url", url}});
    Entry entry;
    entry.request = std::make_shared<HttpRequest>(url);
    entry.startFrame = Time::frameCount();
    entry.startRealtime = Time::realtimeSinceStartup();
    if (fake) {
        entry.fake = std::move(fake);
    } else {
        if (!transport_) transport_ = HttpTransport::Make();
        entry.transfer = std::make_shared<HttpTransfer>(std::move(url), timeouts);
        transport_->Submit(entry.transfer);
    }
    entries_.push_back(std::move(entry));
    return entries_.back().request;
}

bool HttpService::FakeDue(const Entry& entry) const {
    const FakeReply& fake = *entry.fake;
    // A request made in frame 10 is due in frame 11 at the earliest; with delayFrames 2 it is
    // frame 13. Negative delays count as 0.
    if (Time::frameCount() <= entry.startFrame + std::max(0, fake.delayFrames)) return false;
    // The clock is a float; a little slack keeps a stepped 0.5 s from landing a frame late.
    constexpr double kSlack = 1e-4;
    return Time::realtimeSinceStartup() - entry.startRealtime + kSlack >= fake.delaySeconds;
}

void HttpService::Complete(HttpRequest& request, const std::string& error, int status,
                           std::string body) {
    // An empty error means that a reply came, whatever its status.
    if (error.empty()) {
        request.FinishWithReply(status, std::move(body));
        Trace::Emit("http", {{"op", "response"}, {"url", request.url()}, {"status", status}});
    } else {
        request.FinishWithError(error);
        Trace::Emit("http", {{"op", "error"}, {"url", request.url()}, {"error", request.error()}});
    }
    if (const auto& observer = Http::observer()) observer(request);
}

void HttpService::Publish() {
    if (entries_.empty()) return;
    if (transport_)
        for (auto& transfer : transport_->TakeFinished())
            for (auto& entry : entries_)
                if (entry.transfer == transfer) entry.handedBack = true;
    // Answers due in the same frame go out in the order the requests were made.
    for (auto& entry : entries_) {
        if (entry.fake && FakeDue(entry)) {
            FakeReply& fake = *entry.fake;
            std::string error;
            // Complete would take an empty error for a reply, so an unreachable fake without a
            // message gets the default one.
            if (fake.unreachable) error = fake.error.empty() ? FakeReply().error : fake.error;
            Complete(*entry.request, error, fake.status, std::move(fake.body));
        } else if (entry.handedBack && Time::frameCount() > entry.startFrame) {
            // A transfer handed back in the request's own frame keeps its handedBack mark and is
            // completed by a later Publish.
            HttpTransfer& transfer = *entry.transfer;
            Complete(*entry.request, transfer.error, transfer.status, std::move(transfer.body));
        }
    }
    // Erased after the loop, which walks the same vector.
    std::erase_if(entries_, [](const Entry& entry) { return entry.request->done(); });
}

}  // namespace engine

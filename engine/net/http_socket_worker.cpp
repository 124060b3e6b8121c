/*
 * Runs the HTTP exchanges on one background thread that sleeps in poll and steps them when it
 * wakes. Submit queues a transfer under the mutex and wakes the thread, which turns it into an
 * exchange that only this thread touches. Collect moves ended exchanges into the finished or
 * hand-off list, and the two Take methods empty those for the caller.
 */
#include "engine/net/http_socket_worker.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine {

HttpSocketWorker::HttpSocketWorker() : thread_([this] { Run(); }) {}

HttpSocketWorker::~HttpSocketWorker() {
    // Running exchanges are dropped with their sockets; a lookup still in the resolver
    // finishes on its own thread into state nobody reads.
    stop_ = true;
    // The flag is set before the wake, so the thread sees it as soon as poll returns.
    wake_->Wake();
    thread_.join();
}

void HttpSocketWorker::Submit(std::shared_ptr<HttpTransfer> transfer) {
    auto proxies = ProxySettings::FromEnvironment(&std::getenv);
    {
        std::lock_guard lock(mutex_);
        queued_.push_back({std::move(transfer), std::move(proxies)});
    }
    wake_->Wake();
}

std::vector<std::shared_ptr<HttpTransfer>> HttpSocketWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

std::vector<HttpSocketWorker::HandOff> HttpSocketWorker::TakeHandOffs() {
    std::lock_guard lock(mutex_);
    return std::exchange(handOffs_, {});
}

void HttpSocketWorker::Collect(std::vector<std::unique_ptr<HttpExchange>>& running) {
    auto now = HttpExchange::Clock::now();
    std::lock_guard lock(mutex_);
    // Returning true erases the exchange, so its transfer, address and remaining time are copied
    // out first.
    std::erase_if(running, [&](const std::unique_ptr<HttpExchange>& exchange) {
        switch (exchange->outcome()) {
            case HttpExchange::Outcome::Running:
                return false;
            case HttpExchange::Outcome::Finished:
                finished_.push_back(exchange->transfer());
                break;
            case HttpExchange::Outcome::HandOff:
                handOffs_.push_back({exchange->transfer(), exchange->handOffUrl(),
                                     exchange->TimeLeft(now), exchange->redirectsLeft()});
                break;
        }
        return true;
    });
}

void HttpSocketWorker::Run() {
    std::vector<std::unique_ptr<HttpExchange>> running;
    std::vector<pollfd> polled;
    while (!stop_) {
        std::vector<Queued> incoming;
        {
            std::lock_guard lock(mutex_);
            incoming.swap(queued_);
        }
        auto now = HttpExchange::Clock::now();
        for (auto& queued : incoming) {
            running.push_back(std::make_unique<HttpExchange>(
                std::move(queued.transfer), std::move(queued.proxies), wake_, now));
            running.back()->Step(now);
        }
        // A first step may already end an exchange, so it is removed before the poll list is
        // built.
        Collect(running);

        polled.assign(1, pollfd{wake_->fd(), POLLIN, 0});
        // With nothing running, -1 lets poll sleep until the pipe wakes it.
        int timeout = -1;
        for (const auto& exchange : running) {
            // poll skips a negative descriptor, so an exchange still looking up its host adds only
            // its deadline.
            polled.push_back({exchange->fd(), exchange->events(), 0});
            // Rounded up: 0.4 ms left becomes 1 ms, where rounding down would give 0 and spin
            // until the deadline.
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(exchange->deadline() - now);
            int ms = static_cast<int>(std::clamp<long long>(wait.count(), 0, 60'000));
            timeout = timeout < 0 ? ms : std::min(timeout, ms);
        }
        // Without a pipe to wake it, the thread looks at its queue now and then.
        if (wake_->fd() < 0) timeout = timeout < 0 ? 50 : std::min(timeout, 50);
        poll(polled.data(), polled.size(), timeout);
        if (stop_) break;
        // Drained before the queue is read again at the top of the loop, so a Submit arriving in
        // between is either picked up there or wakes the next poll.
        wake_->Drain();
        now = HttpExchange::Clock::now();
        for (auto& exchange : running) exchange->Step(now);
        Collect(running);
    }
}

}  // namespace engine

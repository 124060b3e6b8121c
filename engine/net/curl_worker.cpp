/*
 * Runs HTTP GETs through libcurl's multi interface on one background thread. Submit puts a
 * transfer in queued_ and wakes the thread; Run swaps that queue out, starts each transfer with
 * Begin, drives them with multi_perform and passes completed ones to Finish, which moves them to
 * finished_ for TakeFinished. mutex_ guards both queues, the failure text and the moment curl_ and
 * multi_ are set. The curl handles belong to the worker thread, apart from multi_wakeup, which
 * libcurl allows from other threads, and the multi_cleanup after the join.
 */
#include "engine/net/curl_worker.h"

#include <algorithm>
#include <utility>

#include "engine/net/curl_library.h"

namespace engine {

// The state of one running transfer. It is allocated on its own because curl keeps pointers to it
// and to errorText, which must stay valid when active_ grows.
struct CurlWorker::Active {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& active = *static_cast<Active*>(self);
        size_t bytes = size * count;
        // Checked before appending, so the body never passes the limit. The flag lets Finish tell
        // this stop from other write errors.
        if (active.body.size() + bytes > kMaxBodyBytes) {
            active.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        active.body.append(data, bytes);
        return bytes;
    }
};

// libcurl is loaded on the worker's thread, so neither the caller nor the start-up waits.
CurlWorker::CurlWorker() : thread_([this] { Run(); }) {}

// stop_ is set before multi_ is looked up: a worker still loading libcurl cannot be woken yet, but
// Run tests stop_ before its first poll. The multi handle is freed after the join, when the worker
// no longer uses it. Transfers still queued or running are dropped without a result.
CurlWorker::~CurlWorker() {
    stop_ = true;
    if (void* multi = Multi()) curl_->multi_wakeup(static_cast<CURLM*>(multi));
    thread_.join();
    if (multi_) curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

void* CurlWorker::Multi() {
    std::lock_guard lock(mutex_);
    return multi_;
}

void CurlWorker::Submit(std::shared_ptr<HttpTransfer> transfer) {
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        // After a failed start Run has returned and nothing reads queued_, so the transfer is
        // refused here.
        if (!failure_.empty()) {
            transfer->error = "could not start the request (" + failure_ + ")";
            finished_.push_back(std::move(transfer));
            return;
        }
        // Before libcurl is ready the worker finds it queued.
        queued_.push_back(std::move(transfer));
        multi = multi_;
    }
    if (multi) curl_->multi_wakeup(static_cast<CURLM*>(multi));
}

std::vector<std::shared_ptr<HttpTransfer>> CurlWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void CurlWorker::Begin(std::shared_ptr<HttpTransfer> transfer) {
    auto active = std::make_unique<Active>();
    active->transfer = std::move(transfer);
    CURL* easy = curl_->easy_init();
    if (!easy) {
        active->transfer->error = "could not start the request";
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(active->transfer));
        return;
    }
    const HttpTransfer& request = *active->transfer;
    active->easy = easy;
    curl_->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // The address must not reach files or other protocols, even through a redirect.
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.redirectsLeft));
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Both limits are at least 1 ms, because curl takes 0 as its default connect limit and as no
    // total limit.
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                       static_cast<long>(std::max<long long>(1, request.timeouts.connect.count())));
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                       static_cast<long>(std::max<long long>(1, request.timeouts.total.count())));
    curl_->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_->easy_setopt(easy, CURLOPT_USERAGENT, "pirouette");
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Active::Write);
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, active->errorText);
    curl_->easy_setopt(easy, CURLOPT_PRIVATE, active.get());
    curl_->multi_add_handle(static_cast<CURLM*>(multi_), easy);
    active_.push_back(std::move(active));
}

void CurlWorker::Finish(void* handle, int code) {
    CURL* easy = static_cast<CURL*>(handle);
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const auto& active) { return active->easy == easy; });
    if (it == active_.end()) return;
    Active& active = **it;
    HttpTransfer& transfer = *active.transfer;
    auto result = static_cast<CURLcode>(code);
    if (result == CURLE_OK) {
        long status = 0;
        curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        transfer.status = static_cast<int>(status);
        transfer.body = std::move(active.body);
    } else if (active.tooLarge) {
        transfer.error = TooLargeError();
    } else {
        // curl's detailed text when it has one ("Failed to connect to ... port ...").
        transfer.error = active.errorText[0] ? active.errorText : curl_->easy_strerror(result);
    }
    // The handle leaves the multi handle before its cleanup, as libcurl requires, and both come
    // before the erase that frees the buffers it points to.
    curl_->multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_->easy_cleanup(easy);
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(active.transfer));
    }
    active_.erase(it);
}

// The result is published and, on failure, the queue emptied under one lock. A Submit at the same
// moment therefore either has its transfer refused here or sees failure_ itself.
bool CurlWorker::Start() {
    std::string error;
    const CurlLibrary* curl = CurlLibrary::Get(error);
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    if (curl && !multi) error = "libcurl failed to initialise";
    std::vector<std::shared_ptr<HttpTransfer>> refused;
    {
        std::lock_guard lock(mutex_);
        curl_ = curl;
        multi_ = multi;
        if (multi) return true;
        failure_ = error.empty() ? "libcurl failed to initialise" : error;
        refused.swap(queued_);
        for (auto& transfer : refused) {
            transfer->error = "could not start the request (" + failure_ + ")";
            finished_.push_back(std::move(transfer));
        }
    }
    return false;
}

void CurlWorker::Run() {
    if (!Start()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    while (!stop_) {
        std::vector<std::shared_ptr<HttpTransfer>> incoming;
        {
            std::lock_guard lock(mutex_);
            incoming.swap(queued_);
        }
        for (auto& transfer : incoming) Begin(std::move(transfer));
        int running = 0;
        curl_->multi_perform(multi, &running);
        int left = 0;
        // The message's fields are read as arguments before Finish removes the handle, which
        // invalidates the message.
        while (CURLMsg* message = curl_->multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        if (stop_) break;
        // Sleeps for up to a second, or until a socket is ready or multi_wakeup is called. A
        // wakeup sent before the call still ends it at once, so a transfer queued after the swap
        // does not wait.
        curl_->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& active : active_) {
        curl_->multi_remove_handle(multi, active->easy);
        curl_->easy_cleanup(active->easy);
    }
    active_.clear();
}

}  // namespace engine

/*
 * Runs HTTP GETs on one background thread through a libcurl multi handle. Submit queues a transfer
 * and wakes the thread; Run passes it to Begin, which hands it to curl, and Finish fills in the
 * outcome and moves it to finished_ for TakeFinished. The mutex guards the two queues, not the
 * fields of a transfer: the worker writes those before pushing the record to finished_ under the
 * lock, so the taker sees them complete.
 */
#include "engine/net/curl_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

void InitCurlOnce() {
    // Several workers may be made, even on different threads, but curl's global setup has to run
    // once and before the first multi handle.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::Make() {
    return std::make_unique<CurlWorker>();
}

// Held by unique_ptr so its address stays put while active_ grows: curl keeps raw pointers to it
// and to errorText until the easy handle is cleaned up.
struct CurlWorker::Active {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& active = *static_cast<Active*>(self);
        size_t bytes = size * count;
        // Curl delivers a reply in pieces, so the limit is checked against the running sum. A body
        // of exactly 16,777,216 bytes still passes; one byte more fails.
        if (active.body.size() + bytes > kMaxBodyBytes) {
            active.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        active.body.append(data, bytes);
        return bytes;
    }
};

CurlWorker::CurlWorker() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    // Started last, once every member that Run uses is ready.
    if (multi_) thread_ = std::thread([this] { Run(); });
}

CurlWorker::~CurlWorker() {
    stop_ = true;
    if (!multi_) return;
    // stop_ is already set, so the woken thread leaves its loop instead of sleeping out the poll.
    // The join must come before the cleanup, because Run uses the multi handle to its end.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWorker::Submit(std::shared_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        // Without a multi handle there is no thread either, so the failure goes straight to
        // finished_ and reaches the caller the usual way.
        if (!multi_) {
            transfer->error = "could not start the request (libcurl failed to initialise)";
            finished_.push_back(std::move(transfer));
            return;
        }
        queued_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::vector<std::shared_ptr<HttpTransfer>> CurlWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void CurlWorker::Begin(std::shared_ptr<HttpTransfer> transfer) {
    auto active = std::make_unique<Active>();
    active->transfer = std::move(transfer);
    CURL* easy = curl_easy_init();
    if (!easy) {
        active->transfer->error = "could not start the request";
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(active->transfer));
        return;
    }
    const HttpTransfer& request = *active->transfer;
    active->easy = easy;
    // Curl copies string options, so the URL's buffer need not outlive this call.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // The address must not reach files or other protocols, even through a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which does not work well in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Curl reads 0 as "use the default" here and as "no limit" for the total below, so both are
    // raised to at least 1 ms.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max<long long>(1, request.timeouts.connect.count())));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max<long long>(1, request.timeouts.total.count())));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "pirouette");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Active::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, active.get());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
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
    // Any HTTP reply lands here, a 404 included, since curl is not told to fail on error statuses.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        transfer.status = static_cast<int>(status);
        transfer.body = std::move(active.body);
    } else if (active.tooLarge) {
        transfer.error = "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else {
        // curl's detailed text when it has one ("Failed to connect to ... port ...").
        transfer.error = active.errorText[0] ? active.errorText : curl_easy_strerror(result);
    }
    // The easy handle has to leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(active.transfer));
    }
    active_.erase(it);
}

void CurlWorker::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    while (!stop_) {
        std::vector<std::shared_ptr<HttpTransfer>> incoming;
        {
            std::lock_guard lock(mutex_);
            // Swapped out so that Begin runs without the lock; it takes the same mutex when it
            // fails.
            incoming.swap(queued_);
        }
        for (auto& transfer : incoming) Begin(std::move(transfer));
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        if (stop_) break;
        // Sleeps until a socket is ready, a curl timer is due, Submit or the destructor wakes it,
        // or a second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& active : active_) {
        curl_multi_remove_handle(multi, active->easy);
        curl_easy_cleanup(active->easy);
    }
    active_.clear();
}

}  // namespace engine

/*
 * Carries out one plain HTTP GET as a state machine over a non-blocking socket. BeginLeg prepares
 * the request for one address and starts its lookup; Step then goes through resolving, connecting,
 * sending and receiving as far as it can without waiting. Between calls, events() and deadline()
 * tell what to wait for and how long. A redirect starts a new leg under the same total time. The
 * exchange is over when outcome_ leaves Running: Finished, with a reply or an error in transfer_,
 * or HandOff for an address or proxy this client does not take.
 */
#include "engine/net/http_exchange.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A proxy as the environment gives it; curl's default port for one is 1080.
std::optional<HttpUrl> ParseProxy(const std::string& proxy) {
    bool hasScheme = proxy.find("://") != std::string::npos;
    auto parsed = ParseHttpUrl(hasScheme ? proxy : "http://" + proxy);
    if (parsed && !parsed->portGiven) parsed->port = 1080;
    return parsed;
}

}  // namespace

HttpExchange::HttpExchange(std::shared_ptr<HttpTransfer> transfer, ProxySettings proxies,
                           std::shared_ptr<WakePipe> wake, Clock::time_point now)
    : transfer_(std::move(transfer)),
      proxies_(std::move(proxies)),
      wake_(std::move(wake)),
      start_(now) {
    BeginLeg(transfer_->url, now);
}

HttpExchange::~HttpExchange() {
    CloseSocket();
}

// Connecting waits for POLLOUT like sending, because a non-blocking connect reports its end by
// making the socket writable.
short HttpExchange::events() const {
    return phase_ == Phase::Receiving ? POLLIN : POLLOUT;
}

HttpExchange::Clock::time_point HttpExchange::deadline() const {
    if (phase_ == Phase::Resolving) return ConnectDeadline();
    if (phase_ == Phase::Connecting) return std::min(ConnectDeadline(), attemptDeadline_);
    return start_ + std::max(std::chrono::milliseconds(1), transfer_->timeouts.total);
}

// The connect time restarts with each leg but the total does not: with limits of 10 s and 20 s, a
// leg begun 15 s in must connect by 20 s, not 25 s.
HttpExchange::Clock::time_point HttpExchange::ConnectDeadline() const {
    auto total = start_ + std::max(std::chrono::milliseconds(1), transfer_->timeouts.total);
    return std::min(
        total, legStart_ + std::max(std::chrono::milliseconds(1), transfer_->timeouts.connect));
}

// With 10 s to connect, 20 s in all and 13 s gone, both limits become 7 s. Once the total is
// spent, the rest reads as 1 ms rather than zero or less.
HttpTimeouts HttpExchange::TimeLeft(Clock::time_point now) const {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        start_ + transfer_->timeouts.total - now);
    left = std::max(left, std::chrono::milliseconds(1));
    return {std::min(transfer_->timeouts.connect, left), left};
}

long long HttpExchange::MillisecondsSince(Clock::time_point then, Clock::time_point now) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - then).count();
}

void HttpExchange::BeginLeg(std::string url, Clock::time_point now) {
    CloseSocket();
    url_ = std::move(url);
    legStart_ = now;
    std::string scheme = UrlScheme(url_);
    auto target = ParseHttpUrl(url_);
    if (!target) {
        // libcurl speaks https and the address forms this client leaves out.
        if (scheme == "https" || scheme == "http")
            outcome_ = Outcome::HandOff;
        else
            Fail("Protocol \"" + scheme + "\" not supported or disabled in libcurl");
        return;
    }
    std::string proxy = proxies_.For(target->host);
    std::optional<HttpUrl> via;
    if (!proxy.empty()) {
        via = ParseProxy(proxy);
        // A proxy of another kind (socks, https, with a login) is libcurl's too.
        if (!via) {
            outcome_ = Outcome::HandOff;
            return;
        }
    }
    viaProxy_ = via.has_value();
    peerHost_ = via ? via->host : target->host;
    peerPort_ = via ? via->port : target->port;
    // A proxy learns the destination from the request line, so it gets the absolute address; Host
    // names the target either way. "Connection: close" fits a client that opens a new socket for
    // each leg.
    request_ = "GET " + (via ? target->Absolute() : target->target) +
               " HTTP/1.1\r\nHost: " + target->Authority() +
               "\r\nUser-Agent: pirouette\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    sent_ = 0;
    reply_.emplace(HttpTransport::kMaxBodyBytes);
    addresses_.clear();
    nextAddress_ = 0;
    phase_ = Phase::Resolving;
    lookup_ = HostLookup::Start(peerHost_, peerPort_, wake_);
}

void HttpExchange::Step(Clock::time_point now) {
    // A phase that completes goes round again at once, so one call may connect, send and even
    // begin a redirect. The time is checked before each phase.
    while (outcome_ == Outcome::Running && !TimedOut(now)) {
        switch (phase_) {
            case Phase::Resolving:
                if (!lookup_->done()) return;
                addresses_ = lookup_->addresses();
                lookup_.reset();
                if (addresses_.empty())
                    return Fail(
                        (viaProxy_ ? "Could not resolve proxy: " : "Could not resolve host: ") +
                        peerHost_);
                ConnectNext(now);
                break;
            case Phase::Connecting:
                if (!Connected()) return;
                break;
            case Phase::Sending:
                Send();
                if (phase_ == Phase::Sending) return;
                break;
            case Phase::Receiving:
                Receive();
                if (reply_->done()) {
                    Replied(now);
                    break;
                }
                if (reply_->failed()) return Fail(reply_->error());
                return;
        }
    }
}

void HttpExchange::ConnectNext(Clock::time_point now) {
    CloseSocket();
    while (nextAddress_ < addresses_.size()) {
        const SocketAddress& address = addresses_[nextAddress_++];
        fd_ = socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) continue;
        // An address that never answers leaves the others their share of the time.
        std::size_t left = addresses_.size() - nextAddress_ + 1;
        // left counts this address too. With two addresses and 10 s, the first gets 5 s; the last
        // has left = 1 and gets all that remains.
        attemptDeadline_ = now + (ConnectDeadline() - now) / static_cast<int>(left);
        if (connect(fd_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) ==
            0) {
            phase_ = Phase::Sending;
            return;
        }
        if (errno == EINPROGRESS) {
            phase_ = Phase::Connecting;
            return;
        }
        CloseSocket();
    }
    Fail("Failed to connect to " + peerHost_ + " port " + std::to_string(peerPort_) + " after " +
         std::to_string(MillisecondsSince(legStart_, now)) + " ms: Couldn't connect to server");
}

// True tells Step to go round again, not that a connection exists: after a failed attempt
// ConnectNext may have left a new one pending.
bool HttpExchange::Connected() {
    pollfd ready{fd_, POLLOUT, 0};
    if (poll(&ready, 1, 0) <= 0) return false;
    int error = 0;
    socklen_t size = sizeof error;
    // A writable socket only shows that the attempt has ended; SO_ERROR tells how.
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    if (error == 0) {
        phase_ = Phase::Sending;
        return true;
    }
    // The next address, if any, within the same connect time.
    ConnectNext(Clock::now());
    return outcome_ == Outcome::Running;
}

void HttpExchange::Send() {
    while (sent_ < request_.size()) {
        // MSG_NOSIGNAL makes a connection closed by the peer an EPIPE error instead of a SIGPIPE,
        // which by default ends the process.
        ssize_t n = send(fd_, request_.data() + sent_, request_.size() - sent_, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            return Fail(std::string("Send failure: ") + std::strerror(errno));
        }
        sent_ += static_cast<std::size_t>(n);
    }
    phase_ = Phase::Receiving;
}

void HttpExchange::Receive() {
    char buffer[16 << 10];
    while (!reply_->done() && !reply_->failed()) {
        ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            reply_->Feed({buffer, static_cast<std::size_t>(n)});
        } else if (n == 0) {
            // A close may be the proper end of a body sent without a length, so the reply judges
            // it. The loop relies on End making the reply done or failed, since recv would go on
            // returning 0.
            reply_->End();
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            return;
        } else {
            return Fail(std::string("Recv failure: ") + std::strerror(errno));
        }
    }
}

void HttpExchange::Replied(Clock::time_point now) {
    std::string_view location = reply_->Header("Location");
    if (IsRedirect(reply_->status()) && !location.empty()) {
        if (redirects_ == kMaxRedirects)
            return Fail("Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed");
        ++redirects_;
        // The new address is a complete string before BeginLeg replaces reply_, where location was
        // read.
        return BeginLeg(ResolveUrl(url_, location), now);
    }
    CloseSocket();
    transfer_->status = reply_->status();
    transfer_->body = reply_->TakeBody();
    outcome_ = Outcome::Finished;
}

bool HttpExchange::TimedOut(Clock::time_point now) {
    if (now < deadline()) return false;
    // Only this address has used up its share, so the next is tried; false lets Step carry on with
    // it.
    if (phase_ == Phase::Connecting && now < ConnectDeadline() &&
        nextAddress_ < addresses_.size()) {
        ConnectNext(now);
        return outcome_ != Outcome::Running;
    }
    std::string since = std::to_string(MillisecondsSince(legStart_, now));
    if (phase_ == Phase::Resolving) {
        Fail("Resolving timed out after " + since + " milliseconds");
    } else if (phase_ == Phase::Connecting) {
        Fail("Connection timed out after " + since + " milliseconds");
    } else {
        std::string received = std::to_string(reply_->body().size());
        // With 512 bytes of a 2048-byte body the text ends "with 512 out of 2048 bytes received";
        // without a known length it gives just the first number.
        if (reply_->contentLength() >= 0)
            received += " out of " + std::to_string(reply_->contentLength());
        Fail("Operation timed out after " + since + " milliseconds with " + received +
             " bytes received");
    }
    return true;
}

// Errors end as Finished too; the text in transfer_->error sets them apart from replies.
void HttpExchange::Fail(std::string error) {
    CloseSocket();
    lookup_.reset();
    transfer_->error = std::move(error);
    outcome_ = Outcome::Finished;
}

void HttpExchange::CloseSocket() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace engine

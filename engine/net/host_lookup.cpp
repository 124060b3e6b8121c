/*
 * Resolves a host name to socket addresses without making the caller wait for the resolver. Start
 * first tries the text as a numeric address in place; when that fails it runs the full lookup on a
 * detached thread, which wakes the caller's pipe at the end. mutex_ guards the result, which both
 * threads share.
 */
#include "engine/net/host_lookup.h"

#include <netdb.h>

#include <cstring>
#include <system_error>
#include <thread>

namespace engine {

std::shared_ptr<HostLookup> HostLookup::Start(const std::string& host, int port,
                                              std::shared_ptr<WakePipe> wake) {
    auto lookup = std::make_shared<HostLookup>();
    lookup->Resolve(host, port, true);
    if (lookup->done()) return lookup;
    try {
        // The captured shared_ptr keeps the object alive until the resolver returns, even if the
        // caller has dropped its own.
        std::thread([lookup, host, port, wake = std::move(wake)] {
            lookup->Resolve(host, port, false);
            wake->Wake();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the name reads as unknown.
        std::lock_guard lock(lookup->mutex_);
        lookup->done_ = true;
    }
    return lookup;
}

void HostLookup::Resolve(const std::string& host, int port, bool numericOnly) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // No IPv6 addresses to try on a machine without IPv6 (nor IPv4 ones without IPv4).
    hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG | (numericOnly ? AI_NUMERICHOST : 0);
    addrinfo* found = nullptr;
    int result = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    // Not a numeric address: done_ stays false, which tells Start to go on to the thread.
    if (numericOnly && result != 0) return;
    std::vector<SocketAddress> addresses;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
        SocketAddress address;
        std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        addresses.push_back(address);
    }
    if (found) freeaddrinfo(found);
    // Locked only after getaddrinfo, so done() does not wait for the resolver.
    std::lock_guard lock(mutex_);
    addresses_ = std::move(addresses);
    done_ = true;
}

bool HostLookup::done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

std::vector<SocketAddress> HostLookup::addresses() const {
    std::lock_guard lock(mutex_);
    return addresses_;
}

}  // namespace engine

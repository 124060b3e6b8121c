#pragma once
// What the tests of real requests share: a port that refuses, and frames run until a
// request is over.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/net/http_request.h"

namespace engine::test {

// A port that is bound but never listens, so connecting is refused at once.
class ClosedPort {
  public:
    ClosedPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { close(fd_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Frames while the request is pending. The workers answer on their own threads, which a
// busy machine may not run for a while, so this waits in time, not in frames; the limit
// only guards against a hang.
inline void FrameWhilePending(World& world, const HttpRequest& request) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (request.pending() && std::chrono::steady_clock::now() < limit) {
        world.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace engine::test

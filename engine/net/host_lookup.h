#pragma once
// A host name looked up on a thread of its own. The system's resolver cannot be
// interrupted, so the thread owns everything it writes and nobody waits for it: a worker
// that stops just drops its handle, and the thread ends when the resolver returns.
#include <sys/socket.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/wake_pipe.h"

namespace engine {

struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

class HostLookup {
  public:
    // Starts the lookup; `wake` is woken when it is done. A numeric address is done at once.
    static std::shared_ptr<HostLookup> Start(const std::string& host, int port,
                                             std::shared_ptr<WakePipe> wake);

    bool done() const;
    // Once done: the addresses in the resolver's order; none when the name is unknown.
    std::vector<SocketAddress> addresses() const;

  private:
    void Resolve(const std::string& host, int port, bool numericOnly);

    mutable std::mutex mutex_;
    bool done_ = false;
    std::vector<SocketAddress> addresses_;
};

}  // namespace engine

/*
 * Keeps a wake-up pending as bytes in a non-blocking pipe, so the read end polls readable until
 * drained.
 */
#include "engine/net/wake_pipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

WakePipe::WakePipe() {
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
        read_ = ends[0];
        write_ = ends[1];
    }
}

WakePipe::~WakePipe() {
    if (read_ >= 0) close(read_);
    if (write_ >= 0) close(write_);
}

void WakePipe::Wake() {
    char byte = 1;
    // A full pipe is already a pending wake-up.
    [[maybe_unused]] auto written = write(write_, &byte, 1);
}

void WakePipe::Drain() {
    char bytes[64];
    // With O_NONBLOCK an empty pipe gives -1 instead of waiting, which ends the loop.
    while (read(read_, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace engine

#pragma once
// Writes every trace record to a file as JSON Lines while alive, each frame's records on
// disk when the frame ends.
#include <fstream>
#include <string>

namespace engine {

class TraceFile {
  public:
    explicit TraceFile(const std::string& path);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    bool ok() const { return static_cast<bool>(out_); }

  private:
    std::ofstream out_;
    int sink_ = -1;
};

}  // namespace engine

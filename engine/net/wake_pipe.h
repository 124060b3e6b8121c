#pragma once
// A pipe a thread polls to be woken: any thread may wake it, even one that outlives the
// poller (it holds the pipe by shared_ptr, so the pipe stays open while anyone can write).
namespace engine {

class WakePipe {
  public:
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    // The end to poll for reading; -1 when the pipe could not be made.
    int fd() const { return read_; }
    void Wake();
    // Empties the pipe after a wake-up.
    void Drain();

  private:
    int read_ = -1;
    int write_ = -1;
};

}  // namespace engine

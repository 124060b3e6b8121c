#pragma once
// Reads one HTTP/1.x reply as its bytes arrive, in pieces of any size: the status line, the
// headers, then a body framed by Content-Length, by chunks, or by the peer closing. The
// bytes come from outside, so every part is bounded and anything malformed fails with a
// reason (in curl's words where curl has them). No sockets: the caller feeds it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpResponseParser {
  public:
    static constexpr std::size_t kMaxHeaderBytes = 64u << 10;  // status line and headers
    static constexpr std::size_t kMaxHeaders = 100;
    static constexpr std::size_t kMaxChunkLineBytes = 1024;

    explicit HttpResponseParser(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

    // Takes the next bytes of the reply; bytes after its end are ignored.
    void Feed(std::string_view bytes);
    // The peer closed: ends a body read to the close, or fails a reply cut short.
    void End();

    bool done() const { return phase_ == Phase::Done; }
    bool failed() const { return phase_ == Phase::Failed; }
    bool tooLarge() const { return tooLarge_; }
    const std::string& error() const { return error_; }

    int status() const { return status_; }
    // The value of the last header of that name (any case), or empty.
    std::string_view Header(std::string_view name) const;
    const std::string& body() const { return body_; }
    // The body moved out, for a reply that is done; body() is empty afterwards.
    std::string TakeBody() { return std::exchange(body_, {}); }
    // The body's length when the reply gave one, else -1.
    long long contentLength() const { return contentLength_; }

  private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailers, Done, Failed };

    // Takes one line of the current phase (without its line end).
    void HeadLine(std::string_view line);
    bool StatusLine(std::string_view line);
    bool HeaderLine(std::string_view line);
    void BeginBody();
    void ChunkSizeLine(std::string_view line);
    void TrailerLine(std::string_view line);
    // Takes body bytes; the number used.
    std::size_t BodyBytes(std::string_view bytes, std::uint64_t wanted);
    void Fail(std::string error);
    void Finish() { phase_ = Phase::Done; }
    bool InLinePhase() const;

    const std::size_t maxBodyBytes_;
    Phase phase_ = Phase::Head;
    std::string line_;  // a line not yet ended
    std::size_t headerBytes_ = 0;
    bool sawStatus_ = false;
    bool sawAnything_ = false;
    int status_ = 0;
    std::vector<std::pair<std::string, std::string>> headers_;
    long long contentLength_ = -1;
    std::uint64_t left_ = 0;  // of the Content-Length or the current chunk
    std::string body_;
    bool tooLarge_ = false;
    std::string error_;
};

}  // namespace engine

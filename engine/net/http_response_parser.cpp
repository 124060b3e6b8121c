/*
 * Turns the bytes of one HTTP/1.x reply into a status, headers and a body by stepping a phase
 * variable. Feed collects whole lines in the line phases and passes each to the handler of its
 * phase, while body and chunk data go straight to BodyBytes. The blank line after the headers
 * leads to BeginBody, which picks the framing. Fail and Finish only set the phase, and that is
 * what stops the loop in Feed. The caller must call End when the peer closes, since some bodies
 * end only there.
 */
#include "engine/net/http_response_parser.h"

#include <algorithm>

#include "engine/core/text_trim.h"
#include "engine/net/ascii.h"
#include "engine/net/http_transport.h"

namespace engine {
namespace {

constexpr std::string_view kWhitespace = " \t";
constexpr std::string_view kBadChunk =
    "Illegal or missing hexadecimal sequence in chunked-encoding";

// Returns -1 for anything but a hex digit, which is how ChunkSizeLine finds the end of the number.
int HexValue(char c) {
    if (IsAsciiDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A header name's characters (RFC 9110's token).
bool IsTokenChar(char c) {
    return IsAsciiAlpha(c) || IsAsciiDigit(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

bool HttpResponseParser::InLinePhase() const {
    return phase_ == Phase::Head || phase_ == Phase::ChunkSize || phase_ == Phase::ChunkDataEnd ||
           phase_ == Phase::Trailers;
}

// A line may be split at any byte, so an unfinished one waits in line_ between calls. Feed can
// leave the parser done or failed with input still unread, and later calls then change neither
// phase nor body.
void HttpResponseParser::Feed(std::string_view bytes) {
    if (!bytes.empty()) sawAnything_ = true;
    while (!bytes.empty() && phase_ != Phase::Done && phase_ != Phase::Failed) {
        if (InLinePhase()) {
            auto end = bytes.find('\n');
            std::string_view piece = bytes.substr(0, end);
            bool head = phase_ == Phase::Head || phase_ == Phase::Trailers;
            std::size_t length = line_.size() + piece.size();
            // Tested before the append, so line_ can't outgrow the limit even if the peer never
            // sends a line end. Trailers draw on the same allowance as the headers.
            if (head && headerBytes_ + length > kMaxHeaderBytes) {
                return Fail("Too large response headers: more than " +
                            std::to_string(kMaxHeaderBytes) + " bytes");
            }
            if (!head && length > kMaxChunkLineBytes) return Fail(std::string(kBadChunk));
            line_.append(piece);
            // A reply that does not open as HTTP fails at once, not at the header limit.
            if (phase_ == Phase::Head && !sawStatus_) {
                // Compares only as many characters as have arrived: after "HT" it checks two, so a
                // short first piece is not refused too early.
                std::size_t n = std::min<std::size_t>(line_.size(), 5);
                if (line_.compare(0, n, std::string_view("HTTP/").substr(0, n)) != 0)
                    return Fail("Received HTTP/0.9 when not allowed");
            }
            if (end == std::string_view::npos) return;
            bytes.remove_prefix(end + 1);
            std::string line = std::exchange(line_, {});
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Counts two bytes for the line end even if the peer sent a bare newline.
            if (head) headerBytes_ += line.size() + 2;
            switch (phase_) {
                case Phase::Head:
                    HeadLine(line);
                    break;
                case Phase::ChunkSize:
                    ChunkSizeLine(line);
                    break;
                // The data of a chunk is followed by a line end of its own, so the line read here
                // must be empty.
                case Phase::ChunkDataEnd:
                    if (line.empty())
                        phase_ = Phase::ChunkSize;
                    else
                        Fail(std::string(kBadChunk));
                    break;
                default:
                    TrailerLine(line);
                    break;
            }
        } else if (phase_ == Phase::Body && contentLength_ < 0) {
            // Without a length the body runs until the peer closes, so everything in hand belongs
            // to it and only End can finish it.
            BodyBytes(bytes, bytes.size());
            return;
        } else {
            // left_ is above zero here: a zero length finishes in BeginBody and a zero chunk moves
            // on to the trailers. With 10 bytes left and 4 arriving, 6 remain for the next call.
            std::size_t used = BodyBytes(bytes, left_);
            bytes.remove_prefix(used);
            left_ -= used;
            if (left_ == 0 && phase_ != Phase::Failed) {
                if (phase_ == Phase::Body)
                    Finish();
                else
                    phase_ = Phase::ChunkDataEnd;
            }
        }
    }
}

// A close is a proper ending only for a body without a known length. In the other unfinished
// phases it means data was lost, and after Done or Failed it changes nothing.
void HttpResponseParser::End() {
    switch (phase_) {
        case Phase::Head:
            Fail(sawAnything_ ? "the reply ended inside its header" : "Empty reply from server");
            break;
        case Phase::Body:
            if (contentLength_ < 0)
                Finish();
            else
                Fail("transfer closed with " + std::to_string(left_) + " bytes remaining to read");
            break;
        case Phase::Done:
        case Phase::Failed:
            break;
        // These are the chunked phases: even with all data received, the reply is cut short until
        // the zero chunk and the blank line after the trailers have come.
        default:
            Fail("transfer closed with outstanding read data remaining");
            break;
    }
}

// Searches from the back so that the last of several equal names wins. The view points into
// headers_, so it is good only while the parser lives and its headers stay unchanged.
std::string_view HttpResponseParser::Header(std::string_view name) const {
    for (auto it = headers_.rbegin(); it != headers_.rend(); ++it)
        if (SameAsciiText(it->first, name)) return it->second;
    return {};
}

void HttpResponseParser::HeadLine(std::string_view line) {
    if (!sawStatus_) {
        if (!StatusLine(line)) Fail("Weird server reply");
        return;
    }
    if (!line.empty()) {
        if (headers_.size() >= kMaxHeaders)
            Fail("more than " + std::to_string(kMaxHeaders) + " headers in the reply");
        else if (!HeaderLine(line))
            Fail("malformed header in the reply");
        return;
    }
    if (status_ < 200) {
        // An interim reply (100 Continue and the like); the real one follows.
        sawStatus_ = false;
        // What the interim reply declared must not leak into the real one, above all its length.
        // headerBytes_ is kept on purpose of the bound: a run of interim replies shares one header
        // limit and can't go on forever.
        headers_.clear();
        contentLength_ = -1;
        return;
    }
    BeginBody();
}

// The shortest line accepted is "HTTP/1.1 200": nine characters of version and space, then the
// three digits at 9 to 11. A longer line needs a space at 12, so "HTTP/1.1 2000" is refused.
bool HttpResponseParser::StatusLine(std::string_view line) {
    // "HTTP/1.1 200 OK"; the reason may be empty or missing.
    if (line.size() < 12 || (line.substr(0, 9) != "HTTP/1.1 " && line.substr(0, 9) != "HTTP/1.0 "))
        return false;
    if (!IsAsciiDigit(line[9]) || !IsAsciiDigit(line[10]) || !IsAsciiDigit(line[11])) return false;
    if (line.size() > 12 && line[12] != ' ') return false;
    status_ = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    if (status_ < 100) return false;
    sawStatus_ = true;
    return true;
}

bool HttpResponseParser::HeaderLine(std::string_view line) {
    auto colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false;
    std::string_view name = line.substr(0, colon);
    // A space is not a token character, so "Name : x" and continuation lines that begin with a
    // blank are refused.
    if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return false;
    std::string_view value = Trim(line.substr(colon + 1));
    if (SameAsciiText(name, "Content-Length")) {
        // Eighteen digits always fit a long long, so stoll can't throw. Signs and lists such as
        // "5, 5" fail the digit test.
        if (value.empty() || value.size() > 18 ||
            !std::all_of(value.begin(), value.end(), IsAsciiDigit))
            return false;
        long long length = std::stoll(std::string(value));
        // Repeated lengths are accepted if they agree; two different ones would leave the end of
        // the body in doubt.
        if (contentLength_ >= 0 && length != contentLength_) return false;
        contentLength_ = length;
    }
    headers_.emplace_back(name, value);
    return true;
}

void HttpResponseParser::BeginBody() {
    // A framing by chunks or to the close outranks any Content-Length. Only the last coding
    // frames the body; a later header's codings follow an earlier one's.
    std::string_view codings = Header("Transfer-Encoding");
    if (!codings.empty()) contentLength_ = -1;
    // These statuses carry no body, whatever the headers say, so this has to come before the
    // framing is chosen.
    if (status_ == 204 || status_ == 304) return Finish();
    auto comma = codings.rfind(',');
    // For "gzip, chunked" the text after the last comma is trimmed to "chunked". The chunk framing
    // is removed, but the gzip data is stored as it came. If another coding is last, the body runs
    // to the close.
    if (SameAsciiText(Trim(comma == std::string_view::npos ? codings : codings.substr(comma + 1)),
                      "chunked")) {
        phase_ = Phase::ChunkSize;
        return;
    }
    if (contentLength_ > static_cast<long long>(maxBodyBytes_)) {
        tooLarge_ = true;
        return Fail(HttpTransport::TooLargeError(maxBodyBytes_));
    }
    if (contentLength_ == 0) return Finish();
    left_ = contentLength_ > 0 ? static_cast<std::uint64_t>(contentLength_) : 0;
    phase_ = Phase::Body;
}

void HttpResponseParser::ChunkSizeLine(std::string_view line) {
    std::uint64_t size = 0;
    std::size_t digits = 0;
    for (; digits < line.size() && HexValue(line[digits]) >= 0; ++digits) {
        // "1A" gives 1, then 1 * 16 + 10 = 26. The subtraction below can't wrap, because BodyBytes
        // never lets the body pass the maximum.
        size = size * 16 + static_cast<std::uint64_t>(HexValue(line[digits]));
        // Checked at each digit, so the size can never overflow.
        if (size > maxBodyBytes_ - body_.size()) {
            tooLarge_ = true;
            return Fail(HttpTransport::TooLargeError(maxBodyBytes_));
        }
    }
    // An extension after a semicolon or blank is skipped, so "1A;x=y" is still 26. A line with no
    // digits is an error, not a size of zero.
    std::string_view rest = line.substr(digits);
    if (digits == 0 || (!rest.empty() && rest.front() != ';' &&
                        kWhitespace.find(rest.front()) == std::string_view::npos))
        return Fail(std::string(kBadChunk));
    if (size == 0) {
        phase_ = Phase::Trailers;
        return;
    }
    left_ = size;
    phase_ = Phase::ChunkData;
}

void HttpResponseParser::TrailerLine(std::string_view line) {
    // Trailers are bounded with the headers and otherwise not kept.
    if (line.empty()) Finish();
}

// Limits every kind of body, and is the only size check for one that runs to the close. On
// overflow nothing is appended, but the count is still returned so that Feed's arithmetic holds.
std::size_t HttpResponseParser::BodyBytes(std::string_view bytes, std::uint64_t wanted) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), wanted));
    if (n > maxBodyBytes_ - body_.size()) {
        tooLarge_ = true;
        Fail(HttpTransport::TooLargeError(maxBodyBytes_));
        return n;
    }
    body_.append(bytes.data(), n);
    return n;
}

void HttpResponseParser::Fail(std::string error) {
    phase_ = Phase::Failed;
    error_ = std::move(error);
}

}  // namespace engine

// Replies read whole, split in two at every byte, and a byte at a time: the same outcome.
#include "engine/net/http_response_parser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Case {
    const char* name;
    std::string reply;
    bool closes;  // the peer closes after the reply's bytes
    int status;   // 0: the reply fails
    std::string bodyOrError;
};

std::string Repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

constexpr std::size_t kSmallLimit = 16;

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, 200, "hello"},
        {"bytes after the body are ignored", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhiHTTP",
         false, 200, "hi"},
        {"status without reason", "HTTP/1.1 404\r\nContent-Length: 1\r\n\r\nx", false, 404, "x"},
        {"bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 2\n\nhi", false, 200, "hi"},
        {"header case and spaces", "HTTP/1.1 200 OK\r\ncontent-LENGTH:   3  \r\n\r\nabc", false,
         200, "abc"},
        {"chunks with extensions and trailers",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n6\r\n "
         "world\r\n0\r\nX-Sum: 1\r\n\r\n",
         false, 200, "hello world"},
        {"chunk sizes in either case, leading zeros",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n000A\r\n0123456789\r\n"
         "0\r\n\r\n",
         false, 200, "0123456789"},
        {"chunks outrank a length",
         "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nz\r\n"
         "0\r\n\r\n",
         false, 200, "z"},
        {"body to the close", "HTTP/1.0 200 OK\r\n\r\nuntil the end", true, 200, "until the end"},
        {"empty body to the close", "HTTP/1.1 500 Oops\r\n\r\n", true, 500, ""},
        {"interim reply first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Made\r\nContent-Length: 2\r\n\r\nok", false,
         201, "ok"},
        {"an interim reply's length is its own",
         "HTTP/1.1 100 Continue\r\nContent-Length: 2\r\n\r\nHTTP/1.1 200 OK\r\n\r\nhello world",
         true, 200, "hello world"},
        {"an interim reply's chunking is its own",
         "HTTP/1.1 103 Early Hints\r\nTransfer-Encoding: chunked\r\n\r\nHTTP/1.1 200 OK\r\n"
         "Content-Length: 5\r\n\r\nhello",
         false, 200, "hello"},
        {"no content", "HTTP/1.1 204 No Content\r\nContent-Length: 4\r\n\r\n", false, 204, ""},
        {"not modified", "HTTP/1.1 304 Not Modified\r\n\r\n", false, 304, ""},
        {"empty reply", "", true, 0, "Empty reply from server"},
        {"not HTTP", "<html>hello</html>\r\n\r\n", false, 0, "Received HTTP/0.9 when not allowed"},
        {"unknown version", "HTTP/3.0 200 OK\r\n\r\n", false, 0, "Weird server reply"},
        {"status not a number", "HTTP/1.1 2x0 OK\r\n\r\n", false, 0, "Weird server reply"},
        {"status too short", "HTTP/1.1 20 OK\r\n\r\n", false, 0, "Weird server reply"},
        {"status below 100", "HTTP/1.1 099 Odd\r\n\r\n", false, 0, "Weird server reply"},
        {"cut inside the head", "HTTP/1.1 200 OK\r\nContent-", true, 0,
         "the reply ended inside its header"},
        {"cut inside a length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, 0,
         "transfer closed with 7 bytes remaining to read"},
        {"cut inside chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", true,
         0, "transfer closed with outstanding read data remaining"},
        {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
         0, "Illegal or missing hexadecimal sequence in chunked-encoding"},
        {"chunk size missing", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n;x\r\n", false,
         0, "Illegal or missing hexadecimal sequence in chunked-encoding"},
        {"chunk without its line end",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabX\r\n", false, 0,
         "Illegal or missing hexadecimal sequence in chunked-encoding"},
        {"endless chunk size line",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;" + std::string(2000, 'x'), false,
         0, "Illegal or missing hexadecimal sequence in chunked-encoding"},
        {"chunk size that would overflow",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffffffffff\r\n", false,
         0, "the reply is larger than 16 bytes"},
        {"chunks adding up past the limit",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n8\r\n", false, 0,
         "the reply is larger than 16 bytes"},
        {"length past the limit", "HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n", false, 0,
         "the reply is larger than 16 bytes"},
        {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 999999999999999999\r\n\r\n", false, 0,
         "the reply is larger than 16 bytes"},
        {"body to the close past the limit", "HTTP/1.0 200 OK\r\n\r\n" + std::string(17, 'b'), true,
         0, "the reply is larger than 16 bytes"},
        {"body at the limit", "HTTP/1.0 200 OK\r\n\r\n" + std::string(16, 'b'), true, 200,
         std::string(16, 'b')},
        {"length too long to be a number",
         "HTTP/1.1 200 OK\r\nContent-Length: 9999999999999999999999\r\n\r\n", false, 0,
         "malformed header in the reply"},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, 0,
         "malformed header in the reply"},
        {"lengths that disagree",
         "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", false, 0,
         "malformed header in the reply"},
        {"header without a colon", "HTTP/1.1 200 OK\r\nBroken\r\n\r\n", false, 0,
         "malformed header in the reply"},
        {"header name with a space", "HTTP/1.1 200 OK\r\nBad Name: x\r\n\r\n", false, 0,
         "malformed header in the reply"},
        {"folded header", "HTTP/1.1 200 OK\r\nA: b\r\n  c\r\n\r\n", false, 0,
         "malformed header in the reply"},
        {"too many headers", "HTTP/1.1 200 OK\r\n" + Repeated("A: b\r\n", 101) + "\r\n", false, 0,
         "more than 100 headers in the reply"},
        {"headers too large", "HTTP/1.1 200 OK\r\nA: " + std::string(70'000, 'x'), false, 0,
         "Too large response headers: more than 65536 bytes"},
    };
    return cases;
}

struct Outcome {
    bool done = false;
    int status = 0;
    std::string bodyOrError;
    bool operator==(const Outcome&) const = default;
    friend void PrintTo(const Outcome& outcome, std::ostream* out) {
        *out << (outcome.done ? "done " : "running ") << outcome.status << " \""
             << outcome.bodyOrError.substr(0, 80) << "\"";
    }
};

Outcome Read(const Case& c, const std::vector<std::string>& pieces) {
    HttpResponseParser parser(kSmallLimit);
    for (const auto& piece : pieces) parser.Feed(piece);
    if (c.closes) parser.End();
    if (parser.failed()) return {true, 0, parser.error()};
    return {parser.done(), parser.status(), parser.body()};
}

TEST(HttpResponseParserTest, EveryReplyReadsTheSameHoweverItIsSplit) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Outcome expected{true, c.status, c.bodyOrError};
        EXPECT_EQ(Read(c, {c.reply}), expected);
        // Long replies only at a few splits, to keep the test quick.
        std::size_t step = c.reply.size() > 4096 ? 997 : 1;
        for (std::size_t at = 0; at <= c.reply.size(); at += step)
            ASSERT_EQ(Read(c, {c.reply.substr(0, at), c.reply.substr(at)}), expected) << at;
        if (c.reply.size() <= 4096) {
            std::vector<std::string> bytes;
            for (char byte : c.reply) bytes.emplace_back(1, byte);
            EXPECT_EQ(Read(c, bytes), expected);
        }
    }
}

TEST(HttpResponseParserTest, TooLargeIsToldApart) {
    HttpResponseParser parser(kSmallLimit);
    parser.Feed("HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n");
    EXPECT_TRUE(parser.failed());
    EXPECT_TRUE(parser.tooLarge());
    HttpResponseParser other(kSmallLimit);
    other.Feed("junk\r\n");
    EXPECT_TRUE(other.failed());
    EXPECT_FALSE(other.tooLarge());
}

TEST(HttpResponseParserTest, HeadersReadByNameInAnyCaseTheLastWins) {
    HttpResponseParser parser(kSmallLimit);
    parser.Feed(
        "HTTP/1.1 302 Found\r\nLocation: /first\r\nlocation:  /second \r\nContent-Length: "
        "0\r\n\r\n");
    ASSERT_TRUE(parser.done());
    EXPECT_EQ(parser.Header("LOCATION"), "/second");
    EXPECT_EQ(parser.Header("Missing"), "");
}

TEST(HttpResponseParserTest, AReplyStillComingIsNeitherDoneNorFailed) {
    HttpResponseParser parser(kSmallLimit);
    parser.Feed("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nab");
    EXPECT_FALSE(parser.done());
    EXPECT_FALSE(parser.failed());
    EXPECT_EQ(parser.contentLength(), 4);
    EXPECT_EQ(parser.body(), "ab");
}

}  // namespace
}  // namespace engine

// A server's reply, as our own HTTP client reads it: the input is cut into pieces at the
// points its first bytes choose, so the parser meets every way a reply can be split.
#include <algorithm>
#include <string_view>

#include "engine/net/http_response_parser.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz::Text(data, size);
    // A small limit reaches the too-large paths with small inputs.
    engine::HttpResponseParser parser(1024);
    std::size_t cuts = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    if (!input.empty()) input.remove_prefix(1);
    while (!input.empty()) {
        std::size_t piece = cuts % 7 == 0 ? input.size() : 1 + cuts % 13;
        cuts = cuts * 31 + 7;
        parser.Feed(input.substr(0, piece));
        input.remove_prefix(std::min(piece, input.size()));
    }
    parser.End();
    if (parser.done() && parser.body().size() > 1024) __builtin_trap();
    (void)parser.Header("Location");
    return 0;
}

/*
 * Runs the library's event-driven parser with a handler that builds the document and records a
 * fault instead of throwing. ParseJson hands back either the whole document or nothing, with the
 * fault filled in; the other functions turn that fault into readable text.
 */
#include "engine/resources/json_text.h"

namespace engine {
namespace {

// The library's document builder, keeping the place and message of the first fault instead
// of throwing it.
class FaultKeepingParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  public:
    FaultKeepingParser(nlohmann::json& root, JsonFault& fault)
        : json_sax_dom_parser(root, false), fault_(fault) {}

    // Hides the base's function rather than overriding it; sax_parse is a template on the handler
    // type, so it calls this one.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& error) {
        fault_.byte = position;
        fault_.what = error.what();
        // False stops the parse, so no later fault replaces this one.
        return false;
    }

  private:
    JsonFault& fault_;
};

}  // namespace

std::string JsonFault::Reason() const {
    // "[json.exception.out_of_range.406] number overflow" becomes "number overflow"; a message
    // without the prefix is returned whole.
    if (what.rfind("[json.exception.", 0) == 0)
        if (auto end = what.find("] "); end != std::string::npos) return what.substr(end + 2);
    return what;
}

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<nlohmann::json> ParseJson(std::string_view text, JsonFault& fault) {
    nlohmann::json root;
    // Cleared first, because a message left from an earlier parse would make this one count as
    // failed.
    fault = {};
    FaultKeepingParser parser(root, fault);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &parser) || !fault.what.empty()) {
        if (fault.what.empty()) fault.what = "not valid JSON";
        return std::nullopt;
    }
    return root;
}

}  // namespace engine

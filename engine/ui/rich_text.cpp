/*
 * Splits marked-up text into runs that each have one style. Parser scans from left to right and
 * gathers plain characters; a tag it accepts closes the gathered run and then changes the style or
 * adds a sprite run, while a tag it refuses stays in the text as written. Style lives in a colour
 * stack and two depth counters, so tags may nest or overlap. Strip uses the same parse, so it
 * drops the same tags that Parse applies.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/text_trim.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Unquote(std::string_view value) {
    value = Trim(value);
    // Only a matching pair is removed; a lone or mixed quote stays part of the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::optional<int> Index(std::string_view value) {
    value = Unquote(value);
    int index = -1;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    // The whole value must be a number of 0 or more: "3" gives 3, while "3x", "-1" and an empty
    // value give nothing.
    if (error != std::errc() || end != value.data() + value.size() || index < 0)
        return std::nullopt;
    return index;
}

std::optional<Color> NamedColor(std::string_view name) {
    static const std::pair<std::string_view, Color> kNames[] = {
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"brown", {0.65f, 0.16f, 0.16f, 1}},
        {"clear", {0, 0, 0, 0}},
    };
    std::string lower = Lower(name);
    for (const auto& [known, color] : kNames)
        if (lower == known) return color;
    return std::nullopt;
}

struct Sprite {
    int index = -1;
    std::string name;
};

// "sprite=3", "sprite index=3", "sprite name=\"coin\"" (other attributes ignored).
std::optional<Sprite> ParseSprite(std::string_view tag) {
    // Skips the six letters of "sprite"; Tag has already checked that the tag starts with them.
    std::string_view rest = tag.substr(6);
    Sprite sprite;
    if (!rest.empty() && rest.front() == '=') {
        rest.remove_prefix(1);
        std::size_t end = rest.find(' ');
        std::string_view value = rest.substr(0, end);
        // A value that is not an index is taken as a name, so "sprite=coin" works; an empty one
        // refuses the tag.
        if (auto index = Index(value))
            sprite.index = *index;
        else if (!Unquote(value).empty())
            sprite.name = std::string(Unquote(value));
        else
            return std::nullopt;
        return sprite;
    }
    // Without a space after "sprite" this is some other word, such as "sprites", and is left as
    // text.
    if (rest.empty() || !std::isspace(static_cast<unsigned char>(rest.front())))
        return std::nullopt;
    // Each pass consumes one key=value pair; a leftover without '=' refuses the whole tag.
    while (!(rest = Trim(rest)).empty()) {
        std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        std::string key = Lower(Trim(rest.substr(0, equals)));
        rest.remove_prefix(equals + 1);
        rest = Trim(rest);
        std::size_t end;
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            // A quoted value runs to its matching quote and may hold spaces. The closing quote is
            // kept in the value so that Unquote sees the pair.
            end = rest.find(rest.front(), 1);
            if (end == std::string_view::npos) return std::nullopt;
            ++end;
        } else {
            // Turns npos into the remaining length, since remove_prefix must not go past the end.
            end = std::min(rest.find(' '), rest.size());
        }
        std::string_view value = rest.substr(0, end);
        rest.remove_prefix(end);
        if (key == "index") {
            auto index = Index(value);
            if (!index) return std::nullopt;
            sprite.index = *index;
        } else if (key == "name") {
            sprite.name = std::string(Unquote(value));
        }
    }
    if (sprite.index < 0 && sprite.name.empty()) return std::nullopt;
    return sprite;
}

// Serves one Run, which moves the result out. The base colour stays at the bottom of colors_, so
// back() is valid throughout.
class Parser {
  public:
    explicit Parser(const Color& base) { colors_.push_back(base); }

    std::vector<TextRun> Run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            if (markup[i] == '<') {
                std::size_t close = markup.find('>', i + 1);
                // On refusal only the '<' is taken as text and scanning resumes right after it:
                // "<<b>" shows one '<' and then applies the bold tag.
                if (close != std::string_view::npos && Tag(markup.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            current_.push_back(markup[i]);
            ++i;
        }
        Flush();
        return std::move(runs_);
    }

  private:
    // Applies a known tag; false leaves it to be shown as text.
    bool Tag(std::string_view tag) {
        // Used for matching only; values are cut from the original tag, so sprite names keep their
        // case.
        std::string lower = Lower(tag);
        if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i") {
            // The gathered text belongs to the old style, so it must be flushed before the style
            // changes.
            Flush();
            int& depth = lower.back() == 'b' ? bold_ : italic_;
            // Counting depth keeps text bold after "<b><b></b>"; a stray closing tag stops at 0
            // and cannot cancel a later opening one.
            depth = lower.front() == '/' ? std::max(0, depth - 1) : depth + 1;
            return true;
        }
        if (lower == "/color") {
            Flush();
            if (colors_.size() > 1) colors_.pop_back();
            return true;
        }
        if (lower.starts_with("color=")) {
            std::string_view value = Unquote(tag.substr(6));
            std::optional<Color> color =
                value.starts_with("#") ? Color::FromHex(value) : NamedColor(value);
            // Refused before Flush, so the tag's characters join the text around them in one run.
            if (!color) return false;
            Flush();
            colors_.push_back(*color);
            return true;
        }
        if (lower.starts_with("sprite")) {
            auto sprite = ParseSprite(tag);
            if (!sprite) return false;
            Flush();
            TextRun run = Style();
            run.sprite = sprite->index;
            run.spriteName = sprite->name;
            runs_.push_back(std::move(run));
            return true;
        }
        return false;
    }

    TextRun Style() const {
        TextRun run;
        run.color = colors_.back();
        run.bold = bold_ > 0;
        run.italic = italic_ > 0;
        return run;
    }

    void Flush() {
        // Adjacent tags therefore leave no empty runs.
        if (current_.empty()) return;
        TextRun run = Style();
        run.text = std::move(current_);
        // A moved-from string has an unspecified value, so it is cleared before reuse.
        current_.clear();
        runs_.push_back(std::move(run));
    }

    std::vector<Color> colors_;
    int bold_ = 0, italic_ = 0;
    std::string current_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, const Color& baseColor) {
    return Parser(baseColor).Run(markup);
}

std::string RichText::Strip(std::string_view markup) {
    std::string plain;
    // Sprite runs have empty text and add nothing; the colour passed does not affect the result.
    for (const TextRun& run : Parse(markup, Color::white())) plain += run.text;
    return plain;
}

}  // namespace engine

/*
 * Turns a colour name or a written-out hex string into a Color. A leading '#' decides that the
 * text is parsed as hex; anything else is looked up among the entries in order. Either kind of
 * failure goes through ReportOnce and yields kMissing.
 */
#include "engine/ui/ui_palette.h"

#include <set>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

void ReportOnce(const std::string& what) {
    // Keyed by the whole message and kept until the program ends, so a bad name asked for every
    // frame logs a single line.
    static std::set<std::string> reported;
    if (reported.insert(what).second)
        Log::Error(std::string("UI palette \"") + UiPalette::kResourcePath + "\": " + what +
                   "; drawn in magenta");
}

}  // namespace

const UiPalette& UiPalette::Current() {
    return Resources::Load<UiPalette>(kResourcePath);
}

bool UiPalette::Has(std::string_view name) const {
    for (const PaletteColor& entry : colors)
        if (entry.name == name) return true;
    return false;
}

Color UiPalette::Get(std::string_view nameOrHex) const {
    if (!nameOrHex.empty() && nameOrHex.front() == '#') {
        if (auto color = Color::FromHex(nameOrHex)) return *color;
        ReportOnce("\"" + std::string(nameOrHex) + "\" is no colour");
        return kMissing;
    }
    for (const PaletteColor& entry : colors) {
        // The first entry with the name decides: if its hex is bad, a later duplicate is not
        // tried.
        if (entry.name != nameOrHex) continue;
        if (auto color = Color::FromHex(entry.hex)) return *color;
        ReportOnce("colour \"" + entry.name + "\" is \"" + entry.hex + "\", not #RRGGBB[AA]");
        return kMissing;
    }
    ReportOnce("no colour \"" + std::string(nameOrHex) + "\"");
    return kMissing;
}

}  // namespace engine

/*
 * Builds the whole report page as one string in memory, then writes it out in one go. Summarize
 * turns the records into counts, which become static tables, while the records themselves are
 * embedded as JSON for the page's script next to timeline and event elements that are left empty
 * here. Text from the trace is escaped when a cell is made, so the row and table helpers join
 * finished markup and must not escape it again.
 */
#include "report/html_report.h"

#include <cstdio>
#include <fstream>

#include "report/page_assets.h"
#include "report/trace_lanes.h"
#include "report/trace_summary.h"

namespace report {
namespace {

// Replaces one character at a time, so the ampersand of an entity just written is not escaped a
// second time: A<B becomes A&lt;B. The double quote is covered because results also land in quoted
// attributes; a single quote passes through, so such attributes must use double quotes.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Rounds to two decimals, so 3.14159 gives "3.14". snprintf cuts a huge value short at the
// buffer's end instead of writing past it.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// A count cell; `key` lets tools find it ("sdk/Facebook", "ad/rewarded/reward", ...).
std::string CountCell(const std::string& key, const std::string& value) {
    // The key is escaped like the value because it can contain SDK, event and scene names read
    // from the trace.
    return "<td class=\"n\" data-key=\"" + Escape(key) + "\">" + Escape(value) + "</td>";
}

// Expects finished cells from Cell or CountCell and inserts them as they are.
std::string Row(std::initializer_list<std::string> cells) {
    std::string out = "<tr>";
    for (const auto& cell : cells) out += cell;
    return out + "</tr>\n";
}

std::string Cell(std::string_view text) {
    return "<td>" + Escape(text) + "</td>";
}

// The id, caption and heads go in unescaped, so pass fixed text only; `rows` must be the joined
// output of Row.
std::string Table(const char* id, const char* caption, std::initializer_list<const char*> heads,
                  const std::string& rows) {
    std::string out =
        "<table id=\"" + std::string(id) + "\"><caption>" + caption + "</caption>\n<tr>";
    for (const char* head : heads) out += std::string("<th>") + head + "</th>";
    return out + "</tr>\n" + rows + "</table>\n";
}

// The data keys are built from the same fields that tell the summary's entries apart, so each
// count in these tables has a key of its own.
std::string SummaryTables(const TraceSummary& summary) {
    std::string sdks;
    for (const auto& sdk : summary.perSdk)
        sdks += Row({Cell(sdk.sdk), CountCell("sdk/" + sdk.sdk, std::to_string(sdk.count))});
    std::string ads;
    for (const auto& ad : summary.adRequests)
        ads += Row({Cell(ad.format), Cell(ad.outcome),
                    CountCell("ad/" + ad.format + "/" + ad.outcome, std::to_string(ad.count))});
    // The placeholder's span of 3 matches the three heads of the ads table below; change them
    // together. The SDK table needs no such row, as Summarize lists every SDK even at zero.
    if (ads.empty()) ads = "<tr><td colspan=\"3\" class=\"none\">no ad request</td></tr>\n";
    std::string paid =
        Row({Cell("rewards paid"), CountCell("rewards", std::to_string(summary.rewardsPaid))}) +
        Row({Cell("interstitials shown"),
             CountCell("interstitials", std::to_string(summary.interstitialsShown))});
    std::string scenes;
    for (const auto& scene : summary.scenes) {
        // Index and name together identify a scene, as they do in the summary. Scene 2 named
        // "Game" puts its seconds under "scene/2/Game" and its visits under "scene/2/Game/visits".
        std::string key = "scene/" + std::to_string(scene.index) + "/" + scene.name;
        scenes += Row({Cell(std::to_string(scene.index)), Cell(scene.name),
                       CountCell(key + "/visits", std::to_string(scene.visits)),
                       CountCell(key, Seconds(scene.seconds))});
    }
    return "<div class=\"tables\">\n" +
           Table("per-sdk", "Events per SDK", {"SDK", "events"}, sdks) +
           Table("ads", "Ad requests by outcome", {"format", "outcome", "requests"}, ads) +
           Table("paid", "Rewards and interstitials", {"what", "count"}, paid) +
           Table("scenes", "Time in each scene", {"index", "scene", "visits", "seconds"}, scenes) +
           "</div>\n";
}

// A record without a name still gets a row: its name cell is empty and its key ends in a slash.
std::string NameTable(const TraceSummary& summary) {
    std::string names;
    for (const auto& name : summary.perName)
        names += Row({Cell(name.sdk), Cell(name.ev), Cell(name.name),
                      CountCell("name/" + name.sdk + "/" + name.ev + "/" + name.name,
                                std::to_string(name.count))});
    return "<div class=\"tables\">\n" +
           Table("per-name", "Events per SDK and name", {"SDK", "record", "name", "count"}, names) +
           "</div>\n";
}

// The records for the page's script, with where each one goes; "<" is escaped so no text
// in the trace can end the script element.
std::string PageData(const std::vector<Record>& records, const std::string& source) {
    Record lanes = Record::array();
    for (auto lane : LaneNames()) lanes.push_back(lane);
    Record sdks = Record::array();
    for (auto sdk : SdkNames()) sdks.push_back(sdk);
    Record events = Record::array();
    for (const Record& record : records) {
        // An array, because one kit event can be drawn on two lanes.
        Record drawnOn = Record::array();
        for (auto lane : LanesOf(record)) drawnOn.push_back(lane);
        events.push_back({{"sdk", SdkOf(record)},
                          {"name", NameOf(record)},
                          {"lanes", std::move(drawnOn)},
                          {"record", record}});
    }
    Record data{{"source", source}, {"lanes", lanes}, {"sdks", sdks}, {"events", events}};
    // Compact output with UTF-8 left as it is. The replace handler turns invalid bytes into the
    // replacement character, where the default one would throw and lose the whole report.
    std::string text = data.dump(-1, ' ', false, Record::error_handler_t::replace);
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += c == '<' ? std::string("\\u003c") : std::string(1, c);
    return out;
}

}  // namespace

// The source name is used three times: escaped in the title and the header, and as a JSON field in
// the page data.
std::string RenderHtmlReport(const std::vector<Record>& records, const std::string& source) {
    TraceSummary summary = Summarize(records);
    std::string title = "Pirouette run report: " + source;
    std::string page;
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<title>" + Escape(title) + "</title>\n<style>\n" + kPageStyle + "</style>\n";
    page += "</head>\n<body>\n<header>\n<h1>Run report</h1>\n<p class=\"source\">" +
            Escape(source) + " · <span data-key=\"records\">" + std::to_string(summary.records) +
            "</span> records · " + Seconds(summary.seconds) + " s</p>\n</header>\n";
    page +=
        "<section id=\"summary\">\n<h2>Summary</h2>\n" + SummaryTables(summary) + "</section>\n";
    page += R"(<section id="timeline-section">
<h2>Timeline</h2>
<div class="controls">
<label>SDK <select id="filter-sdk"></select></label>
<label>Event name <input id="filter-name" type="search" placeholder="record or name" list="known-names"></label>
<datalist id="known-names"></datalist>
<span id="shown-count"></span>
<span class="zoom"><button id="zoom-out" title="zoom out">&minus;</button><button id="zoom-in" title="zoom in">+</button></span>
</div>
<div id="timeline"></div>
<div id="details"><p class="hint">Select a mark to see its fields.</p></div>
</section>
<section id="names-section">
<h2>What each SDK received</h2>
)" + NameTable(summary) +
            R"(</section>
<section id="events-section">
<h2>Events</h2>
<table id="events"><thead><tr><th>t (s)</th><th>frame</th><th>SDK</th><th>record</th><th>name</th></tr></thead><tbody></tbody></table>
</section>
)";
    // The data element comes before the script, so it is already in the document when the script
    // runs. It is not HTML-escaped, because browsers do not decode entities inside a script
    // element.
    page += "<script type=\"application/json\" id=\"trace-data\">" + PageData(records, source) +
            "</script>\n<script>\n" + kPageScript + "</script>\n</body>\n</html>\n";
    return page;
}

bool WriteHtmlReport(const std::vector<Record>& records, const std::string& source,
                     const std::string& path, std::string& error) {
    // Binary mode keeps the line ends as written on every platform, and an earlier report at this
    // path is replaced.
    std::ofstream out(path, std::ios::trunc | std::ios::binary);
    if (out) out << RenderHtmlReport(records, source);
    // Closing flushes what is still buffered, so the test below also catches a late failure such
    // as a full disk. After such a failure a partial page may remain at the path.
    out.close();
    if (!out) {
        error = path + ": cannot write the report";
        return false;
    }
    return true;
}

}  // namespace report

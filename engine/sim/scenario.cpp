/*
 * Turns scenario JSON into a checked Scenario and decides whether a trace record fits a pattern.
 * LoadScenario reads the file and passes its text to ParseScenario, which walks the root's fields
 * and gives each value to a helper. A helper reports a bad value by throwing Invalid, which
 * ParseScenario turns into the caller's ScenarioError. Extra section names must be allowed before
 * parsing, and Matches relies on the range bounds having been checked here.
 */
#include "engine/sim/scenario.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/datetime/date_time.h"
#include "engine/resources/json_text.h"

namespace engine {
namespace {

std::set<std::string>& AllowedSections() {
    static std::set<std::string> sections;
    return sections;
}

// Thrown by the parsing helpers and caught in ParseScenario, which adds the file name. The place
// is a JSON pointer that callers build up on the way down, such as "/input/2/at".
struct Invalid {
    std::string place;
    std::string reason;
};

const nlohmann::json& Need(const nlohmann::json& object, const char* key, const std::string& at) {
    // This check has to come first: operator[] on a const json object has undefined behaviour for
    // an absent key. The reference returned points into `object` and lives only as long as it
    // does.
    if (!object.contains(key)) throw Invalid{at, std::string("missing \"") + key + "\""};
    return object[key];
}

double Number(const nlohmann::json& value, const std::string& at, double min, double max) {
    if (!value.is_number()) throw Invalid{at, "expected a number"};
    double number = value.get<double>();
    if (number < min || number > max)
        throw Invalid{at, "must be between " + std::to_string(min) + " and " + std::to_string(max)};
    return number;
}

// A whole number within min..max. The library keeps numbers above the signed range as
// unsigned: read as signed, 18446744073709551615 would wrap to -1.
bool WholeWithin(const nlohmann::json& value, long long min, long long max) {
    // The parser stores non-negative whole numbers as unsigned, so this is the usual branch. With
    // a negative max nothing unsigned can fit. The min <= 0 test keeps a negative min out of the
    // cast: -2147483648 would become 18446744071562067968 and refuse every value.
    if (value.is_number_unsigned())
        return max >= 0 && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
               (min <= 0 || value.get<std::uint64_t>() >= static_cast<std::uint64_t>(min));
    auto number = value.get<long long>();
    return number >= min && number <= max;
}

int Integer(const nlohmann::json& value, const std::string& at, int min, int max) {
    // True for signed and unsigned whole numbers alike, but 3.0 is stored as a float and refused.
    if (!value.is_number_integer()) throw Invalid{at, "expected an integer"};
    if (!WholeWithin(value, min, max))
        throw Invalid{at, "must be between " + std::to_string(min) + " and " + std::to_string(max)};
    return static_cast<int>(value.get<long long>());
}

std::string Text(const nlohmann::json& value, const std::string& at) {
    if (!value.is_string()) throw Invalid{at, "expected a string"};
    return value.get<std::string>();
}

// Checks the shape only; callers that read a size check the range themselves.
void Point(const nlohmann::json& value, const std::string& at, float& x, float& y) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw Invalid{at, "expected a point [x, y]"};
    x = value[0].get<float>();
    y = value[1].get<float>();
}

ScenarioInput ParseInput(const nlohmann::json& entry, const std::string& at) {
    if (!entry.is_object()) throw Invalid{at, "expected an object"};
    ScenarioInput input;
    if (entry.contains("frame")) {
        // The sort in ParseScenario and the runner both tell the two sorts of input apart by
        // whether `frame` is set, so an input cannot carry both stamps.
        if (entry.contains("at")) throw Invalid{at, "give \"at\" or \"frame\", not both"};
        input.frame = Integer(entry["frame"], at + "/frame", 1, 1000000000);
    } else {
        input.at = Number(Need(entry, "at", at), at + "/at", 0, 1e6);
    }
    using Kind = ScenarioInput::Kind;
    // This table also serves as the list of known fields at the end of the function. A kind added
    // here is read as a point unless the chain below gives it a branch of its own.
    static const std::pair<const char*, Kind> kinds[] = {
        {"down", Kind::Down},   {"move", Kind::Move},     {"up", Kind::Up},
        {"tap", Kind::Tap},     {"click", Kind::Click},   {"keyDown", Kind::KeyDown},
        {"keyUp", Kind::KeyUp}, {"screen", Kind::Screen}, {"pause", Kind::Pause},
    };
    int found = 0;
    for (auto& [name, kind] : kinds) {
        if (!entry.contains(name)) continue;
        ++found;
        input.kind = kind;
        std::string place = at + "/" + name;
        const nlohmann::json& value = entry[name];
        if (kind == Kind::Click || kind == Kind::KeyDown || kind == Kind::KeyUp) {
            input.target = Text(value, place);
        } else if (kind == Kind::Pause) {
            if (value.is_number()) {
                // The lower bound keeps 0 out, because the runner takes pausedSeconds > 0 as the
                // sign of the timed form. So 12.5 means 12.5 seconds away and back, while true
                // only sets `paused`.
                input.pausedSeconds = Number(value, place, 1e-3, 1e6);
            } else if (value.is_boolean()) {
                input.paused = value.get<bool>();
            } else {
                throw Invalid{place, "expected true, false or seconds in the background"};
            }
        } else {
            Point(value, place, input.x, input.y);
            if (kind == Kind::Screen &&
                (input.x < 1 || input.y < 1 || input.x > 16384 || input.y > 16384))
                throw Invalid{place, "size out of range"};
        }
    }
    // An entry with both "tap" and "up" counts 2 and one with only "at" counts 0; both are
    // refused, so it does not matter which kind the loop stored last.
    if (found != 1)
        throw Invalid{at,
                      "needs exactly one of down, move, up, tap, click, keyDown, keyUp, screen, "
                      "pause"};
    // Catches misspelt fields: {"at": 2, "tap": [5, 5], "tpa": 1} as the first input is refused at
    // "/input/0/tpa".
    for (auto& [key, value] : entry.items()) {
        bool known = key == "at" || key == "frame";
        for (auto& [name, kind] : kinds) known = known || key == name;
        if (!known) throw Invalid{at + "/" + key, "unknown field"};
    }
    return input;
}

// The bounds of a range {"min": n, "max": n} anywhere in a pattern must be numbers: matching
// reads them as such.
void CheckRanges(const nlohmann::json& pattern, const std::string& at) {
    // Ends the recursion. Arrays are not entered either, since Matches compares them whole and
    // sees no ranges inside them.
    if (!pattern.is_object()) return;
    for (auto& [key, value] : pattern.items()) {
        std::string place = at + "/" + key;
        if (value.is_object())
            for (const char* bound : {"min", "max"})
                if (value.contains(bound) && !value[bound].is_number())
                    throw Invalid{place + "/" + bound, "expected a number"};
        CheckRanges(value, place);
    }
}

std::vector<double> Steps(const nlohmann::json& list, const std::string& at) {
    if (!list.is_array()) throw Invalid{at, "expected an array of frame lengths in seconds"};
    std::vector<double> steps;
    steps.reserve(list.size());
    // A recorded frame may last 0 s (the first) or a long hitch; the frame clamps game time.
    for (std::size_t i = 0; i < list.size(); ++i)
        steps.push_back(Number(list[i], at + "/" + std::to_string(i), 0, 3600));
    return steps;
}

void ParseStop(const nlohmann::json& stop, Scenario& scenario) {
    if (!stop.is_object()) throw Invalid{"/stop", "expected an object"};
    for (auto& [key, value] : stop.items()) {
        std::string at = "/stop/" + key;
        if (key == "seconds")
            scenario.stopAfterSeconds = Number(value, at, 0, 1e6);
        else if (key == "frames")
            scenario.stopAfterFrames = Integer(value, at, 0, 100000000);
        else if (key == "when") {
            if (!value.is_object()) throw Invalid{at, "expected a trace pattern object"};
            // Checked while loading because Matches reads the bounds with get<double>, which would
            // throw on a text bound in the middle of a run.
            CheckRanges(value, at);
            scenario.stopWhen = value;
        } else if (key == "grace")
            scenario.stopGraceSeconds = Number(value, at, 0, 1e6);
        else if (key == "max")
            scenario.maxSeconds = Number(value, at, 0, 1e6);
        else
            throw Invalid{at, "unknown field"};
    }
    // "grace" and "max" do not count as stop conditions: the first only delays `when`, and a run
    // ended by the second is reported as not having met its condition.
    if (!scenario.stopAfterSeconds && !scenario.stopAfterFrames && !scenario.stopWhen)
        throw Invalid{"/stop", "needs seconds, frames or when"};
}

std::vector<TracePattern> Patterns(const nlohmann::json& list, const std::string& at) {
    if (!list.is_array()) throw Invalid{at, "expected an array of trace patterns"};
    std::vector<TracePattern> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Stricter than the "when" pattern of a stop, which may leave out "ev".
        if (!list[i].is_object() || !list[i].contains("ev"))
            throw Invalid{at + "/" + std::to_string(i), "expected an object with \"ev\""};
        CheckRanges(list[i], at + "/" + std::to_string(i));
        out.push_back(list[i]);
    }
    return out;
}

void CheckPrefs(const nlohmann::json& prefs) {
    if (!prefs.is_object()) throw Invalid{"/prefs", "expected an object of key: value"};
    for (auto& [key, value] : prefs.items()) {
        std::string at = "/prefs/" + key;
        // A bare whole number is taken as an int and has to fit 32 bits, so 3000000000 is refused.
        // To give a whole number as a float, write {"float": 3}.
        if (value.is_number_integer()) {
            if (!WholeWithin(value, INT32_MIN, INT32_MAX)) throw Invalid{at, "int out of range"};
        } else if (value.is_object()) {
            // The size test comes with the type tests so that an object naming two types, like
            // {"int": 1, "float": 2}, is refused as ambiguous.
            bool typed =
                value.size() == 1 && ((value.contains("int") && value["int"].is_number_integer()) ||
                                      (value.contains("float") && value["float"].is_number()) ||
                                      (value.contains("text") && value["text"].is_string()));
            if (!typed) throw Invalid{at, "expected {\"int\"|\"float\"|\"text\": value}"};
            if (value.contains("int") && !WholeWithin(value["int"], INT32_MIN, INT32_MAX))
                throw Invalid{at + "/int", "int out of range"};
        } else if (!value.is_number_float() && !value.is_string()) {
            throw Invalid{at, "expected an int, a float or a text"};
        }
    }
}

}  // namespace

std::string ScenarioError::Describe() const {
    return file + ": " + place + ": " + reason;
}

void AllowScenarioSection(const std::string& name) {
    // Allowing a name twice changes nothing. ParseScenario tests its own field names first, so a
    // section called "input" would never reach `sections`.
    AllowedSections().insert(name);
}

bool Matches(const TracePattern& pattern, const nlohmann::json& record) {
    if (pattern.is_object() && record.is_object()) {
        // Walks the pattern's fields only, so extra fields in the record are ignored. {"ev":
        // "hit", "n": {"min": 2}} matches {"ev": "hit", "n": 3, "t": 1.5}, but not the same record
        // with n at 1.
        for (auto& [key, expected] : pattern.items()) {
            if (!record.contains(key)) return false;
            const auto& actual = record[key];
            // An object with bounds is a range only against a number; against an object it is an
            // ordinary subset pattern. Both bounds are inclusive and either may be left out.
            if (expected.is_object() && actual.is_number() &&
                (expected.contains("min") || expected.contains("max"))) {
                double value = actual.get<double>();
                if (expected.contains("min") && value < expected["min"].get<double>()) return false;
                if (expected.contains("max") && value > expected["max"].get<double>()) return false;
                continue;
            }
            if (!Matches(expected, actual)) return false;
        }
        return true;
    }
    // The tolerance lets 0.3 match a computed 0.1 + 0.2, and a whole 1 match 1.0.
    if (pattern.is_number() && record.is_number())
        return std::abs(pattern.get<double>() - record.get<double>()) < 1e-6;
    // Texts, booleans, nulls and arrays have to be equal. Subset matching and the tolerance do not
    // reach into arrays.
    return pattern == record;
}

std::optional<Scenario> ParseScenario(const std::string& text, const std::string& file,
                                      ScenarioError& error) {
    JsonFault fault;
    std::optional<nlohmann::json> parsed = ParseJson(text, fault);
    if (!parsed) {
        // Without a parsed document there is no JSON pointer to give, so the place is worked out
        // from the byte where parsing failed.
        error = {file, LineAndColumn(text, fault.byte),
                 fault.Overflow() ? fault.Reason() : "not valid JSON"};
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    try {
        if (!root.is_object()) throw Invalid{"/", "expected an object"};
        Scenario scenario;
        scenario.file = file;
        // nlohmann::json keeps object keys sorted, so fields arrive by name and not in file order.
        // No branch may depend on another field having been read.
        for (auto& [key, value] : root.items()) {
            std::string at = "/" + key;
            if (key == "name")
                scenario.name = Text(value, at);
            else if (key == "seed")
                scenario.seed = static_cast<std::uint64_t>(Integer(value, at, 0, INT32_MAX));
            else if (key == "step")
                scenario.step = Number(value, at, 1e-4, 1.0);
            else if (key == "steps")
                scenario.steps = Steps(value, at);
            else if (key == "screen") {
                float w, h;
                Point(value, at, w, h);
                if (w < 1 || h < 1 || w > 16384 || h > 16384)
                    throw Invalid{at, "size out of range"};
                // Fractions are dropped: 1080.9 becomes 1080. The range check before this keeps
                // the conversion within int.
                scenario.screenWidth = static_cast<int>(w);
                scenario.screenHeight = static_cast<int>(h);
            } else if (key == "startScene")
                scenario.startScene = Integer(value, at, 0, 1000);
            else if (key == "localTime") {
                std::string text = Text(value, at);
                std::string why;
                // The runner parses this text again and dereferences the result without a test, so
                // text that does not parse must be refused here.
                if (!DateTime::Parse(text, &why)) throw Invalid{at, "not a date-time: " + why};
                scenario.localTime = text;
            } else if (key == "prefs") {
                CheckPrefs(value);
                scenario.prefs = value;
            } else if (key == "input") {
                if (!value.is_array()) throw Invalid{at, "expected an array"};
                for (std::size_t i = 0; i < value.size(); ++i)
                    scenario.inputs.push_back(ParseInput(value[i], at + "/" + std::to_string(i)));
            } else if (key == "autopilot") {
                if (!value.is_boolean()) throw Invalid{at, "expected true or false"};
                scenario.autopilot = value.get<bool>();
            } else if (key == "stop")
                ParseStop(value, scenario);
            else if (key == "expect")
                scenario.expect = Patterns(value, at);
            else if (key == "expectNot")
                scenario.expectNot = Patterns(value, at);
            else if (AllowedSections().count(key))
                scenario.sections[key] = value;
            else
                throw Invalid{at, "unknown field"};
        }
        // ParseStop runs only when the field is there, so its absence needs a test of its own.
        if (!root.contains("stop")) throw Invalid{"/", "missing \"stop\""};
        // Timed inputs come first, then frame-stamped ones: at 2, frame 5, at 1, frame 3 becomes
        // at 1, at 2, frame 3, frame 5. The runner needs this grouping to walk each part with its
        // own index. The sort is stable so that a down and an up given for the same moment keep
        // their file order.
        std::stable_sort(scenario.inputs.begin(), scenario.inputs.end(), [](auto& a, auto& b) {
            if (a.frame.has_value() != b.frame.has_value()) return !a.frame.has_value();
            return a.frame ? *a.frame < *b.frame : a.at < b.at;
        });
        return scenario;
    } catch (const Invalid& invalid) {
        error = {file, invalid.place, invalid.reason};
        return std::nullopt;
    }
}

std::optional<Scenario> LoadScenario(const std::string& path, ScenarioError& error) {
    std::ifstream in(path);
    if (!in) {
        // No text was read, so the place is a dash.
        error = {path, "-", "cannot open the file"};
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseScenario(buffer.str(), path, error);
}

}  // namespace engine

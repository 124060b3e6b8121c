/*
 * Turns the JSON text of a level into a LevelData, or into a list of errors. Parse makes one
 * Checker to collect failures, then passes the root object to the readers for paths, finish and
 * objects, in that order, because the later two measure against the curves the first one builds.
 * The readers wrap JSON objects in Fields, ask for members by name and call Done once the members
 * are read. A bad value is reported and replaced by a fallback, so one pass can gather many
 * problems; a failure count above zero at the end discards the level.
 */
#include "game/scenes/level_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/path/bezier_path.h"
#include "engine/resources/json_text.h"
#include "game/scenes/track_objects/track_object_kind.h"

using nlohmann::json;

std::string LevelError::Describe() const {
    return file + ": " + place + ": " + reason;
}

namespace {

// Adds a member name to a JSON pointer, escaped as the pointer standard asks: "a/b" under
// "/objects/3" gives "/objects/3/a~1b", which can't be mistaken for two levels. The root's own
// pointer is the empty string, so its member "name" becomes "/name".
std::string Pointer(const std::string& parent, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return parent + "/" + escaped;
}

// List positions are plain digits, so nothing needs escaping. They count from 0: the fourth object
// is "/objects/3".
std::string Pointer(const std::string& parent, std::size_t index) {
    return parent + "/" + std::to_string(index);
}

// Quotes a value in a message. Text above 40 bytes is cut to 37 plus three dots, so a large nested
// value can't flood the error line.
std::string Shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// The article is part of the answer so that it fits straight after "found ". An object is what
// remains once the other types are ruled out.
const char* TypeName(const json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "a list";
    return "an object";
}

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
std::string Range(float low, float high) {
    std::ostringstream out;
    out << low << " to " << high;
    return out.str();
}

// Collects the failures of one Parse call under one file name. Fields and the readers share it by
// reference, so its count covers the whole level.
class Checker {
  public:
    Checker(std::string file, std::vector<LevelError>& errors)
        : file_(std::move(file)), errors_(errors) {}
    // An empty place is the root's pointer; it is written as "/" so the message doesn't show a
    // blank.
    void Fail(const std::string& place, std::string reason) {
        errors_.push_back({file_, place.empty() ? "/" : place, std::move(reason)});
        ++count_;
    }
    // Callers note this before a step and compare afterwards to learn whether the step failed,
    // since the read methods return a fallback rather than an error.
    int count() const { return count_; }

  private:
    std::string file_;
    // The caller's list, which must outlive the checker. It may already hold entries from
    // elsewhere, so failures are counted in count_ and not by this list's size.
    std::vector<LevelError>& errors_;
    int count_ = 0;
};

// The members of one JSON object, read by name; what is read is checked for type and range,
// and members never asked for are reported as unknown when the reading is done.
class Fields {
  public:
    // Keeps a reference to the object, so the parsed JSON must outlive this reader. The last
    // argument ends messages, as in: missing "from" for a stretch.
    Fields(const json& object, std::string place, Checker& checker, std::string what)
        : object_(object), place_(std::move(place)), checker_(checker), what_(std::move(what)) {}

    const std::string& place() const { return place_; }
    void Fail(const std::string& place, std::string reason) {
        checker_.Fail(place, std::move(reason));
    }
    // Asking counts as use even when the member is absent, so Done won't report a name that was
    // only tested for.
    bool Has(const std::string& key) {
        used_.insert(key);
        return object_.contains(key);
    }
    std::string At(const std::string& key) const { return Pointer(place_, key); }

    // The lookup behind the typed readers. A missing required member is reported at the object
    // itself, since the member has no place of its own; the null result then makes the typed
    // reader return its fallback.
    const json* Get(const std::string& key, bool required) {
        used_.insert(key);
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) checker_.Fail(place_, "missing \"" + key + "\" for " + what_);
            return nullptr;
        }
        return &*it;
    }

    // Missing and bad values both give the fallback, which isn't checked against the range. A
    // caller that must tell them apart compares the checker's count.
    float Number(const std::string& key, float fallback, float low, float high,
                 bool required = false) {
        const json* value = Get(key, required);
        if (!value) return fallback;
        return CheckNumber(*value, At(key), fallback, low, high);
    }

    int Integer(const std::string& key, int fallback, int low, int high, bool required = false) {
        const json* value = Get(key, required);
        if (!value) return fallback;
        // The JSON library stores 3.0 as a floating-point number, so it is refused here although
        // its value is whole.
        if (!value->is_number_integer()) {
            checker_.Fail(At(key),
                          std::string("expected a whole number, found ") + TypeName(*value));
            return fallback;
        }
        // Read wider than int so that 3000000000 is compared and reported as written; the cast to
        // int below comes after the range check.
        auto number = value->get<long long>();
        if (number < low || number > high) {
            checker_.Fail(At(key), std::to_string(number) + " is out of range " +
                                       std::to_string(low) + " to " + std::to_string(high));
            return fallback;
        }
        return static_cast<int>(number);
    }

    bool Bool(const std::string& key, bool fallback) {
        const json* value = Get(key, false);
        if (!value) return fallback;
        if (!value->is_boolean()) {
            checker_.Fail(At(key),
                          std::string("expected true or false, found ") + TypeName(*value));
            return fallback;
        }
        return value->get<bool>();
    }

    std::string Text(const std::string& key, std::string fallback) {
        const json* value = Get(key, false);
        if (!value) return fallback;
        if (!value->is_string()) {
            checker_.Fail(At(key), std::string("expected a text, found ") + TypeName(*value));
            return fallback;
        }
        return value->get<std::string>();
    }

    // Returns the matching option or the fallback. A value that isn't a text matches nothing, runs
    // through the whole loop and gets the same message as an unknown word.
    std::string Choice(const std::string& key, std::string fallback,
                       const std::vector<std::string>& options, bool required = false) {
        const json* value = Get(key, required);
        if (!value) return fallback;
        std::string known;
        for (const std::string& option : options) {
            if (value->is_string() && value->get<std::string>() == option) return option;
            // The separator goes in before each option but the first, giving for example "ground",
            // "ice", "gap" in quotes.
            known += known.empty() ? "" : ", ";
            known += "\"" + option + "\"";
        }
        checker_.Fail(At(key), Shown(*value) + " is not one of " + known);
        return fallback;
    }

    engine::Vector3 Vector(const std::string& key, engine::Vector3 fallback, float low, float high,
                           bool required = false) {
        const json* value = Get(key, required);
        if (!value) return fallback;
        return CheckVector(*value, At(key), fallback, low, high);
    }

    // Takes a hex text or a list of channel numbers. List channels may reach 16, so colours
    // brighter than white are allowed in that form.
    engine::Color ColorValue(const std::string& key, engine::Color fallback) {
        const json* value = Get(key, false);
        if (!value) return fallback;
        if (value->is_string()) {
            if (auto color = engine::Color::FromHex(value->get<std::string>())) return *color;
            checker_.Fail(At(key),
                          Shown(*value) + " is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
            return fallback;
        }
        if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
            // Alpha starts at 1, so a list of three numbers gives an opaque colour.
            float channels[4] = {0, 0, 0, 1};
            bool good = true;
            for (std::size_t i = 0; i < value->size(); ++i) {
                float before = channels[i];
                // The fallback of -1 marks failure: accepted numbers are clamped to 0 or more, so
                // a negative result can only mean a reported error. The loop goes on so that the
                // remaining channels are checked too.
                channels[i] = CheckNumber((*value)[i], Pointer(At(key), i), -1, 0, 16);
                good = good && channels[i] >= 0;
                if (channels[i] < 0) channels[i] = before;
            }
            if (good) return {channels[0], channels[1], channels[2], channels[3]};
            return fallback;
        }
        checker_.Fail(At(key), "expected a colour: \"#RRGGBB\" or a list of 3 or 4 numbers");
        return fallback;
    }

    // Null means missing or of the wrong type, the latter already reported. An empty list is
    // returned as it is, and callers that need entries must check for that themselves.
    const json* List(const std::string& key, bool required) {
        const json* value = Get(key, required);
        if (value && !value->is_array()) {
            checker_.Fail(At(key), std::string("expected a list, found ") + TypeName(*value));
            return nullptr;
        }
        return value;
    }

    const json* Object(const std::string& key, bool required) {
        const json* value = Get(key, required);
        if (value && !value->is_object()) {
            checker_.Fail(At(key), std::string("expected an object, found ") + TypeName(*value));
            return nullptr;
        }
        return value;
    }

    // Reports the members that nothing asked for.
    void Done() {
        // Walks what the file holds, not what was asked, so it catches misspelt names. It must run
        // after the last read of the object, or members still to be read would be reported as
        // unknown.
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!used_.count(it.key()))
                checker_.Fail(At(it.key()), "unknown field \"" + it.key() + "\" for " + what_);
    }

    // Takes the value and its place directly so that list entries, which have no member name, pass
    // the same checks as named numbers.
    float CheckNumber(const json& value, const std::string& place, float fallback, float low,
                      float high) {
        if (!value.is_number()) {
            checker_.Fail(place, std::string("expected a number, found ") + TypeName(value));
            return fallback;
        }
        double number = value.get<double>();
        // Bounds worked out in float (a path's length, half a width) meet the decimal a
        // level writes only to within rounding.
        double slack =
            1e-4 * std::max(1.0, std::max(std::fabs(double(low)), std::fabs(double(high))));
        // The slack grows with the larger bound: for 0 to 40 it is 0.004, so 40.003 passes and
        // 40.01 fails. For bounds within 1 of zero it stays at 0.0001.
        if (!std::isfinite(number) || number < low - slack || number > high + slack) {
            checker_.Fail(place, Shown(value) + " is out of range " + Range(low, high));
            return fallback;
        }
        // Values let through by the slack are pulled back to the bound, so 40.003 becomes 40 and
        // callers can rely on the exact range.
        return std::clamp(static_cast<float>(number), low, high);
    }

    engine::Vector3 CheckVector(const json& value, const std::string& place,
                                engine::Vector3 fallback, float low, float high) {
        if (!value.is_array() || value.size() != 3) {
            checker_.Fail(place, "expected a point: a list of three numbers [x, y, z]");
            return fallback;
        }
        engine::Vector3 out;
        // One bad coordinate rejects the whole point, yet all three are checked, so each bad one
        // is reported at its own index. The 0 put in for a bad coordinate doesn't reach the
        // caller.
        int before = checker_.count();
        for (int i = 0; i < 3; ++i) out[i] = CheckNumber(value[i], Pointer(place, i), 0, low, high);
        return checker_.count() == before ? out : fallback;
    }

  private:
    const json& object_;
    std::string place_;
    Checker& checker_;
    std::string what_;
    // Names asked for so far, present or not; Done compares the object's members with it.
    std::set<std::string> used_;
};

constexpr float kWorld = 100000;  // how far from the origin anything may lie

// Reads the surface stretches of one path. The path's width and length must be set before the
// call, because they bound the values here.
void ReadStretches(Fields& fields, PathData& path, Checker& checker) {
    const json* list = fields.List("stretches", false);
    if (!list) return;
    // Sideways positions run from the path's centre line: a width of 4 allows -2 to 2.
    float half = path.width / 2;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string place = Pointer(fields.At("stretches"), i);
        const json& item = (*list)[i];
        if (!item.is_object()) {
            checker.Fail(place, std::string("expected an object, found ") + TypeName(item));
            continue;
        }
        Fields stretch(item, place, checker, "a stretch");
        std::string kind = stretch.Choice("kind", "ground", {"ground", "ice", "gap"}, true);
        SurfaceStretch out;
        out.kind = kind == "ice"   ? SurfaceKind::Ice
                   : kind == "gap" ? SurfaceKind::Gap
                                   : SurfaceKind::Ground;
        // The order of the two ends is compared only when both were read without error; otherwise
        // the fallback 0 would bring a second, misleading message.
        int before = checker.count();
        out.from = stretch.Number("from", 0, 0, path.length, true);
        out.to = stretch.Number("to", 0, 0, path.length, true);
        if (checker.count() == before && out.from >= out.to)
            checker.Fail(place, "\"from\" must be below \"to\"");
        before = checker.count();
        // Without "left" and "right" the stretch covers the full width, since the defaults are the
        // path's own edges.
        out.left = stretch.Number("left", -half, -half, half);
        out.right = stretch.Number("right", half, -half, half);
        if (checker.count() == before && out.left >= out.right)
            checker.Fail(place, "\"left\" must be below \"right\"");
        stretch.Done();
        path.stretches.push_back(out);
    }
}

// Reads the chain of paths, builds each curve to measure it, and stores its control points and
// length. Paths with errors are stored too, so objects that refer to them can still be checked in
// the same pass.
void ReadPaths(Fields& top, LevelData& level, Checker& checker) {
    const json* list = top.List("paths", true);
    if (!list) return;
    if (list->empty()) {
        checker.Fail(top.At("paths"),
                     "the chain of paths is empty; a level needs at least one path");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string place = Pointer(top.At("paths"), i);
        const json& item = (*list)[i];
        if (!item.is_object()) {
            checker.Fail(place, std::string("expected an object, found ") + TypeName(item));
            continue;
        }
        Fields fields(item, place, checker, "a path");
        PathData path;
        // Both forms are looked up as optional, because exactly one of them is needed and that is
        // judged by hand below. Has is tested as well, so a member of the wrong type, already
        // reported by List, isn't also called missing.
        const json* points = fields.List("points", false);
        const json* anchors = fields.List("anchors", false);
        if (!points && !anchors && !fields.Has("points") && !fields.Has("anchors"))
            checker.Fail(place, "missing \"points\" or \"anchors\" for a path");
        if (points && anchors) checker.Fail(place, "give \"points\" or \"anchors\", not both");
        // Taken after the test for both forms, so giving both doesn't stop the curve from being
        // built; the later checks then still have a length to work with.
        int before = checker.count();
        std::vector<engine::Vector3> read;
        // With both forms present the control points win.
        const json* source = points ? points : anchors;
        std::string sourcePlace = fields.At(points ? "points" : "anchors");
        if (source)
            for (std::size_t p = 0; p < source->size(); ++p)
                read.push_back(
                    fields.CheckVector((*source)[p], Pointer(sourcePlace, p), {}, -kWorld, kWorld));
        // Cubic segments share their end points, so n segments take 3n + 1 points: 7 points make 2
        // segments, while 5 leave a remainder of 1 and fail. The test for under 4 comes first,
        // which also keeps an empty list from wrapping the unsigned size() - 1.
        if (points && (read.size() < 4 || (read.size() - 1) % 3 != 0))
            checker.Fail(sourcePlace,
                         std::to_string(read.size()) +
                             " control points; a path takes 3n + 1 of them (4, 7, 10, ...)");
        if (anchors && read.size() < 2)
            checker.Fail(sourcePlace, "a path takes at least 2 anchors");
        // The curve is built only from points that all passed. Otherwise the length isn't set
        // here, and the checks that test for a length above 0 are skipped.
        if (source && checker.count() == before) {
            engine::BezierPath bezier =
                points ? engine::BezierPath(read) : engine::BezierPath::FromAnchors(read);
            // Anchors are turned into control points here, so the stored path has one form
            // whichever way the file gave it.
            path.points = bezier.points();
            path.length = bezier.length();
            if (path.length < 2) checker.Fail(sourcePlace, "the path is too short (under 2 units)");
        }
        // The first path keeps one unit free before its end. At length 10 its start distance must
        // be below 9, while on a later path of that length anything below 10 is accepted.
        float room = std::max(0.0f, path.length - (i == 0 ? 1.0f : 0.0f));
        path.startDistance = fields.Number("startDistance", 0, 0, kWorld);
        if (path.length > 0 && path.startDistance >= room)
            checker.Fail(fields.At("startDistance"),
                         "lies beyond where the path ends (" + Range(0, room) + ")");
        path.endJumpPower = fields.Number("endJumpPower", 3, 0, 50);
        if (i > 0 && fields.Has("endJumpPower"))
            checker.Fail(fields.At("endJumpPower"),
                         "only the first path's hop height is used; set it there");
        path.width = fields.Number("width", 4, 0.5f, 20);
        // Must follow the width and the length, which limit the stretches.
        ReadStretches(fields, path, checker);
        fields.Done();
        level.paths.push_back(std::move(path));
    }
}

// Reads the landing area and checks that it fits the end of the last path, so the paths must have
// been read first.
void ReadFinish(Fields& top, LevelData& level, Checker& checker) {
    const json* object = top.Object("finish", true);
    if (!object) return;
    Fields fields(*object, top.At("finish"), checker, "the finish");
    FinishData& finish = level.finish;
    finish.platform = fields.Vector("platform", {}, -kWorld, kWorld, true);
    finish.platformLength = fields.Number("platformLength", 10, 1, 100);
    finish.tiles = fields.Integer("tiles", 10, 1, 30);
    finish.startColor = fields.ColorValue("startColor", engine::Color::white());
    finish.endColor = fields.ColorValue("endColor", engine::Color::red());
    fields.Done();
    // The fit needs a built curve and a given platform. Without them the checks below would have
    // nothing to measure, and the cause has already been reported.
    if (level.paths.empty() || level.paths.back().points.empty() || !fields.Has("platform")) return;
    // The finishing flight runs along +z: the last path must end heading that way, with the
    // landing area ahead of its end.
    engine::BezierPath last(level.paths.back().points);
    engine::Vector3 end = last.GetPointAtDistance(last.length());
    engine::Vector3 heading = last.GetDirectionAtDistance(last.length());
    // The cosine of 30 degrees is about 0.866, so a unit heading with z of 0.9 passes and one with
    // 0.8 fails. The test covers sideways and vertical tilt alike.
    if (heading.z < std::cos(glm::radians(30.0f)))
        checker.Fail(
            Pointer(top.At("paths"), level.paths.size() - 1),
            "the last path must end heading along +z (within 30 degrees) for the finishing flight");
    // With the path ending at z = 120 the platform must lie from 120 to 160, both included. Its x
    // and y aren't compared with the path's end.
    if (finish.platform.z < end.z || finish.platform.z > end.z + 40)
        checker.Fail(fields.At("platform"),
                     "the end platform must lie 0 to 40 units beyond the last path's end "
                     "along z (" +
                         Range(end.z, end.z + 40) + ")");
}

// The curve keys [t, value] of a hop's path through the air: t rising from 0 to 1.
std::vector<CurveKey> ReadCurve(Fields& fields, const FieldSpec& spec) {
    std::vector<CurveKey> curve;
    const json* keys = fields.List(spec.name, spec.required);
    if (!keys) return curve;
    // Starts below the lowest allowed t, so a first key at 0 counts as rising.
    float previous = -1;
    for (std::size_t k = 0; k < keys->size(); ++k) {
        std::string place = Pointer(fields.At(spec.name), k);
        const json& key = (*keys)[k];
        if (!key.is_array() || key.size() != 2) {
            fields.Fail(place, "expected a curve key: a list of two numbers [t, value]");
            continue;
        }
        float t = fields.CheckNumber(key[0], Pointer(place, 0), 0, 0, 1);
        float v = fields.CheckNumber(key[1], Pointer(place, 1), 0, spec.low, spec.high);
        if (t <= previous) fields.Fail(Pointer(place, 0), "curve keys must go up in t");
        previous = t;
        curve.push_back({t, v});
    }
    return curve;
}

// One field of the kind's own, as its registration says; the value is kept only when the
// entry gives it and it is good, so the getters give the default otherwise.
void ReadKindField(Fields& fields, const FieldSpec& spec, float pathLength, Checker& checker,
                   ObjectData& object) {
    const std::string& key = spec.name;
    // Noted before reading, since a fallback and a written value look the same afterwards. Asking
    // also marks the name as used.
    bool given = fields.Has(key);
    int before = checker.count();
    FieldValue value;
    switch (spec.type) {
        case FieldType::Number: {
            // For a field measured along the path, the length of the object's own path replaces
            // the registered upper limit.
            float high = spec.withinPath ? pathLength : spec.high;
            // std::get throws if the fallback holds another type than spec.type names, so a
            // registration must keep the two in step; this goes for the cases below as well.
            value =
                fields.Number(key, std::get<float>(spec.fallback), spec.low, high, spec.required);
            break;
        }
        case FieldType::Integer:
            value = fields.Integer(key, std::get<int>(spec.fallback), static_cast<int>(spec.low),
                                   static_cast<int>(spec.high), spec.required);
            break;
        case FieldType::Bool:
            value = fields.Bool(key, std::get<bool>(spec.fallback));
            break;
        case FieldType::Text:
            value = fields.Text(key, std::get<std::string>(spec.fallback));
            break;
        case FieldType::Choice:
            value = fields.Choice(key, std::get<std::string>(spec.fallback), spec.choices,
                                  spec.required);
            break;
        case FieldType::Vector:
            value = fields.Vector(key, std::get<engine::Vector3>(spec.fallback), spec.low,
                                  spec.high, spec.required);
            break;
        case FieldType::Color:
            value = fields.ColorValue(key, std::get<engine::Color>(spec.fallback));
            break;
        case FieldType::Curve: {
            std::vector<CurveKey> curve = ReadCurve(fields, spec);
            // Fewer than two keys make no curve: the default stands.
            if (curve.size() < 2) return;
            value = std::move(curve);
            break;
        }
    }
    // Any failure while reading this field raises the count and keeps the fallback out of the
    // object's own values.
    if (given && checker.count() == before) object.Set(key, std::move(value));
}

void ReadObjects(Fields& top, LevelData& level, Checker& checker) {
    const json* list = top.List("objects", false);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string place = Pointer(top.At("objects"), i);
        const json& item = (*list)[i];
        if (!item.is_object()) {
            checker.Fail(place, std::string("expected an object, found ") + TypeName(item));
            continue;
        }
        ObjectData object;
        object.place = place;
        // The kind is read straight from the JSON because it decides how the Fields reader words
        // its messages and which members are allowed. Without a known kind the rest of the object
        // can't be judged and is skipped.
        auto kindIt = item.find("kind");
        if (kindIt == item.end()) {
            checker.Fail(place, "missing \"kind\" for a track object");
            continue;
        }
        const TrackObjectKind* kind =
            kindIt->is_string() ? FindTrackObjectKind(kindIt->get<std::string>()) : nullptr;
        if (!kind) {
            checker.Fail(Pointer(place, "kind"), "unknown object kind " + Shown(*kindIt));
            continue;
        }
        object.kind = kind->name;
        Fields fields(item, place, checker, "a " + kind->name);
        // Marks "kind" as used; it was read past this reader, and Done would otherwise report it
        // as unknown.
        fields.Has("kind");
        int paths = static_cast<int>(level.paths.size());
        // With no paths read the upper limit would be -1, so it is raised to 0 to keep the range
        // valid.
        object.path = fields.Integer("path", 0, 0, std::max(0, paths - 1));
        // Null when no path was read, in which case index 0 has nothing to point at.
        const PathData* path = object.path < paths ? &level.paths[object.path] : nullptr;
        float knownLength = path ? path->length : 0;
        // A path whose curve failed has length 0. Using the world limit instead avoids blaming the
        // object's distance for the path's error.
        float length = knownLength > 0 ? knownLength : kWorld;
        object.at = fields.Number("at", 0, 0, length, true);
        object.x = fields.Number("x", 0, -50, 50);
        object.y = fields.Number("y", 0, -50, 50);
        object.turn = fields.Number("turn", 0, -360, 360);
        for (const FieldSpec& spec : kind->fields)
            ReadKindField(fields, spec, length, checker, object);
        // The kind's own check runs after its fields are stored. It gets the true length, 0 when
        // unknown, and reports by field name; the callback turns the name into a full place.
        if (kind->check)
            kind->check(object, knownLength,
                        [&](const std::string& field, const std::string& reason) {
                            fields.Fail(fields.At(field), reason);
                        });
        fields.Done();
        level.objects.push_back(std::move(object));
    }
}

// "line:column" of a byte offset, for JSON that does not parse.
std::string LineColumn(std::string_view text, std::size_t offset) {
    // Both numbers start at 1 and columns count bytes. For a brace, a line break and two spaces,
    // offset 4 gives 2:3. An offset past the end stops at the end of the text.
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

std::optional<LevelData> LevelLoader::Parse(std::string_view text, const std::string& file,
                                            std::vector<LevelError>& errors) {
    Checker checker(file, errors);
    engine::JsonFault fault;
    std::optional<json> parsed = engine::ParseJson(text, fault);
    if (!parsed) {
        std::string reason = fault.Reason();
        // The place is given on its own; keep only what went wrong.
        if (auto column = reason.find("column "); column != std::string::npos)
            if (auto colon = reason.find(": ", column); colon != std::string::npos)
                reason = reason.substr(colon + 2);
        // The fault's byte counts from 1 and LineColumn takes an offset from 0, hence the step
        // back; 0 stays 0 so that the unsigned value can't wrap.
        checker.Fail(LineColumn(text, fault.byte == 0 ? 0 : fault.byte - 1),
                     fault.Overflow() ? reason : "not valid JSON: " + reason);
        return std::nullopt;
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        checker.Fail("/", std::string("a level is a JSON object, found ") + TypeName(root));
        return std::nullopt;
    }
    LevelData level;
    level.file = file;
    Fields top(root, "", checker, "a level");
    level.name = top.Text("name", "");
    // The paths come first: the finish is checked against the last one, and objects take their
    // limits from the one they name.
    ReadPaths(top, level, checker);
    ReadFinish(top, level, checker);
    ReadObjects(top, level, checker);
    top.Done();
    // The count belongs to this call, so errors already in the caller's list don't reject a good
    // level.
    if (checker.count() > 0) return std::nullopt;
    return level;
}

std::optional<LevelData> LevelLoader::LoadFile(const std::filesystem::path& file,
                                               std::vector<LevelError>& errors) {
    // Binary mode keeps the bytes as they are on disk, so line ends aren't translated before error
    // positions are counted.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), "/", "cannot be read"});
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return Parse(content.str(), file.string(), errors);
}

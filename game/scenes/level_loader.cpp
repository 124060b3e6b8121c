#include "game/scenes/level_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/path/bezier_path.h"

using nlohmann::json;

std::string LevelError::Describe() const {
    return file + ": " + place + ": " + reason;
}

const char* ObjectKindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Gate:
            return "gate";
        case ObjectKind::Saw:
            return "saw";
        case ObjectKind::Swing:
            return "swing";
        case ObjectKind::Log:
            return "log";
        case ObjectKind::Rotate:
            return "rotate";
        case ObjectKind::Rotation:
            return "rotation";
        case ObjectKind::Spinner:
            return "spinner";
        case ObjectKind::Cloud:
            return "cloud";
        case ObjectKind::Hop:
            return "hop";
        case ObjectKind::Coin:
            return "coin";
        case ObjectKind::Bystander:
            return "bystander";
        case ObjectKind::Ragdoll:
            return "ragdoll";
        case ObjectKind::Damper:
            return "damper";
        case ObjectKind::Gates:
            return "gates";
        case ObjectKind::Rival:
            return "rival";
        case ObjectKind::Glow:
            return "glow";
    }
    return "?";
}

namespace {

constexpr ObjectKind kAllKinds[] = {
    ObjectKind::Gate,   ObjectKind::Saw,      ObjectKind::Swing,     ObjectKind::Log,
    ObjectKind::Rotate, ObjectKind::Rotation, ObjectKind::Spinner,   ObjectKind::Cloud,
    ObjectKind::Hop,    ObjectKind::Coin,     ObjectKind::Bystander, ObjectKind::Ragdoll,
    ObjectKind::Damper, ObjectKind::Gates,    ObjectKind::Rival,     ObjectKind::Glow,
};

constexpr const char* kBladeTypes[] = {"Stinger", "Cross", "Gyro", "Flower", "Blade", "Bloom"};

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

std::string Pointer(const std::string& parent, std::size_t index) {
    return parent + "/" + std::to_string(index);
}

std::string Shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

const char* TypeName(const json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "a list";
    return "an object";
}

std::string Range(float low, float high) {
    std::ostringstream out;
    out << low << " to " << high;
    return out.str();
}

class Checker {
  public:
    Checker(std::string file, std::vector<LevelError>& errors)
        : file_(std::move(file)), errors_(errors) {}
    void Fail(const std::string& place, std::string reason) {
        errors_.push_back({file_, place.empty() ? "/" : place, std::move(reason)});
        ++count_;
    }
    int count() const { return count_; }

  private:
    std::string file_;
    std::vector<LevelError>& errors_;
    int count_ = 0;
};

// The members of one JSON object, read by name; what is read is checked for type and range,
// and members never asked for are reported as unknown when the reading is done.
class Fields {
  public:
    Fields(const json& object, std::string place, Checker& checker, std::string what)
        : object_(object), place_(std::move(place)), checker_(checker), what_(std::move(what)) {}

    const std::string& place() const { return place_; }
    void Fail(const std::string& place, std::string reason) {
        checker_.Fail(place, std::move(reason));
    }
    bool Has(const std::string& key) {
        used_.insert(key);
        return object_.contains(key);
    }
    std::string At(const std::string& key) const { return Pointer(place_, key); }

    const json* Get(const std::string& key, bool required) {
        used_.insert(key);
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) checker_.Fail(place_, "missing \"" + key + "\" for " + what_);
            return nullptr;
        }
        return &*it;
    }

    float Number(const std::string& key, float fallback, float low, float high,
                 bool required = false) {
        const json* value = Get(key, required);
        if (!value) return fallback;
        return CheckNumber(*value, At(key), fallback, low, high);
    }

    int Integer(const std::string& key, int fallback, int low, int high, bool required = false) {
        const json* value = Get(key, required);
        if (!value) return fallback;
        if (!value->is_number_integer()) {
            checker_.Fail(At(key),
                          std::string("expected a whole number, found ") + TypeName(*value));
            return fallback;
        }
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

    template <std::size_t N>
    std::string Choice(const std::string& key, std::string fallback,
                       const char* const (&options)[N], bool required = false) {
        const json* value = Get(key, required);
        if (!value) return fallback;
        std::string known;
        for (const char* option : options) {
            if (value->is_string() && value->get<std::string>() == option) return option;
            known += known.empty() ? "" : ", ";
            known += std::string("\"") + option + "\"";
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
            float channels[4] = {0, 0, 0, 1};
            bool good = true;
            for (std::size_t i = 0; i < value->size(); ++i) {
                float before = channels[i];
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
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!used_.count(it.key()))
                checker_.Fail(At(it.key()), "unknown field \"" + it.key() + "\" for " + what_);
    }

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
        if (!std::isfinite(number) || number < low - slack || number > high + slack) {
            checker_.Fail(place, Shown(value) + " is out of range " + Range(low, high));
            return fallback;
        }
        return std::clamp(static_cast<float>(number), low, high);
    }

    engine::Vector3 CheckVector(const json& value, const std::string& place,
                                engine::Vector3 fallback, float low, float high) {
        if (!value.is_array() || value.size() != 3) {
            checker_.Fail(place, "expected a point: a list of three numbers [x, y, z]");
            return fallback;
        }
        engine::Vector3 out;
        int before = checker_.count();
        for (int i = 0; i < 3; ++i) out[i] = CheckNumber(value[i], Pointer(place, i), 0, low, high);
        return checker_.count() == before ? out : fallback;
    }

  private:
    const json& object_;
    std::string place_;
    Checker& checker_;
    std::string what_;
    std::set<std::string> used_;
};

constexpr float kWorld = 100000;  // how far from the origin anything may lie

void ReadStretches(Fields& fields, PathData& path, Checker& checker) {
    const json* list = fields.List("stretches", false);
    if (!list) return;
    float half = path.width / 2;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string place = Pointer(fields.At("stretches"), i);
        const json& item = (*list)[i];
        if (!item.is_object()) {
            checker.Fail(place, std::string("expected an object, found ") + TypeName(item));
            continue;
        }
        Fields stretch(item, place, checker, "a stretch");
        static constexpr const char* kKinds[] = {"ground", "ice", "gap"};
        std::string kind = stretch.Choice("kind", "ground", kKinds, true);
        SurfaceStretch out;
        out.kind = kind == "ice"   ? SurfaceKind::Ice
                   : kind == "gap" ? SurfaceKind::Gap
                                   : SurfaceKind::Ground;
        int before = checker.count();
        out.from = stretch.Number("from", 0, 0, path.length, true);
        out.to = stretch.Number("to", 0, 0, path.length, true);
        if (checker.count() == before && out.from >= out.to)
            checker.Fail(place, "\"from\" must be below \"to\"");
        before = checker.count();
        out.left = stretch.Number("left", -half, -half, half);
        out.right = stretch.Number("right", half, -half, half);
        if (checker.count() == before && out.left >= out.right)
            checker.Fail(place, "\"left\" must be below \"right\"");
        stretch.Done();
        path.stretches.push_back(out);
    }
}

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
        const json* points = fields.List("points", false);
        const json* anchors = fields.List("anchors", false);
        if (!points && !anchors && !fields.Has("points") && !fields.Has("anchors"))
            checker.Fail(place, "missing \"points\" or \"anchors\" for a path");
        if (points && anchors) checker.Fail(place, "give \"points\" or \"anchors\", not both");
        int before = checker.count();
        std::vector<engine::Vector3> read;
        const json* source = points ? points : anchors;
        std::string sourcePlace = fields.At(points ? "points" : "anchors");
        if (source)
            for (std::size_t p = 0; p < source->size(); ++p)
                read.push_back(
                    fields.CheckVector((*source)[p], Pointer(sourcePlace, p), {}, -kWorld, kWorld));
        if (points && (read.size() < 4 || (read.size() - 1) % 3 != 0))
            checker.Fail(sourcePlace,
                         std::to_string(read.size()) +
                             " control points; a path takes 3n + 1 of them (4, 7, 10, ...)");
        if (anchors && read.size() < 2)
            checker.Fail(sourcePlace, "a path takes at least 2 anchors");
        if (source && checker.count() == before) {
            engine::BezierPath bezier =
                points ? engine::BezierPath(read) : engine::BezierPath::FromAnchors(read);
            path.points = bezier.points();
            path.length = bezier.length();
            if (path.length < 2) checker.Fail(sourcePlace, "the path is too short (under 2 units)");
        }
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
        ReadStretches(fields, path, checker);
        fields.Done();
        level.paths.push_back(std::move(path));
    }
}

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
    if (level.paths.empty() || level.paths.back().points.empty() || !fields.Has("platform")) return;
    // The finishing flight runs along +z: the last path must end heading that way, with the
    // landing area ahead of its end.
    engine::BezierPath last(level.paths.back().points);
    engine::Vector3 end = last.GetPointAtDistance(last.length());
    engine::Vector3 heading = last.GetDirectionAtDistance(last.length());
    if (heading.z < std::cos(glm::radians(30.0f)))
        checker.Fail(
            Pointer(top.At("paths"), level.paths.size() - 1),
            "the last path must end heading along +z (within 30 degrees) for the finishing flight");
    if (finish.platform.z < end.z || finish.platform.z > end.z + 40)
        checker.Fail(fields.At("platform"),
                     "the end platform must lie 0 to 40 units beyond the last path's end "
                     "along z (" +
                         Range(end.z, end.z + 40) + ")");
}

const char* const kEffects[] = {"dress+", "dress-"};

void ReadKindFields(Fields& fields, ObjectData& object, const PathData* path) {
    float length = path ? path->length : kWorld;
    switch (object.kind) {
        case ObjectKind::Gate:
            object.effect = fields.Choice("effect", "dress+", kEffects, true);
            object.width = fields.Number("width", 2, 0.5f, 10);
            break;
        case ObjectKind::Saw:
            object.offset = fields.Number("offset", 0, -1000, 1000);
            object.rotationSpeed = fields.Number("rotationSpeed", 5, -90, 90);
            object.movable = fields.Bool("movable", false);
            object.rotatable = fields.Bool("rotatable", true);
            object.blade = fields.Choice("blade", "Blade", kBladeTypes);
            break;
        case ObjectKind::Swing:
            object.effect = fields.Choice("effect", "dress-", kEffects);
            break;
        case ObjectKind::Log:
            object.effect = fields.Choice("effect", "dress-", kEffects);
            object.width = fields.Number("width", 4, 0.5f, 10);
            break;
        case ObjectKind::Rotate:
        case ObjectKind::Spinner:
            object.effect = fields.Choice("effect", "", kEffects);
            object.speed =
                fields.Vector("speed",
                              object.kind == ObjectKind::Spinner ? engine::Vector3{0, 1, 0}
                                                                 : engine::Vector3{0, 90, 0},
                              -3600, 3600);
            break;
        case ObjectKind::Rotation:
            object.effect = fields.Choice("effect", "", kEffects);
            object.speed = {0, fields.Number("speed", 90, -3600, 3600), 0};
            break;
        case ObjectKind::Cloud:
            object.cloudSpeed = fields.Number("speed", 100, -1000, 1000);
            break;
        case ObjectKind::Hop: {
            object.effect = fields.Choice("effect", "", kEffects);
            object.hopTo = fields.Vector("to", {0, 0, 0}, -100, 100);
            object.hopDuration = fields.Number("duration", 1, 0, 10);
            object.curve.clear();
            if (const json* keys = fields.List("curve", false)) {
                float previous = -1;
                for (std::size_t k = 0; k < keys->size(); ++k) {
                    std::string place = Pointer(fields.At("curve"), k);
                    const json& key = (*keys)[k];
                    if (!key.is_array() || key.size() != 2) {
                        fields.Fail(place,
                                    "expected a curve key: a list of two numbers [t, value]");
                        continue;
                    }
                    float t = fields.CheckNumber(key[0], Pointer(place, 0), 0, 0, 1);
                    float v = fields.CheckNumber(key[1], Pointer(place, 1), 0, -10, 10);
                    if (t <= previous) fields.Fail(Pointer(place, 0), "curve keys must go up in t");
                    previous = t;
                    object.curve.push_back({t, v, 0});
                }
            }
            if (object.curve.size() < 2) object.curve = {{0, 1, 0}, {0.5f, 2, 0}, {1, 0, 0}};
            break;
        }
        case ObjectKind::Coin:
            object.count = fields.Integer("count", 1, 1, 100);
            object.spacing = fields.Number("spacing", 2, 0.5f, 50);
            object.targetScale = fields.Number("targetScale", 0.3f, 0, 5);
            object.duration = fields.Number("duration", 0.6f, 0.05f, 5);
            if (path && object.at + object.spacing * static_cast<float>(object.count - 1) > length)
                fields.Fail(fields.At("count"), "the row of coins runs past the end of its path");
            break;
        case ObjectKind::Bystander:
            break;
        case ObjectKind::Ragdoll:
            object.nameTag = fields.Text("nameTag", "");
            object.push = fields.Number("push", 45, 0, 1000);
            break;
        case ObjectKind::Damper:
            object.size = fields.Vector("size", {4, 2, 4}, 0.1f, 100);
            object.retainRate = fields.Number("retainRate", 0.65f, 0, 1);
            object.shouldDamp = fields.Bool("shouldDamp", true);
            object.shouldDampRotation = fields.Bool("shouldDampRotation", false);
            break;
        case ObjectKind::Gates:
            object.interval = fields.Number("interval", 10, 1, 1000);
            object.end = fields.Number("end", object.at + 20, 0, length, true);
            object.maxSequence = fields.Integer("maxSequence", 3, 1, 100);
            object.width = fields.Number("width", 2, 0.5f, 10);
            break;
        case ObjectKind::Rival: {
            static constexpr const char* kMoves[] = {"StandsStill", "MoveAlongX", "MoveAlongZ"};
            std::string move = fields.Choice("move", "StandsStill", kMoves);
            object.move = move == "MoveAlongX"   ? RivalMove::MoveAlongX
                          : move == "MoveAlongZ" ? RivalMove::MoveAlongZ
                                                 : RivalMove::StandsStill;
            object.movementDistance = fields.Number("movementDistance", 0, -100, 100);
            object.coins = fields.Integer("coins", 0, 0, 50);
            break;
        }
        case ObjectKind::Glow:
            object.highColor = fields.ColorValue("highColor", object.highColor);
            object.lowColor = fields.ColorValue("lowColor", object.lowColor);
            object.period = fields.Number("period", 2, 0.05f, 600);
            break;
    }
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
        auto kindIt = item.find("kind");
        if (kindIt == item.end()) {
            checker.Fail(place, "missing \"kind\" for a track object");
            continue;
        }
        bool known = false;
        for (ObjectKind kind : kAllKinds)
            if (kindIt->is_string() && kindIt->get<std::string>() == ObjectKindName(kind)) {
                object.kind = kind;
                known = true;
            }
        if (!known) {
            checker.Fail(Pointer(place, "kind"), "unknown object kind " + Shown(*kindIt));
            continue;
        }
        Fields fields(item, place, checker, std::string("a ") + ObjectKindName(object.kind));
        fields.Has("kind");
        int paths = static_cast<int>(level.paths.size());
        object.path = fields.Integer("path", 0, 0, std::max(0, paths - 1));
        const PathData* path = object.path < paths ? &level.paths[object.path] : nullptr;
        float length = path && path->length > 0 ? path->length : kWorld;
        object.at = fields.Number("at", 0, 0, length, true);
        object.x = fields.Number("x", 0, -50, 50);
        object.y = fields.Number("y", 0, -50, 50);
        object.turn = fields.Number("turn", 0, -360, 360);
        ReadKindFields(fields, object, path && path->length > 0 ? path : nullptr);
        if (object.kind == ObjectKind::Gates && object.end <= object.at)
            checker.Fail(fields.At("end"), "\"end\" must lie beyond \"at\"");
        fields.Done();
        level.objects.push_back(std::move(object));
    }
}

// "line:column" of a byte offset, for JSON that does not parse.
std::string LineColumn(std::string_view text, std::size_t offset) {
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
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& error) {
        std::string reason = error.what();
        // The place is given on its own; keep only what went wrong.
        if (auto column = reason.find("column "); column != std::string::npos)
            if (auto colon = reason.find(": ", column); colon != std::string::npos)
                reason = reason.substr(colon + 2);
        checker.Fail(LineColumn(text, error.byte == 0 ? 0 : error.byte - 1),
                     "not valid JSON: " + reason);
        return std::nullopt;
    }
    if (!root.is_object()) {
        checker.Fail("/", std::string("a level is a JSON object, found ") + TypeName(root));
        return std::nullopt;
    }
    LevelData level;
    level.file = file;
    Fields top(root, "", checker, "a level");
    level.name = top.Text("name", "");
    ReadPaths(top, level, checker);
    ReadFinish(top, level, checker);
    ReadObjects(top, level, checker);
    top.Done();
    if (checker.count() > 0) return std::nullopt;
    return level;
}

std::optional<LevelData> LevelLoader::LoadFile(const std::filesystem::path& file,
                                               std::vector<LevelError>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), "/", "cannot be read"});
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return Parse(content.str(), file.string(), errors);
}

/*
 * Turns a seed and a difficulty into a level as JSON, then writes that JSON out as text. Draft
 * makes a Drafter, whose constructor settles difficulty, hardness and length; Build then lays the
 * chain of paths, fills each with stretches and objects, and adds scenery. Fill walks along a
 * path, asks Choose for a challenge, digs gaps itself and leaves the rest to Place, which adds
 * objects through Object. All random choices draw on one generator, so their order is part of the
 * result: an extra draw changes what follows for the same seed. The challenge names are plain
 * strings that must match between Challenges, Choose, Fill and Place.
 */
#include "game/scenes/level_generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/log.h"
#include "game/scenes/track_objects/track_object_kind.h"

namespace {

using nlohmann::json;

// Units of ground around a gap and after a hop, and the room kept between two challenges.
constexpr float kClearAfterHop = 10;
// Beats start before this last stretch of a path, and gaps, ice and gate rows also end before it.
constexpr float kClearBeforeEnd = 8;

// Holds the state of a single draft. Build advances the generator, so a second call on the same
// object would give a different level.
class Drafter {
  public:
    explicit Drafter(const LevelGenerator::Request& request)
        : random_(request.seed * 2654435761u + 17), d_(std::max(1.0f, request.difficulty)) {
        // Hardness from 0 to 1, which scales widths, gaps, spacing and sway: 0 up to difficulty 6,
        // 0.5 at 15, and 1 from 24 on.
        t_ = std::clamp((d_ - 6) / 18, 0.0f, 1.0f);
        // Without a requested length, difficulty 1 gives 180 and 24 gives 387, with 420 as the
        // ceiling.
        length_ = request.length > 0 ? request.length : std::min(180 + 9 * (d_ - 1), 420.0f);
        // Applies to a requested length too: 1000 becomes 600.
        length_ = std::clamp(length_, 60.0f, 600.0f);
    }

    json Build() {
        // 1. The chain of paths, each a gentle curve, hopping from one to the next.
        int paths = !Has("hop between paths") ? 1 : d_ < 16 || length_ < 260 ? 2 : 3;
        // Narrower as it grows harder; in fifths, so half the width is a tenth too and a gap
        // can reach the edge exactly.
        width_ = std::round((4.4f - 1.0f * t_) * 5) / 5;
        json level = {{"name", "Drafted at difficulty " + Fixed(d_)},
                      {"paths", json::array()},
                      {"objects", json::array()}};
        // The paths share the length equally; the hops between them come on top of it.
        float z = 0, x = 0, each = length_ / static_cast<float>(paths);
        for (int p = 0; p < paths; ++p) {
            bool last = p == paths - 1;
            // The second path is raised by 1.5, and a third comes back down to 0.
            float y = p == 0 ? 0 : (p % 2 ? 1.5f : 0);
            json anchors = json::array();
            int bends = each > 120 ? 3 : 2;
            float sway = 1.5f + 4 * t_;
            anchors.push_back({Round(x), y, Round(z)});
            for (int b = 1; b <= bends; ++b)
                anchors.push_back({Round(Uniform(-sway, sway)), y,
                                   Round(z + each * static_cast<float>(b) / bends)});
            // The finishing flight runs along +z: the last path ends straight ahead.
            if (last) anchors.back()[0] = anchors[anchors.size() - 2][0];
            // Only the path's own fields go in here; the empty stretches array added below is what
            // Fill later appends to.
            json path = {{"anchors", anchors}, {"width", Round(width_)}};
            if (p == 0) path["startDistance"] = 2, path["endJumpPower"] = 3;
            path["stretches"] = json::array();
            level["paths"].push_back(path);
            // The next path starts at the x where this one ended, so a hop goes straight ahead
            // over 10 units of z. With two paths of 117, the first runs from 0 to 117 and the
            // second from 127 to 244.
            x = anchors.back()[0].get<float>();
            z += each + 10;
        }
        // By now z is already 10 past the last path's end, so the platform starts 12 beyond it,
        // and 1 below the zero level.
        level["finish"] = {{"platform", {Round(x), -1, Round(z + 2)}},
                           {"tiles", 10},
                           {"startColor", "#FFFFFF"},
                           {"endColor", Pick<std::string>({"#FF4080", "#8020FF", "#20A0FF",
                                                           "#FF8020", "#20C080"})}};
        // 2. Along each path, beat after beat, a challenge or a reward.
        for (int p = 0; p < paths; ++p) Fill(level, p, each);
        // 3. Scenery.
        Object(level, "glow", 0, each * 0.8f,
               {{"highColor", {2, 1.2, 2}}, {"lowColor", {0.3, 0.1, 0.3}}, {"period", 2}});
        // These draws come after the last Fill, so changing the scenery leaves the track of a
        // given seed as it was.
        Object(level, "cloud", 0, each * 0.4f,
               {{"x", Uniform(-16, -10)}, {"y", Uniform(7, 11)}, {"speed", 1.5}});
        return level;
    }

  private:
    // Steps count from 0, so difficulty 7 allows indices 0 to 6. A fraction lets in the next step:
    // 6.5 already has seven of them.
    bool Has(const std::string& challenge) const {
        const auto& steps = LevelGenerator::Challenges();
        for (std::size_t step = 0; step < steps.size() && static_cast<float>(step) < d_; ++step)
            if (std::find(steps[step].begin(), steps[step].end(), challenge) != steps[step].end())
                return true;
        return false;
    }
    // What this difficulty brings in beyond the base of the first level, if anything.
    std::string Newest() const {
        // The fraction is dropped here: 3.7 gives "swing", the third step. Difficulty 1 and those
        // from 16 up bring in nothing new.
        int n = static_cast<int>(d_);
        const auto& steps = LevelGenerator::Challenges();
        return n >= 2 && n <= static_cast<int>(steps.size()) ? steps[n - 1].front() : "";
    }

    // The standard leaves the distribution's algorithm open, so one seed may draft different
    // levels under different standard libraries.
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    template <class T>
    T Pick(std::initializer_list<T> items) {
        // The list must not be empty, or size() - 1 wraps round and the index runs past the end.
        std::size_t i = std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random_);
        return *(items.begin() + i);
    }
    // One decimal, as a designer would write it.
    static double Round(double v) { return std::round(v * 10) / 10; }
    static std::string Fixed(float v) {
        // to_string writes six decimals, cut here after the first: 7 becomes "7.000000", then
        // "7.0".
        std::string s = std::to_string(Round(v));
        return s.substr(0, s.find('.') + 2);
    }

    // Adds an object of a registered kind; numbers are kept inside the kind's ranges.
    void Object(json& level, const std::string& kind, int path, float at, json fields = {}) {
        // An unknown kind is logged and skipped, and the draft goes on without that object.
        const TrackObjectKind* registered = FindTrackObjectKind(kind);
        if (!registered) {
            engine::Log::Error("level generator: no track-object kind \"" + kind + "\"");
            return;
        }
        json object = {{"kind", kind}, {"path", path}, {"at", Round(at)}};
        for (auto& [name, value] : fields.items()) {
            const FieldSpec* field = registered->Field(name);
            // Left as given: fields the kind does not list, those measured within the path, and
            // arrays such as a speed vector.
            bool ranged = field && value.is_number() && !field->withinPath;
            if (ranged && field->type == FieldType::Integer)
                value = std::clamp(value.get<int>(), static_cast<int>(field->low),
                                   static_cast<int>(field->high));
            else if (ranged && field->type == FieldType::Number)
                value = std::clamp(value.get<float>(), field->low, field->high);
            // The clamp above turns a whole number in a Number field into a float, so 2 is written
            // as 2.0.
            if (value.is_number_float()) value = Round(value.get<float>());
            object[name] = value;
        }
        level["objects"].push_back(object);
    }

    // A lane across the track: its middle and how far to each side it is meant to be used.
    double Lane() { return Round(Uniform(-width_ / 4, width_ / 4)); }

    // Here length is the path's straight span along z. The curve is at least about as long, so
    // distances kept within it stay on the path.
    void Fill(json& level, int path, float length) {
        json& stretches = level["paths"][path]["stretches"];
        float half = width_ / 2;
        // The mean step between beats, from 17 down to 10; the loop varies it by a fifth either
        // way.
        float spacing = 17 - 7 * t_;
        float from = path == 0 ? 12 : kClearAfterHop;
        float end = length - kClearBeforeEnd;
        // Far enough back that the first gap on the path passes the distance test.
        float lastGapEnd = -100;
        std::string newest = Newest();
        // Kept per path, so the newest challenge gets the first beat of each path, not just of the
        // level.
        bool newestPlaced = false;
        // Ice stretches first: gaps may cut through them later, objects stand on them.
        if (Has("ice")) {
            // One stretch at first, two from hardness 0.4 and three from 0.8, on each path.
            int count = 1 + static_cast<int>(t_ * 2.5f);
            for (int i = 0; i < count; ++i) {
                // The max keeps the range in order on a short path: with a length of 30, end is 22
                // and the start falls between 10 and 11.
                float a = Uniform(from, std::max(from + 1, end - 30));
                float span = Uniform(15, 25 + 15 * t_);
                json ice = {
                    {"kind", "ice"}, {"from", Round(a)}, {"to", Round(std::min(a + span, end))}};
                // Ice on the right half only, leaving the left half as ground.
                if (Chance(0.3f * t_)) ice["left"] = 0, ice["right"] = Round(half);
                stretches.push_back(ice);
            }
        }
        // Counts 2 units before and after the ice as ice, and ignores which side a half-width
        // stretch covers.
        auto onIce = [&](float at) {
            for (const json& s : stretches)
                if (s["kind"] == "ice" && s["from"].get<float>() - 2 <= at &&
                    at <= s["to"].get<float>() + 2)
                    return true;
            return false;
        };
        for (float at = from; at < end; at += spacing * Uniform(0.8f, 1.2f)) {
            // The newest challenge first, so every level shows what it brings in.
            std::string pick =
                !newestPlaced && !newest.empty() && Placeable(newest) ? newest : Choose();
            if (pick == newest) newestPlaced = true;
            if (pick == "gaps") {
                // Gaps grow from 4 to 8 units long, while the ground required since the last one
                // shrinks from 12 to 8.
                float span = 4 + 4 * t_;
                if (at - lastGapEnd < 12 - 4 * t_ || at + span > end ||
                    (onIce(at) && !Has("gaps on ice"))) {
                    pick = "coins";
                } else {
                    // A lane of ground stays: from 2.2 wide down to 1.4.
                    float lane = 2.2f - 0.8f * t_;
                    bool middle = t_ > 0.3f && Chance(0.4f);
                    auto gap = [&](float left, float right) {
                        stretches.push_back({{"kind", "gap"},
                                             {"from", Round(at)},
                                             {"to", Round(at + span)},
                                             {"left", Round(left)},
                                             {"right", Round(right)}});
                    };
                    if (middle) {
                        // Both sides open, the lane in the middle.
                        gap(-half, -lane / 2);
                        gap(lane / 2, half);
                    } else if (Chance(0.5f)) {
                        // Leaves the lane at the right edge, the other branch at the left. At
                        // difficulty 24 the track is 3.4 wide and the lane 1.4, so the gap runs
                        // from -1.7 to 0.3.
                        gap(-half, half - lane);
                    } else {
                        gap(-half + lane, half);
                    }
                    lastGapEnd = at + span;
                    // Moves to the gap's far edge before the loop adds its step, so the next beat
                    // cannot stand in the gap.
                    at += span;
                    continue;
                }
            }
            // A row of coins or gates takes up track, so the next step is counted from its end.
            at = std::max(at, Place(level, pick, path, at, length));
        }
    }

    // Challenges that are a kind of object or stretch to put down (not a way of building).
    bool Placeable(const std::string& challenge) const {
        // These three change how other things are built: Build makes the hops, Place the movement,
        // and Fill allows the gaps on ice.
        return challenge != "hop between paths" && challenge != "moving hazards" &&
               challenge != "gaps on ice";
    }

    std::string Choose() {
        // Coins and gate pairs need no unlocking, so the menu is never empty. Ice is absent
        // because Fill lays it beforehand.
        std::vector<std::pair<std::string, float>> menu = {{"coins", 3}, {"gate pair", 3}};
        auto offer = [&](const std::string& c, float weight) {
            if (Has(c)) menu.push_back({c, weight});
        };
        offer("rival", 1.5f);
        offer("saw", 2);
        offer("swing", 1.2f);
        offer("gate row", 1);
        offer("log", 1.2f);
        offer("gaps", 2.5f + 3 * t_);
        offer("ring", 1);
        offer("hopper", 0.6f);
        offer("bystander", 0.5f);
        offer("turning ring", 0.8f);
        offer("spinner", 0.6f);
        offer("rag doll", 0.5f);
        float total = 0;
        for (auto& [name, weight] : menu) total += weight;
        // Weights are taken off the roll until it runs out. At difficulty 1 they are 3, 3 and 1.5:
        // a roll of 6.5 leaves 3.5, then 0.5, then falls below zero at "rival".
        float roll = Uniform(0, total);
        for (auto& [name, weight] : menu)
            if ((roll -= weight) <= 0) return name;
        // Reached only if float rounding leaves a remainder after the last weight.
        return "coins";
    }

    // Where the challenge placed ends along the path.
    float Place(json& level, const std::string& pick, int path, float at, float length) {
        bool moving = Has("moving hazards");
        // The level that brings movement in makes every saw and rival move.
        float moveChance = Newest() == "moving hazards" ? 1.0f : 0.6f;
        float side = Pick({-1.0f, 1.0f});
        // On a track 4.4 wide this gives gates 1.9 wide, set 1.2 to either side of the middle.
        double gateX = Round(width_ / 4 + 0.1f), gateWidth = Round(width_ / 2 - 0.3f);
        if (pick == "coins") {
            // The row ends on its path.
            int count =
                std::min(static_cast<int>(Uniform(3, 7)), static_cast<int>((length - at) / 2));
            if (count < 1) return at;
            Object(level, "coin", path, at, {{"x", Lane()}, {"count", count}, {"spacing", 2}});
            // The 2 is the spacing handed to the row above; change both together.
            return at + 2 * static_cast<float>(count);
        } else if (pick == "gate pair") {
            Object(level, "gate", path, at,
                   {{"x", side * gateX}, {"width", gateWidth}, {"effect", "dress+"}});
            Object(level, "gate", path, at,
                   {{"x", -side * gateX}, {"width", gateWidth}, {"effect", "dress-"}});
        } else if (pick == "rival") {
            json fields = {{"x", Lane()}, {"coins", static_cast<int>(Uniform(2, 4))}};
            if (moving && Chance(moveChance))
                fields["move"] = "MoveAlongX", fields["movementDistance"] = 2;
            Object(level, "rival", path, at, fields);
        } else if (pick == "saw") {
            json fields = {{"x", Lane()}, {"rotationSpeed", 9}};
            // A moving saw gives up its random lane for the middle of the track.
            if (moving && Chance(moveChance))
                fields["movable"] = true, fields["x"] = 0, fields["offset"] = Round(Uniform(0, 4));
            fields["blade"] =
                Pick<std::string>({"Stinger", "Cross", "Gyro", "Flower", "Blade", "Bloom"});
            Object(level, "saw", path, at, fields);
        } else if (pick == "swing") {
            Object(level, "swing", path, at, {{"effect", "dress-"}});
        } else if (pick == "gate row") {
            float end = std::min(at + 30, length - kClearBeforeEnd);
            // No room for more than one interval of 10, so coins take the spot. On a path of 117,
            // a row at 80 ends at 109, but one at 100 is replaced.
            if (end <= at + 10) return Place(level, "coins", path, at, length);
            Object(
                level, "gates", path, at,
                {{"end", Round(end)}, {"interval", 10}, {"width", gateWidth}, {"maxSequence", 2}});
            return end;
        } else if (pick == "log") {
            Object(level, "log", path, at, {{"x", side}, {"width", 2}});
        } else if (pick == "ring") {
            Object(level, "rotate", path, at,
                   {{"x", side * gateX},
                    {"speed", {0, 180, 0}},
                    {"effect", Pick<std::string>({"dress+", "dress-"})}});
        } else if (pick == "hopper") {
            // Starts beyond the edge, as half the track is at most 2.2 wide.
            Object(level, "hop", path, at,
                   {{"x", -side * 3.5f}, {"to", {side * 2, 0, 3}}, {"effect", "dress+"}});
        } else if (pick == "bystander") {
            float x = side * 1.2f;
            Object(level, "bystander", path, at, {{"x", x}});
            // Beats start more than 8 before the path's end, so 4 further on is still on the path.
            Object(level, "damper", path, at + 4,
                   {{"x", x}, {"y", 0.15}, {"size", {2.5, 3, 6}}, {"retainRate", 0.5}});
        } else if (pick == "turning ring") {
            Object(level, "rotation", path, at,
                   {{"x", side}, {"speed", 120}, {"effect", "dress-"}});
        } else if (pick == "spinner") {
            Object(level, "spinner", path, at,
                   {{"x", side * gateX}, {"speed", {0, 2, 0}}, {"effect", "dress+"}});
        } else if (pick == "rag doll") {
            Object(level, "ragdoll", path, at,
                   {{"x", side * 1.3f},
                    {"nameTag", Pick<std::string>({"Odette", "Siegfried", "Giselle", "Albrecht",
                                                   "Clara", "Aurora"})},
                    {"push", 35}});
        }
        // The remaining challenges count as a single spot. A name with no branch above also ends
        // here, having placed nothing.
        return at;
    }

    std::mt19937_64 random_;
    float d_ = 1, t_ = 0, length_ = 200, width_ = 5;
};

}  // namespace

const std::vector<std::vector<std::string>>& LevelGenerator::Challenges() {
    // The position is the difficulty that unlocks a step, so inserting one shifts all later ones.
    // Newest looks only at the first name of a step.
    static const std::vector<std::vector<std::string>> steps = {
        {"gate pair", "coins", "rival", "ice"},
        {"saw"},
        {"swing"},
        {"log"},
        {"gate row"},
        {"gaps"},
        {"hop between paths"},
        {"moving hazards"},
        {"ring"},
        {"hopper"},
        {"bystander"},
        {"turning ring"},
        {"spinner"},
        {"rag doll"},
        {"gaps on ice"},
    };
    return steps;
}

nlohmann::json LevelGenerator::Draft(const Request& request) {
    return Drafter(request).Build();
}

std::string LevelGenerator::Text(const nlohmann::json& level) {
    // Only the name has a fallback: paths, finish and objects must be present, since reading a
    // missing key of a const json is undefined.
    std::string out = "{\n  \"name\": " + level.value("name", json("")).dump() + ",\n";
    out += "  \"paths\": [\n";
    const json& paths = level["paths"];
    for (std::size_t p = 0; p < paths.size(); ++p) {
        // A copy, so the stretches can be taken out and written last, one to a line.
        json path = paths[p];
        json stretches = path["stretches"];
        path.erase("stretches");
        std::string line = path.dump();
        // Drops the closing brace so the stretches can follow; it is put back after them. The path
        // needs at least one other field, or the comma would come straight after the opening
        // brace.
        line.pop_back();
        out += "    " + line + ", \"stretches\": [";
        for (std::size_t s = 0; s < stretches.size(); ++s)
            out += (s ? ",\n      " : "\n      ") + stretches[s].dump();
        out += stretches.empty() ? "]}" : "\n    ]}";
        out += p + 1 < paths.size() ? ",\n" : "\n";
    }
    out += "  ],\n  \"finish\": " + level["finish"].dump() + ",\n  \"objects\": [\n";
    const json& objects = level["objects"];
    for (std::size_t o = 0; o < objects.size(); ++o)
        out += "    " + objects[o].dump() + (o + 1 < objects.size() ? ",\n" : "\n");
    out += "  ]\n}\n";
    return out;
}

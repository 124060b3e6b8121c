#pragma once
// A level as its file describes it: the chain of paths with the track surface along each,
// the finish (end platform and numbered landing tiles) and the objects on the track.
// Read and checked by LevelLoader; turned into a scene by LevelSceneBuilder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/transform.h"
#include "engine/graphics/color.h"
#include "game/scenes/track_objects/object_fields.h"

enum class SurfaceKind { Ground, Ice, Gap };

// A stretch of one path's surface, from..to along the path, left..right across it
// (lateral offsets, negative to the left). Later stretches lie over earlier ones.
struct SurfaceStretch {
    SurfaceKind kind = SurfaceKind::Ground;
    float from = 0, to = 0;
    float left = 0, right = 0;
};

struct PathData {
    // Bezier control points: anchor, control, control, anchor, ... (3n + 1 of them).
    std::vector<engine::Vector3> points;
    float startDistance = 0;
    float endJumpPower = 0;
    float width = 4;
    std::vector<SurfaceStretch> stretches;
    // Length of the path built from the points, filled by the loader.
    float length = 0;
};

struct FinishData {
    // Start of the landing area; the flight lands along +z from here.
    engine::Vector3 platform{0, 0, 0};
    float platformLength = 10;
    int tiles = 10;
    float tileLength = 10;
    engine::Color startColor = engine::Color::white();
    engine::Color endColor = engine::Color::red();
};

// One object on the track, placed at distance `at` along path `path`, `x` to the side and
// `y` above the surface, turned `turn` degrees about the vertical. `kind` names its
// registration (game/scenes/track_objects/kinds/<kind>.cpp); the kind's own fields are in
// `values`, and the getters give the kind's default for a field the entry leaves out. Asking
// for a field the kind does not have is a programming error: it is logged and gives a zero.
struct ObjectData {
    std::string kind = "gate";
    std::string place;  // where it stands in the file, for messages
    int path = 0;
    float at = 0;
    float x = 0;
    float y = 0;
    float turn = 0;
    FieldValues values;

    float Number(std::string_view field) const;
    int Integer(std::string_view field) const;
    bool Bool(std::string_view field) const;
    // Texts and choices.
    const std::string& Text(std::string_view field) const;
    engine::Vector3 Vector(std::string_view field) const;
    engine::Color ColorOf(std::string_view field) const;
    const std::vector<CurveKey>& Curve(std::string_view field) const;
    // Whether the entry gives the field itself.
    bool Has(std::string_view field) const { return values.find(field) != values.end(); }
    ObjectData& Set(std::string_view field, FieldValue value) {
        values.insert_or_assign(std::string(field), std::move(value));
        return *this;
    }
    ObjectData& Set(std::string_view field, const char* text) {
        return Set(field, FieldValue(std::string(text)));
    }
};

struct LevelData {
    std::string file;
    std::string name;
    std::vector<PathData> paths;
    FinishData finish;
    std::vector<ObjectData> objects;
};

#pragma once
// A level as its file describes it: the chain of paths with the track surface along each,
// the finish (end platform and numbered landing tiles) and the objects on the track.
// Read and checked by LevelLoader; turned into a scene by LevelSceneBuilder.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/graphics/color.h"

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

enum class ObjectKind {
    Gate,
    Saw,
    Swing,
    Log,
    Rotate,
    Rotation,
    Spinner,
    Cloud,
    Hop,
    Coin,
    Bystander,
    Ragdoll,
    Damper,
    Gates,
    Rival,
    Glow,
};

enum class RivalMove { StandsStill, MoveAlongX, MoveAlongZ };

// One object on the track, placed at distance `at` along path `path`, `x` to the side and
// `y` above the surface, turned `turn` degrees about the vertical. The other members are
// the kind's own values; those a kind does not use stay at their defaults.
struct ObjectData {
    ObjectKind kind = ObjectKind::Gate;
    std::string place;  // where it stands in the file, for messages
    int path = 0;
    float at = 0;
    float x = 0;
    float y = 0;
    float turn = 0;

    std::string effect;  // "dress+" or "dress-": gates, swings, logs, spinners
    float width = 2;     // gates, logs
    // saw
    float offset = 0;
    float rotationSpeed = 5;
    bool movable = false;
    bool rotatable = true;
    std::string blade = "Blade";
    // rotate, spinner: degrees per second about each axis; rotation: the y of it
    engine::Vector3 speed{0, 90, 0};
    // cloud
    float cloudSpeed = 100;
    // hop: curve keys (t, value), where to and how long
    std::vector<engine::Vector3> curve;  // x = t, y = value
    engine::Vector3 hopTo{0, 0, 0};
    float hopDuration = 1;
    // coin: a row of `count` coins `spacing` apart along the path
    int count = 1;
    float spacing = 2;
    float targetScale = 0.3f;
    float duration = 0.6f;
    // bystander, ragdoll
    std::string nameTag;
    float push = 45;
    // damper
    engine::Vector3 size{4, 2, 4};
    float retainRate = 0.65f;
    bool shouldDamp = true;
    bool shouldDampRotation = false;
    // gates: a pair of gates every `interval` from `at` to `end`
    float interval = 10;
    float end = 20;
    int maxSequence = 3;
    // rival
    RivalMove move = RivalMove::StandsStill;
    float movementDistance = 0;
    int coins = 0;
    // glow
    engine::Color highColor{2, 2, 2, 1};
    engine::Color lowColor{0.2f, 0.2f, 0.2f, 1};
    float period = 2;
};

struct LevelData {
    std::string file;
    std::string name;
    std::vector<PathData> paths;
    FinishData finish;
    std::vector<ObjectData> objects;
};

const char* ObjectKindName(ObjectKind kind);

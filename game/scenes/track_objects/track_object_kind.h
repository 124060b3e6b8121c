#pragma once
// One registration per kind of track object: its name in level files, its own fields with
// their types, ranges and defaults, the checks across them, and its builder. The level
// loader reads and checks entries by the registration, TrackObjects::Build builds them by
// it, and tools (the level generator, docs) list the kinds and their ranges from it.
//
// Adding a kind is one new file, game/scenes/track_objects/kinds/<name>.cpp, defining
//
//     TRACK_OBJECT_KIND(<name>) { return {.name = "<name>", .fields = {...}, .build = ...}; }
//
// The build collects that file's registration by its file name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/path/path_creator.h"
#include "game/scenes/level_data.h"
#include "game/scenes/track_objects/object_fields.h"

enum class FieldType { Number, Integer, Bool, Text, Choice, Vector, Color, Curve };

struct FieldSpec {
    std::string name;
    FieldType type = FieldType::Number;
    FieldValue fallback;
    // Number and Integer: the value; Vector: each axis; Curve: each key's value (t runs 0 to 1).
    float low = 0, high = 0;
    // Choice: the texts allowed.
    std::vector<std::string> choices;
    bool required = false;
    // The upper bound is the length of the object's path (`high` is ignored).
    bool withinPath = false;

    FieldSpec Required() && {
        required = true;
        return std::move(*this);
    }
    FieldSpec WithinPath() && {
        withinPath = true;
        return std::move(*this);
    }
};

FieldSpec NumberField(std::string name, float fallback, float low, float high);
FieldSpec IntegerField(std::string name, int fallback, int low, int high);
FieldSpec BoolField(std::string name, bool fallback);
FieldSpec TextField(std::string name, std::string fallback);
FieldSpec ChoiceField(std::string name, std::string fallback, std::vector<std::string> choices);
FieldSpec VectorField(std::string name, engine::Vector3 fallback, float low, float high);
FieldSpec ColorField(std::string name, engine::Color fallback);
FieldSpec CurveField(std::string name, std::vector<CurveKey> fallback, float low, float high);

// "dress+" grows the tutu, "dress-" shrinks it.
const std::vector<std::string>& EffectChoices();

struct TrackObjectKind {
    // Reports a problem with one of the entry's fields: (field name, reason).
    using Report = std::function<void(const std::string& field, const std::string& reason)>;
    // Builds the object under `parent`. `path` is the path it stands on; null when it is
    // built on its own (tests). Unless `placesItself`, the object is made at the parent's
    // origin facing +z and TrackObjects::Build stands it on its path.
    using Builder = std::function<engine::GameObject&(
        const ObjectData& data, engine::Transform* parent, const engine::PathCreator* path)>;

    std::string name{};
    std::vector<FieldSpec> fields{};
    Builder build{};
    // Checks across fields once they are read; `pathLength` is 0 when the path is unknown.
    std::function<void(const ObjectData& data, float pathLength, const Report& report)> check{};
    // Rows lay out their members along the path themselves.
    bool placesItself = false;
    // Figures turn round (180) to face the dancer coming towards them.
    float faceDancer = 0;

    const FieldSpec* Field(std::string_view field) const;
};

// Every kind, ordered by name.
const std::vector<TrackObjectKind>& TrackObjectKinds();
// The kind of that name, or null.
const TrackObjectKind* FindTrackObjectKind(std::string_view name);

#define TRACK_OBJECT_KIND(file_name) TrackObjectKind TrackObjectKindOf_##file_name()

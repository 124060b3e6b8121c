/*
 * Gathers the registrations of the track object kinds into one list sorted by name, and reads an
 * object's fields against it. The field helpers build the specs that each registration holds, with
 * the default stored under the type its getter will ask for. A getter looks first in the entry's
 * own values, then finds the kind by name and takes the default from its spec. The list is built
 * on first use and stays unchanged afterwards, so pointers and references into it remain valid.
 */
#include "game/scenes/track_objects/track_object_kind.h"

#include <algorithm>

#include "engine/core/log.h"

// The kinds' registrations, one KIND(file name) per file of kinds/, listed by the build.
#define KIND(file_name) TRACK_OBJECT_KIND(file_name);
#include "game/track_object_kinds.inc"
#undef KIND

namespace {

// Kinds of field without a range, such as Bool, Text and Choice, leave both bounds at 0.
FieldSpec Spec(std::string name, FieldType type, FieldValue fallback, float low = 0,
               float high = 0) {
    FieldSpec spec;
    spec.name = std::move(name);
    spec.type = type;
    spec.fallback = std::move(fallback);
    spec.low = low;
    spec.high = high;
    return spec;
}

}  // namespace

FieldSpec NumberField(std::string name, float fallback, float low, float high) {
    return Spec(std::move(name), FieldType::Number, fallback, low, high);
}
FieldSpec IntegerField(std::string name, int fallback, int low, int high) {
    // The bounds share the float members of the spec, while the default stays an int, the type
    // Integer() looks up.
    return Spec(std::move(name), FieldType::Integer, fallback, static_cast<float>(low),
                static_cast<float>(high));
}
FieldSpec BoolField(std::string name, bool fallback) {
    return Spec(std::move(name), FieldType::Bool, fallback);
}
FieldSpec TextField(std::string name, std::string fallback) {
    return Spec(std::move(name), FieldType::Text, std::move(fallback));
}
// The default is held as a string, just like a Text field's, so ObjectData::Text reads both.
FieldSpec ChoiceField(std::string name, std::string fallback, std::vector<std::string> choices) {
    FieldSpec spec = Spec(std::move(name), FieldType::Choice, std::move(fallback));
    spec.choices = std::move(choices);
    return spec;
}
FieldSpec VectorField(std::string name, engine::Vector3 fallback, float low, float high) {
    return Spec(std::move(name), FieldType::Vector, fallback, low, high);
}
FieldSpec ColorField(std::string name, engine::Color fallback) {
    return Spec(std::move(name), FieldType::Color, fallback, 0, 16);
}
FieldSpec CurveField(std::string name, std::vector<CurveKey> fallback, float low, float high) {
    return Spec(std::move(name), FieldType::Curve, std::move(fallback), low, high);
}

const std::vector<std::string>& EffectChoices() {
    static const std::vector<std::string> effects = {"dress+", "dress-"};
    return effects;
}

// The pointer leads into this kind's own vector, so it lasts only while the kind lives and its
// fields are not changed.
const FieldSpec* TrackObjectKind::Field(std::string_view field) const {
    for (const FieldSpec& spec : fields)
        if (spec.name == field) return &spec;
    return nullptr;
}

const std::vector<TrackObjectKind>& TrackObjectKinds() {
    static const std::vector<TrackObjectKind> kinds = [] {
        std::vector<TrackObjectKind> list;
// The list included at the top to declare the registration functions is included again, with KIND
// now calling each one and storing its result.
#define KIND(file_name) list.push_back(TrackObjectKindOf_##file_name());
#include "game/track_object_kinds.inc"
#undef KIND
        // Sorting makes the order independent of the order in which the build lists the files.
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        return list;
    }();
    return kinds;
}

const TrackObjectKind* FindTrackObjectKind(std::string_view name) {
    for (const TrackObjectKind& kind : TrackObjectKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

namespace {

// The entry's value of `field`, else the kind's default; null (and logged) when the kind has
// no such field of that type.
template <typename T>
const T* Lookup(const ObjectData& data, std::string_view field) {
    // A value held under another type is passed over, not converted, and the search goes on to the
    // default.
    if (auto it = data.values.find(field); it != data.values.end())
        if (const T* value = std::get_if<T>(&it->second)) return value;
    const TrackObjectKind* kind = FindTrackObjectKind(data.kind);
    const FieldSpec* spec = kind ? kind->Field(field) : nullptr;
    if (spec)
        if (const T* value = std::get_if<T>(&spec->fallback)) return value;
    engine::Log::Error("a " + data.kind + " has no field \"" + std::string(field) +
                       "\" of that type");
    return nullptr;
}

template <typename T>
T ValueOr(const ObjectData& data, std::string_view field) {
    // With neither a value nor a default of this type, the result is T{}, such as 0 or false,
    // after Lookup has logged the error.
    const T* value = Lookup<T>(data, field);
    return value ? *value : T{};
}

}  // namespace

float ObjectData::Number(std::string_view field) const {
    // A whole number set from code reads as a number too.
    if (auto it = values.find(field); it != values.end())
        if (const int* whole = std::get_if<int>(&it->second)) return static_cast<float>(*whole);
    // Ints must be caught before this, since Lookup<float> passes over them: a glow period set to
    // the int 3 would otherwise read as its default, 2.
    return ValueOr<float>(*this, field);
}
int ObjectData::Integer(std::string_view field) const {
    return ValueOr<int>(*this, field);
}
bool ObjectData::Bool(std::string_view field) const {
    return ValueOr<bool>(*this, field);
}
const std::string& ObjectData::Text(std::string_view field) const {
    // Text returns a reference, so the fallback is static to outlive the call. Otherwise the
    // reference leads into the entry's values or the registration, and a caller must not keep it
    // beyond the entry.
    static const std::string none;
    const std::string* value = Lookup<std::string>(*this, field);
    return value ? *value : none;
}
engine::Vector3 ObjectData::Vector(std::string_view field) const {
    return ValueOr<engine::Vector3>(*this, field);
}
engine::Color ObjectData::ColorOf(std::string_view field) const {
    return ValueOr<engine::Color>(*this, field);
}
const std::vector<CurveKey>& ObjectData::Curve(std::string_view field) const {
    static const std::vector<CurveKey> none;
    const std::vector<CurveKey>* value = Lookup<std::vector<CurveKey>>(*this, field);
    return value ? *value : none;
}

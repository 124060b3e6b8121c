// gates: from "at" to "end" (included) along its path, every "interval" units, a pair of
// gates "width" wide side by side, one "dress+" and one "dress-"; which side grows is random
// but the same side never grows more than "maxSequence" pairs in a row.
#include <cmath>

#include "engine/core/log.h"
#include "engine/graphics/primitive_mesh.h"
#include "game/run/base_class.h"
#include "game/run/gates_placement.h"
#include "game/scenes/track_objects.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

GameObject& BuildGateRow(const ObjectData& data, engine::Transform* parent,
                         const engine::PathCreator* path) {
    GameObject& row = Child("Gates", parent);
    if (!path) {
        engine::Log::Error("gates " + data.place + ": a row of gates needs its path");
        return row;
    }
    float interval = data.Number("interval");
    float end = data.Number("end");
    float width = data.Number("width");
    auto& placement = row.AddComponent<GatesPlacement>();
    // The component's pointer is not const, hence the cast; the row itself only reads the path.
    placement.pathCreator = const_cast<engine::PathCreator*>(path);
    placement.startDistance = data.at;
    placement.interval = interval;
    placement.endDistance = end;
    placement.maxSequence = data.Integer("maxSequence");
    placement.mainObject = &row;
    // Each gate's centre is half a width plus 0.1 from the middle: width 2 gives -1.1 and 1.1,
    // with 0.2 between the two openings.
    float side = width / 2 + 0.1f;
    // Zero would divide by zero below; written as a negation, the test also turns away a value
    // that is not a number.
    if (!(interval > 0)) {
        engine::Log::Error("gates " + data.place + ": the interval must be above 0");
        return row;
    }
    // Counted in whole steps, so rounding cannot drop or add the last pair.
    int pairs = static_cast<int>(std::floor((end - data.at) / interval + 1e-3f)) + 1;
    // From 10 to 40 every 10 units gives 3 steps and so 4 pairs, at 10, 20, 30 and 40. An end
    // before the start gives a count of zero or less, and the row stays empty.
    for (int index = 0; index < pairs; ++index) {
        // Worked out from the index rather than added up, so rounding errors do not grow along the
        // row.
        float at = data.at + interval * static_cast<float>(index);
        placement.placingPoint = at;
        // One draw settles the whole pair: 1 makes the left gate grow the tutu, anything else the
        // right one.
        bool growLeft = placement.GetRandom() == 1;
        GameObject& pair = Child("Pair" + std::to_string(index), &row.transform());
        pair.transform().SetPosition(TrackObjects::PlacePosition(*path, at, data.x, data.y));
        pair.transform().SetRotation(TrackObjects::PlaceRotation(*path, at, data.turn));
        for (bool left : {true, false}) {
            GameObject& gate = Child(left ? "Left" : "Right", &pair.transform());
            // Sides are local to the pair, which already has the track's position and heading, so
            // the gates stay level with each other across a curve.
            gate.transform().SetLocalPosition({left ? -side : side, 0, 0});
            // The comparison holds for exactly one of the two sides, so a pair can never have two
            // gates of the same effect.
            MakeGate(gate, left == growLeft ? BaseClass::DRESS_INCREASE : BaseClass::DRESS_DECREASE,
                     width);
        }
        // The component is given the first pair only; the later ones are reached through the row.
        if (index == 0) placement.doubleGate = &pair;
    }
    return row;
}

}  // namespace

// placesItself keeps TrackObjects::Build from moving the row after its pairs have been set along
// the path.
TRACK_OBJECT_KIND(gates) {
    return {.name = "gates",
            .fields = {NumberField("interval", 10, 1, 1000),
                       NumberField("end", 20, 0, 0).Required().WithinPath(),
                       IntegerField("maxSequence", 3, 1, 100), NumberField("width", 2, 0.5f, 10)},
            .build = BuildGateRow,
            .check =
                [](const ObjectData& data, float, const TrackObjectKind::Report& report) {
                    // An end equal to the start is reported too, although it would still build one
                    // pair. The test waits for a given end, so the default of 20 is never judged.
                    if (data.Has("end") && data.Number("end") <= data.at)
                        report("end", "\"end\" must lie beyond \"at\"");
                },
            .placesItself = true};
}

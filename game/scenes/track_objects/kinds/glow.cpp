// glow: pillars with crystals whose glow pulses from "highColor" to "lowColor" and back every
// "period" seconds.
#include "engine/graphics/primitive_mesh.h"
#include "game/run/hdr_color_blink.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

// Two pillars each topped by a crystal; every renderer of them pulses.
void GlowLook(GameObject& arch, HDRColorBlink& blink) {
    // The side is both the sign of the x offset and the choice of name: -1 gives PillarL at x =
    // -2.6, +1 gives PillarR at x = 2.6.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& pillar = Child(side < 0 ? "PillarL" : "PillarR", &arch.transform());
        pillar.transform().SetLocalPosition({side * 2.6f, 1.5f, 0});
        blink.renderers.emplace_back(
            &Show(pillar, engine::PrimitiveMesh::Cylinder(0.2f, 3), {1, 0.9f, 1, 1}));
        // The crystal hangs under its pillar, so the heights add up: 1.5 + 1.8 puts it 3.3 above
        // the arch's origin.
        GameObject& crystal = Child("Crystal", &pillar.transform());
        crystal.transform().SetLocalPosition({0, 1.8f, 0});
        blink.renderers.emplace_back(
            &Show(crystal, engine::PrimitiveMesh::Cone(0.35f, 0.7f, 6), {0.9f, 0.8f, 1, 1}));
    }
}

GameObject& BuildGlow(const ObjectData& data, engine::Transform* parent,
                      const engine::PathCreator*) {
    GameObject& arch = Child("Glow", parent);
    auto& blink = arch.AddComponent<HDRColorBlink>();
    blink.highColor = data.ColorOf("highColor");
    blink.lowColor = data.ColorOf("lowColor");
    blink.period = data.Number("period");
    // The look comes after the component because it fills the component's renderer list as it
    // makes each piece; a piece shown without being added there would not pulse.
    GlowLook(arch, blink);
    return arch;
}

}  // namespace

TRACK_OBJECT_KIND(glow) {
    // The default high colour of 2 is beyond plain white, which ColorField's limit of 16 permits.
    // The period's range starts at 0.05, so it excludes zero.
    return {.name = "glow",
            .fields = {ColorField("highColor", {2, 2, 2, 1}),
                       ColorField("lowColor", {0.2f, 0.2f, 0.2f, 1}),
                       NumberField("period", 2, 0.05f, 600)},
            .build = BuildGlow};
}

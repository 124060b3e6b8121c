/*
 * Assembles a dancer from procedural meshes hung on an animated skeleton, and dresses her by
 * switching piece objects on and off. BuildDancerFigure creates the rig first, since the body and
 * costume builders look up its bones, then the pieces, the tutu and finally the optional player
 * extras and outfit. Pieces are gathered in normal and premium lists that are joined before
 * dressing reads them. Basic meshes and tutu textures are shared between figures, while each
 * figure has its own skin and tutu materials, because dressing edits those in place.
 * AddPlayerDancer builds on this and copies the resulting pointers into the player's controller.
 */
#include "game/scenes/dancer_figure.h"

#include <memory>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/graphics/procedural_texture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "game/run/player_controller.h"
#include "game/scenes/art/figure_shapes.h"
#include "game/scenes/art/mesh_builder.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::PrimitiveMesh;
using engine::ProceduralTexture;
using engine::Texture;
using engine::Transform;
using engine::Vector3;

namespace {

// The piece builders loop over the sum of these two counts, and an index below kNormalItems goes
// to the normal list: 0 to 3 are normal, 4 and 5 premium. Raising either count also needs new rows
// in the name, style and look tables, new switch cases and a new tutu pattern.
constexpr int kNormalItems = 4;
constexpr int kPremiumItems = 2;
// Must equal the number of colours in SkinColors: FigureCatalogue reports this constant, while
// dressing goes by the list's real size.
constexpr int kSkinTones = 5;
// Height of the tutu's waist above the feet.
constexpr float kTutuHeight = 0.95f;

using MeshPtr = std::shared_ptr<Mesh>;
using MaterialPtr = std::shared_ptr<Material>;

// The shapes every figure shares: built once, copied by a figure only if it edits one.
struct Shapes {
    // Ball, capsule and cone use a radius of 0.5, so a part's x scale reads as its full width:
    // 0.13 gives a ball 0.13 across. Ring, disc and bubble use 1, so there the scale reads as the
    // radius.
    MeshPtr ball = PrimitiveMesh::Sphere(0.5f, 12, 8);
    MeshPtr capsule = PrimitiveMesh::Capsule(0.5f, 2, 12, 4);
    MeshPtr box = PrimitiveMesh::Box({1, 1, 1});
    MeshPtr cone = PrimitiveMesh::Cone(0.5f, 1, 12);
    MeshPtr ring = PrimitiveMesh::Torus(1, 0.12f, 20, 6);
    MeshPtr disc = PrimitiveMesh::Disc(1, 24);
    MeshPtr bubble = PrimitiveMesh::Sphere(1, 24, 16);
};
const Shapes& SharedShapes() {
    // The function-local static builds the shapes on the first call and keeps them alive until the
    // program exits, even while no figure exists.
    static const Shapes shapes;
    return shapes;
}

// Each call makes a new material, so parts change together only when they are given the same
// pointer. The textured materials in this code pass white as their colour, the neutral tint.
MaterialPtr MakeMaterial(std::string name, Color color, Color emission = Color::black(),
                         std::shared_ptr<Texture> texture = nullptr) {
    auto material = std::make_shared<Material>(std::move(name), color);
    material->emissionColor = emission;
    material->mainTexture = std::move(texture);
    return material;
}

using art::Hex;

const std::vector<Color>& SkinColors() {
    // The position in this list is the skin tone id that DressFigure picks by, so reordering it
    // changes what a given id looks like.
    static const std::vector<Color> colors{Hex("#F6D7C3"), Hex("#EBC09E"), Hex("#C9956B"),
                                           Hex("#8D5A3B"), Hex("#5A3825")};
    return colors;
}

// Tutu patterns: four normal, two premium.
const std::vector<std::shared_ptr<Texture>>& TutuPatterns() {
    // The lambda runs once and lets the textures be named before the list becomes const. The
    // position is the tutu id, and BuildDancerFigure splits the list after the first kNormalItems
    // entries, so normal patterns must come first.
    static const std::vector<std::shared_ptr<Texture>> patterns = [] {
        std::vector<std::shared_ptr<Texture>> out{
            ProceduralTexture::Solid(32, 32, Hex("#F7A8C8")),
            ProceduralTexture::Stripes(64, 64, Hex("#FFFFFF"), Hex("#FF5C9D"), 8),
            ProceduralTexture::Dots(64, 64, Hex("#C8A2E8"), Hex("#FFFFFF"), 16, 4),
            ProceduralTexture::Checks(64, 64, Hex("#A8E6CF"), Hex("#E8FFF4"), 8),
            ProceduralTexture::Gradient(64, 64, Hex("#FFD54F"), Hex("#FF8F00")),
            ProceduralTexture::Stripes(64, 64, Hex("#7E57C2"), Hex("#4FC3F7"), 6,
                                       engine::PatternDirection::Diagonal),
        };
        const char* names[] = {"Tutu_Blush",       "Tutu_Candy",  "Tutu_Lilac_Dots",
                               "Tutu_Mint_Checks", "Tutu_Golden", "Tutu_Aurora"};
        // Names are paired with textures by index and the loop follows the texture count, so a
        // pattern added above needs a name here as well.
        for (std::size_t i = 0; i < out.size(); ++i) out[i]->name = names[i];
        return out;
    }();
    return patterns;
}

const std::vector<Color>& TutuColors() {
    // One plain colour per pattern, in the order of TutuPatterns: entry 2 is the first colour of
    // the dots, entry 4 the first colour of the gradient.
    static const std::vector<Color> colors{Hex("#F7A8C8"), Hex("#FF80AB"), Hex("#C8A2E8"),
                                           Hex("#A8E6CF"), Hex("#FFD54F"), Hex("#7E57C2")};
    return colors;
}

// One mesh part of a piece: shape, material and local pose under the piece's object.
GameObject& AddPart(Transform& parent, std::string name, const MeshPtr& mesh,
                    const MaterialPtr& material, Vector3 position, Vector3 scale = {1, 1, 1},
                    Vector3 euler = {0, 0, 0}) {
    // The pose set below is local to `parent`, so a part hung on a bone moves with the animation
    // without further code.
    GameObject& part = engine::CreateGameObject(std::move(name), &parent);
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalScale(scale);
    part.transform().SetLocalEulerAngles(euler);
    part.AddComponent<engine::MeshFilter>(mesh);
    part.AddComponent<engine::MeshRenderer>(material);
    return part;
}

// A costume piece: an empty holder under `bone`, hidden until worn.
GameObject& AddPiece(Transform& bone, std::string name) {
    GameObject& piece = engine::CreateGameObject(std::move(name), &bone);
    // Switching off the holder hides all parts below it, so DressFigure toggles one object per
    // item however many parts the item has.
    piece.SetActive(false);
    return piece;
}

// The bones the pieces hang from; the rig object itself when the controller is missing.
struct Bones {
    engine::Animator* animator = nullptr;
    // Must be set before the first lookup: operator() dereferences it without a check, while
    // `animator` may be null.
    Transform* fallback = nullptr;
    Transform& operator()(std::string_view name) const {
        // Without an animator, a rig or a transform for the named bone, the lookup gives
        // `fallback`. The figure still gets all its parts then, but they gather around that one
        // object and do not follow the missing bones.
        if (animator && animator->rig())
            if (Transform* bone = animator->BoneTransform(animator->rig()->IndexOf(name)))
                return *bone;
        return *fallback;
    }
};

// Hangs one rigid part on each bone. Limb meshes are shifted along negative y from their joint, so
// turning the bone swings the whole segment about it. Head, neck, limbs and the torso's slot 0 all
// hold the same `skin` pointer, which is why one colour change in DressFigure recolours all of
// them.
void BuildBody(const Bones& bone, const MaterialPtr& skin, const MaterialPtr& leotardBase,
               DancerFigure& figure) {
    const art::FigureShapes& s = art::DancerShapes();
    // Her face and shoes keep their own colours whatever the skin.
    static const MaterialPtr face = MakeMaterial("Face", Color::white());
    // Static like the face material above: all figures share the two, so editing either one for a
    // single dancer would show on every other.
    static const MaterialPtr shoes = [] {
        auto satin = MakeMaterial("Pointe", Color::white());
        satin->SetFloat(Material::kGlossiness, 0.6f);
        return satin;
    }();
    AddPart(bone("head"), "Head", s.head, skin, {0, 0.1f, 0});
    AddPart(bone("head"), "Face", s.face, face, {0, 0.1f, 0});
    AddPart(bone("neck"), "Neck", s.neck, skin, {0, 0.05f, 0});
    for (const char* side : {"L", "R"}) {
        // The suffix has to match the skeleton's bone names: side "L" looks up the bone
        // "upperArm.L" and names the part "UpperArm.L".
        std::string sfx = std::string(".") + side;
        AddPart(bone("upperArm" + sfx), "UpperArm" + sfx, s.upperArm, skin, {0, -0.14f, 0});
        AddPart(bone("lowerArm" + sfx), "LowerArm" + sfx, s.lowerArm, skin, {0, -0.125f, 0});
        AddPart(bone("upperLeg" + sfx), "UpperLeg" + sfx, s.upperLeg, skin, {0, -0.225f, 0});
        AddPart(bone("lowerLeg" + sfx), "LowerLeg" + sfx, s.lowerLeg, skin, {0, -0.225f, 0});
        AddPart(bone("foot" + sfx), "Shoe" + sfx, s.shoe, shoes, {0, 0.0f, 0});
    }
    // The torso follows the spine; slot 1 is the leotard colour a rival may swap.
    GameObject& torso = engine::CreateGameObject("Body", &bone("spine"));
    auto& skinned = torso.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.sharedMesh = s.torso;
    skinned.SetSharedMaterials({skin, leotardBase});
    // With a single bone in the list the torso moves as one rigid piece with the spine, although
    // it uses a skinned renderer.
    skinned.bones = {&bone("spine")};
    skinned.rootBone = &bone("spine");
    figure.bodyMesh = &skinned;
}

void BuildHair(const Bones& bone, CharacterElements& e) {
    const Shapes& s = SharedShapes();
    Transform& head = bone("head");
    struct Style {
        const char* name;
        Color color;
        // Used as the emission colour; black for the normal styles, so only the two premium ones
        // glow.
        Color glow;
    };
    const Style styles[kNormalItems + kPremiumItems] = {
        {"Hair_Bun", Hex("#5D4037"), Color::black()},
        {"Hair_Ponytail", Hex("#F2D16B"), Color::black()},
        {"Hair_Bob", Hex("#212121"), Color::black()},
        {"Hair_Braids", Hex("#B5512A"), Color::black()},
        {"Hair_Crown_Bun", Hex("#FFE082"), Hex("#806010")},
        {"Hair_Long_Waves", Hex("#F48FB1"), Hex("#401828")},
    };
    // The loop index fixes the item order: styles 0 to 3 are appended to hair_N, 4 and 5 to
    // hair_P, so Hair_Crown_Bun becomes the first premium entry.
    for (int i = 0; i < kNormalItems + kPremiumItems; ++i) {
        const Style& style = styles[i];
        auto hair = MakeMaterial(style.name, style.color, style.glow);
        GameObject& piece = AddPiece(head, style.name);
        Transform& p = piece.transform();
        // Every style covers the top of the head; the rest sets them apart.
        AddPart(p, "Cap", s.ball, hair, {0, 0.158f, -0.028f}, {0.252f, 0.2f, 0.26f});
        // The case labels are positions in `styles`, so the two must be reordered together.
        // `default` serves index 5, the long waves, and would also catch any style added after it.
        switch (i) {
            case 0:
                AddPart(p, "Bun", s.ball, hair, {0, 0.25f, -0.08f}, {0.13f, 0.12f, 0.13f});
                AddPart(p, "BunBand", s.ring, MakeMaterial("Hair_Band", Hex("#FF8FB4")),
                        {0, 0.225f, -0.07f}, {0.05f, 0.12f, 0.05f}, {-35, 0, 0});
                break;
            case 1:
                AddPart(p, "Tail", s.capsule, hair, {0, 0.08f, -0.15f}, {0.07f, 0.12f, 0.07f},
                        {20, 0, 0});
                break;
            case 2:
                AddPart(p, "Bob", s.ball, hair, {0, 0.08f, -0.02f}, {0.3f, 0.22f, 0.3f});
                break;
            case 3:
                AddPart(p, "Braid.L", s.capsule, hair, {-0.12f, 0.0f, -0.04f},
                        {0.04f, 0.1f, 0.04f});
                AddPart(p, "Braid.R", s.capsule, hair, {0.12f, 0.0f, -0.04f}, {0.04f, 0.1f, 0.04f});
                break;
            case 4: {
                AddPart(p, "Bun", s.ball, hair, {0, 0.26f, -0.03f}, {0.13f, 0.13f, 0.13f});
                auto gold = MakeMaterial("Crown", Hex("#FFC107"), Hex("#FFB300"));
                // Ring and bun share a centre, but the ring's scaled radius of 0.08 is larger than
                // the bun's 0.065, half of 0.13, so the crown circles the bun instead of sinking
                // into it.
                AddPart(p, "Crown", s.ring, gold, {0, 0.26f, -0.03f}, {0.08f, 0.2f, 0.08f});
                break;
            }
            default:
                AddPart(p, "Waves", s.capsule, hair, {0, -0.05f, -0.12f}, {0.2f, 0.17f, 0.08f});
                break;
        }
        (i < kNormalItems ? e.hair_N : e.hair_P).emplace_back(&piece);
    }
}

void BuildLeotards(const Bones& bone, CharacterElements& e) {
    const Shapes& s = SharedShapes();
    Transform& spine = bone("spine");
    // Looks and `names` are paired by index. One material serves the leotard, straps and trim of a
    // piece. Unlike the tutu patterns, the textures used here are made anew for each figure.
    const MaterialPtr looks[kNormalItems + kPremiumItems] = {
        MakeMaterial("Leotard_Blush", Hex("#F48FB1")),
        MakeMaterial("Leotard_Snow", Hex("#FAFAFA")),
        MakeMaterial("Leotard_Lilac_Stripes", Color::white(), Color::black(),
                     ProceduralTexture::Stripes(32, 32, Hex("#CE93D8"), Hex("#F3E5F5"), 4,
                                                engine::PatternDirection::Horizontal)),
        MakeMaterial("Leotard_Mint_Dots", Color::white(), Color::black(),
                     ProceduralTexture::Dots(32, 32, Hex("#80CBC4"), Hex("#FFFFFF"), 8, 2)),
        MakeMaterial("Leotard_Gold_Glitter", Hex("#FFD54F"), Hex("#B07A00")),
        MakeMaterial("Leotard_Midnight_Stars", Color::white(), Hex("#101040"),
                     ProceduralTexture::Dots(32, 32, Hex("#1A237E"), Hex("#FFF9C4"), 8, 1.5f)),
    };
    const char* names[] = {"Body_Blush",     "Body_Snow",         "Body_Lilac_Stripes",
                           "Body_Mint_Dots", "Body_Gold_Glitter", "Body_Midnight_Stars"};
    for (int i = 0; i < kNormalItems + kPremiumItems; ++i) {
        GameObject& piece = AddPiece(spine, names[i]);
        // This mesh comes from the same shape set as the torso and hangs on the same bone without
        // an offset, so it lines up with the body. Moving the torso means moving this part too.
        AddPart(piece.transform(), "Leotard", art::DancerShapes().leotard, looks[i], {0, 0, 0});
        // Shoulder straps, and a little skirt line for the premium two.
        AddPart(piece.transform(), "Strap.L", s.box, looks[i], {-0.07f, 0.27f, 0},
                {0.028f, 0.1f, 0.17f});
        AddPart(piece.transform(), "Strap.R", s.box, looks[i], {0.07f, 0.27f, 0},
                {0.028f, 0.1f, 0.17f});
        // The unequal x and z scales turn the ring into an oval of about 0.28 by 0.23, wider than
        // it is deep.
        if (i >= kNormalItems)
            AddPart(piece.transform(), "Trim", s.ring, looks[i], {0, -0.2f, 0},
                    {0.14f, 0.2f, 0.115f});
        (i < kNormalItems ? e.body_N : e.body_P).emplace_back(&piece);
    }
}

void BuildAccessories(const Bones& bone, CharacterElements& e) {
    const Shapes& s = SharedShapes();
    Transform& head = bone("head");
    const char* names[] = {"Acce_Ribbon", "Acce_Flower", "Acce_Headband",
                           "Acce_Pearls", "Acce_Tiara",  "Acce_Fairy_Wings"};
    for (int i = 0; i < kNormalItems + kPremiumItems; ++i) {
        // The pearls, index 3, hang from the neck and the wings, index 5, from the chest, so they
        // follow those bones; the rest follow the head. Reordering `names` means changing these
        // indexes and the cases below too.
        Transform& holder = i == 3 ? bone("neck") : i == 5 ? bone("chest") : head;
        GameObject& piece = AddPiece(holder, names[i]);
        Transform& p = piece.transform();
        switch (i) {
            case 0: {
                auto red = MakeMaterial("Ribbon", Hex("#E53935"));
                // The two halves mirror each other: x changes sign, and the cones are turned 90
                // degrees about z in opposite directions.
                AddPart(p, "Bow.L", s.cone, red, {-0.05f, 0.22f, -0.1f}, {0.08f, 0.08f, 0.04f},
                        {0, 0, 90});
                AddPart(p, "Bow.R", s.cone, red, {0.05f, 0.22f, -0.1f}, {0.08f, 0.08f, 0.04f},
                        {0, 0, -90});
                break;
            }
            case 1: {
                auto petal = MakeMaterial("Petal", Hex("#FFF176"));
                auto middle = MakeMaterial("Flower_Heart", Hex("#FB8C00"));
                // The scale brings the disc to a radius of 0.06, and the turn about z tips it from
                // lying flat to facing outwards at the side of the head.
                AddPart(p, "Petals", s.disc, petal, {0.11f, 0.17f, 0.02f}, {0.06f, 1, 0.06f},
                        {0, 0, -70});
                AddPart(p, "Heart", s.ball, middle, {0.115f, 0.17f, 0.02f}, {0.03f, 0.03f, 0.03f});
                break;
            }
            case 2: {
                auto band = MakeMaterial("Headband", Hex("#42A5F5"));
                AddPart(p, "Band", s.ring, band, {0, 0.15f, 0}, {0.125f, 0.15f, 0.13f},
                        {-70, 0, 0});
                break;
            }
            case 3: {
                auto pearl = MakeMaterial("Pearls", Hex("#FFFDE7"), Hex("#202018"));
                AddPart(p, "Necklace", s.ring, pearl, {0, 0.0f, 0.01f}, {0.07f, 0.2f, 0.07f},
                        {-10, 0, 0});
                break;
            }
            case 4: {
                auto gold = MakeMaterial("Tiara", Hex("#FFD700"), Hex("#C09000"));
                auto gem = MakeMaterial("Tiara_Gem", Hex("#E1F5FE"), Hex("#4FC3F7"));
                AddPart(p, "Band", s.ring, gold, {0, 0.18f, 0.01f}, {0.12f, 0.12f, 0.12f},
                        {-15, 0, 0});
                // With k at -1, 0 and 1 the spikes stand at x -0.05, 0 and 0.05. The square of k
                // lowers both outer ones alike, giving heights of 0.22, 0.24 and 0.22, so the
                // middle one is highest.
                for (int k = -1; k <= 1; ++k)
                    AddPart(p, "Spike", s.cone, gold, {0.05f * k, 0.24f - 0.02f * (k * k), 0.1f},
                            {0.03f, 0.07f, 0.03f});
                AddPart(p, "Gem", s.ball, gem, {0, 0.23f, 0.11f}, {0.03f, 0.03f, 0.03f});
                break;
            }
            default: {
                // The fourth colour value is the alpha, which makes the wings see-through. Each
                // wing is a ball flattened to a tenth of its width, 0.03 against 0.3, and the
                // right one negates x and both angles to mirror the left.
                auto wing = MakeMaterial("Wing", Color(0.85f, 0.95f, 1, 0.55f), Hex("#406080"));
                AddPart(p, "Wing.L", s.ball, wing, {-0.18f, 0.05f, -0.18f}, {0.3f, 0.45f, 0.03f},
                        {0, 30, 25});
                AddPart(p, "Wing.R", s.ball, wing, {0.18f, 0.05f, -0.18f}, {0.3f, 0.45f, 0.03f},
                        {0, -30, -25});
                break;
            }
        }
        (i < kNormalItems ? e.acce_N : e.acce_P).emplace_back(&piece);
    }
}

// Callers pass either a burst count or a rate and leave the other at 0: one-shot effects use the
// burst, looping ones the rate. The returned pointer refers to a component of the new object and
// is valid only as long as that component.
engine::ParticleSystem* AddEffect(Transform& parent, std::string name, Vector3 position,
                                  Color color, bool loop, int burst, float rate, float lifetime,
                                  float radius) {
    GameObject& object = engine::CreateGameObject(std::move(name), &parent);
    object.transform().SetLocalPosition(position);
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    effect.startColor = color;
    effect.loop = loop;
    effect.burstCount = burst;
    effect.emissionRate = rate;
    effect.startLifetime = lifetime;
    effect.duration = loop ? 5.0f : 0.3f;
    effect.shapeRadius = radius;
    // Speed and size are starting values; BuildPlayerParts replaces both for each of its effects
    // through its `look` helper.
    effect.startSpeed = 1.5f;
    effect.startSize = 0.08f;
    return &effect;
}

// Fills the player-only fields of `figure`. Figures built without this call keep the null pointers
// and the empty tier list.
void BuildPlayerParts(GameObject& character, DancerFigure& figure) {
    const Shapes& s = SharedShapes();
    Transform& model = character.transform();
    int playerLayer = engine::LayerMask::NameToLayer(BaseClass::PLAYER);

    // The footprint: gates, coins and bystanders meet this box, scaled with the tutu.
    GameObject& footprint = engine::CreateGameObject("TutuFootprint", &model);
    footprint.SetTag(BaseClass::PLAYER);
    // A negative number means the layer name is not defined; the object then stays on its default
    // layer instead of being given an invalid one.
    if (playerLayer >= 0) footprint.SetLayer(playerLayer);
    footprint.transform().SetLocalPosition({0, 0.75f, 0});
    // The collider is a unit box, so this scale is the box's actual size. Resizing the footprint
    // later only takes a new scale on this transform, which WirePlayerFigure hands to the
    // controller.
    footprint.transform().SetLocalScale(PlayerController::GetTutuSize(0));
    footprint.AddComponent<engine::BoxCollider>(Vector3(1, 1, 1));
    figure.footprint = &footprint.transform();

    // The shell has radius 1 and its centre lies one unit up, so it reaches from 0 to 2 above the
    // model's origin.
    GameObject& bubble = engine::CreateGameObject("Bubble", &model);
    AddPart(bubble.transform(), "Shell", s.bubble,
            MakeMaterial("Bubble", Color(0.6f, 0.85f, 1, 0.3f), Hex("#203850")), {0, 1, 0});
    bubble.SetActive(false);
    figure.bubble = &bubble;

    // Tiers of tulle: the first is always there, the others come with the largest tutu.
    if (figure.tutuMesh) {
        Transform& skirt = figure.tutuMesh->transform();
        // Each tier is 0.04 higher and 0.2 smaller in radius than the one before: tier 0 lies at
        // -0.1 with radius 1.55, tier 5 at 0.1 with radius 0.55. tutuSplit therefore runs from the
        // bottom up.
        for (int i = 0; i <= 5; ++i) {
            // Hanging the tiers under the skirt makes them scale with the tutu, and reusing its
            // shared material lets a pattern set by DressFigure reach them too.
            GameObject& tier = AddPart(skirt, "TutuTier" + std::to_string(i), s.ring,
                                       figure.tutuMesh->sharedMaterial(), {0, -0.1f + 0.04f * i, 0},
                                       Vector3(1.55f - 0.2f * i, 0.6f, 1.55f - 0.2f * i));
            tier.SetActive(i == 0);
            figure.tutuSplit.push_back(&tier);
        }
    }

    // Each effect a burst or stream plain to see at phone size: tulle flakes in the tutu's
    // colour, glints of light, frost.
    using engine::ParticleShape;
    // Matches pattern 0, which a new figure's tutu material carries, as both use the same pink.
    Color tutuPink = TutuColors().front();
    auto look = [](engine::ParticleSystem* effect, ParticleShape shape, float size, float speed,
                   float endSize, float gravity) {
        effect->shape = shape;
        effect->startSize = size;
        effect->startSpeed = speed;
        effect->endSizeShare = endSize;
        effect->gravityModifier = gravity;
    };
    figure.tutuParticle =
        AddEffect(model, "TutuBurst", {0, kTutuHeight, 0}, tutuPink, false, 48, 0, 0.8f, 0.3f);
    look(figure.tutuParticle, ParticleShape::Spot, 0.2f, 3.2f, 0.4f, 0.6f);
    figure.endTutuParticle =
        AddEffect(model, "TutuTrail", {0, kTutuHeight, 0}, tutuPink, true, 0, 70, 1.2f, 0.5f);
    // In world space the flakes stay where they were emitted while she moves on, which draws the
    // trail; in local space they would travel along with her.
    figure.endTutuParticle->simulationSpace = engine::SimulationSpace::World;
    look(figure.endTutuParticle, ParticleShape::Spot, 0.34f, 0.6f, 0.1f, 0);
    figure.tinkerLand =
        AddEffect(model, "TinkerLand", {0, 0.05f, 0}, Hex("#FFF59D"), false, 30, 0, 0.6f, 0.4f);
    look(figure.tinkerLand, ParticleShape::Sparkle, 0.16f, 2.5f, 0.2f, 0.3f);
    figure.tinkerLandIce =
        AddEffect(model, "TinkerLandIce", {0, 0.05f, 0}, Hex("#CFF4FF"), true, 0, 28, 0.6f, 0.4f);
    look(figure.tinkerLandIce, ParticleShape::Sparkle, 0.14f, 1.2f, 0.2f, 0);
    figure.tinkerStar =
        AddEffect(model, "TinkerStar", {0, 1.2f, 0}, Hex("#FFF176"), true, 0, 8, 1, 0.6f);
    look(figure.tinkerStar, ParticleShape::Sparkle, 0.18f, 0.8f, 0.3f, 0);
    figure.tinkerWings =
        AddEffect(model, "TinkerWings", {0, 1.3f, -0.2f}, Hex("#E8C6FF"), true, 0, 45, 0.6f, 0.5f);
    look(figure.tinkerWings, ParticleShape::Sparkle, 0.16f, 1.6f, 0.2f, 0);
    figure.shimmeringEffect =
        AddEffect(model, "Shimmer", {0, 1, 0}, Hex("#FFFFFF"), false, 32, 0, 0.7f, 0.6f);
    look(figure.shimmeringEffect, ParticleShape::Sparkle, 0.24f, 2.6f, 0.15f, 0);
}

}  // namespace

// Tones report 5 and 0, each other slot 4 and 2. The numbers come from the constants and not from
// the built lists, so they have to be kept in step by hand.
FigureCatalogueSize FigureCatalogue(ItemType type) {
    return type == ItemType::Tone ? FigureCatalogueSize{kSkinTones, 0}
                                  : FigureCatalogueSize{kNormalItems, kPremiumItems};
}

DancerFigure BuildDancerFigure(Transform* parent, const DancerFigureOptions& options) {
    // The result holds plain pointers into the objects and components created here and owns none
    // of them, so it must not be used after the figure is destroyed.
    DancerFigure figure;
    GameObject& character = engine::CreateGameObject(options.name, parent);
    figure.character = &character;
    // A soft spot under her feet on whatever track she is over; none over a gap.
    auto& shadow = character.AddComponent<engine::BlobShadow>(0.45f);
    shadow.layerMask = engine::LayerMask::GetMask({"Ground", "Ice"});

    GameObject& rig = engine::CreateGameObject("Rig", &character.transform());
    figure.rig = &rig.transform();
    auto& rigAnim =
        rig.AddComponent<engine::Animator>(engine::AnimatorController::Load(kDancerBodyController));
    // Must come before the first bone lookup: Bones would otherwise find no transforms and hang
    // everything on the rig object.
    rigAnim.BuildSkeleton();
    figure.rigAnim = &rigAnim;
    Bones bone{&rigAnim, &rig.transform()};

    auto& elements = rig.AddComponent<CharacterElements>();
    figure.elements = &elements;
    // A new material for each figure, because DressFigure changes its colour in place; a shared
    // one would recolour every dancer at once. The same holds for the tutu material below and its
    // texture.
    elements.skinTone = MakeMaterial("Skin", SkinColors().front());
    elements.skinColor = SkinColors();
    elements.tutuColor = TutuColors();
    const auto& patterns = TutuPatterns();
    // Splits the six patterns at index 4, giving four normal and two premium. The lists share the
    // textures with other figures; only the choice among them is the figure's own.
    elements.tutu_N.assign(patterns.begin(), patterns.begin() + kNormalItems);
    elements.tutu_P.assign(patterns.begin() + kNormalItems, patterns.end());
    elements.tutuMat = MakeMaterial("Tutu", Color::white(), Color::black(), patterns.front());

    BuildBody(bone, elements.skinTone, MakeMaterial("Leotard_Base", Hex("#F8BBD0")), figure);
    BuildHair(bone, elements);
    BuildLeotards(bone, elements);
    BuildAccessories(bone, elements);
    // The dressing code may read the joined lists before the engine wakes the component.
    elements.JoinPieces();

    // The tutu hangs from the character and not from a body bone, so the body's animation does not
    // move it. This outer object carries height and scale, the inner TutuModel the optional
    // animator, which keeps resizing and animation apart.
    GameObject& tutu = engine::CreateGameObject("Tutu", &character.transform());
    tutu.transform().SetLocalPosition({0, kTutuHeight, 0});
    tutu.transform().SetLocalScale(Vector3(1, 1, 1) * options.tutuScale);
    figure.tutu = &tutu.transform();
    GameObject& tutuModel = engine::CreateGameObject("TutuModel", &tutu.transform());
    // Stays the plain model object when there is no tutu animator, so a still tutu and an animated
    // one share the skirt code below.
    Transform* skirtBone = &tutuModel.transform();
    if (options.tutuAnimator) {
        auto& tutuAnim = tutuModel.AddComponent<engine::Animator>(
            engine::AnimatorController::Load(kTutuController));
        tutuAnim.BuildSkeleton();
        figure.tutuAnim = &tutuAnim;
        Bones tutuBone{&tutuAnim, &tutuModel.transform()};
        skirtBone = &tutuBone("skirt");
        // The four ruffles hang on their own bones. Adding 6 to the name skips the word "ruffle",
        // so "ruffle.front" gives the part name "Ruffle.front".
        for (const char* ruffle : {"ruffle.front", "ruffle.back", "ruffle.left", "ruffle.right"})
            AddPart(tutuBone(ruffle), std::string("Ruffle") + (ruffle + 6), SharedShapes().ball,
                    elements.tutuMat, {0, -0.05f, 0}, {0.5f, 0.12f, 0.5f});
    }
    GameObject& skirt =
        AddPart(*skirtBone, "Skirt", art::DancerShapes().skirt, elements.tutuMat, {0, 0, 0});
    figure.tutuMesh = skirt.GetComponent<engine::MeshRenderer>();

    // These two steps come last: the player's tiers need the tutu mesh set just above, and
    // dressing needs the joined lists and both materials.
    if (options.playerParts) BuildPlayerParts(character, figure);
    if (options.wear) DressFigure(elements, *options.wear);
    return figure;
}

void DressFigure(CharacterElements& e, const WornItems& wear) {
    // Sets every piece of a slot, not just the chosen one, so the previous outfit disappears and
    // repeated calls do no harm. With index 2 of six pieces, piece 2 is shown and five are hidden;
    // without an index all six are hidden. Null entries are skipped.
    auto dress = [](const CharacterElements::Pieces& pieces, int id, std::string_view what) {
        auto index = CharacterElements::Pick(id, pieces.size(), what);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (GameObject* piece = pieces[i].get()) piece->SetActive(index && i == *index);
    };
    dress(e.hair, wear[static_cast<int>(ItemType::Hair)], "hair");
    dress(e.body, wear[static_cast<int>(ItemType::Body)], "body");
    dress(e.acce, wear[static_cast<int>(ItemType::Acce)], "accessory");
    // Tutu and skin have no pieces to toggle, so they change through their material. Without an
    // index the current texture or colour stays, whereas a piece slot would be emptied.
    if (auto index =
            CharacterElements::Pick(wear[static_cast<int>(ItemType::Tutu)], e.tutu.size(), "tutu"))
        if (e.tutuMat) e.tutuMat->mainTexture = e.tutu[*index];
    if (auto index = CharacterElements::Pick(wear[static_cast<int>(ItemType::Tone)],
                                             e.skinColor.size(), "skin tone"))
        if (e.skinTone) e.skinTone->color = e.skinColor[*index];
}

// Copies pointers only. Without a tutu animator or the player extras the matching references
// become null and tutuSplit empty. A field added to DancerFigure for the player has to be copied
// here too.
void WirePlayerFigure(PlayerController& player, const DancerFigure& figure) {
    player.character = figure.character ? &figure.character->transform() : nullptr;
    player.rig = figure.rig;
    player.tutu = figure.tutu;
    player.rigAnim = figure.rigAnim;
    player.tutuAnim = figure.tutuAnim;
    player.elements = figure.elements;
    player.c_Transform = figure.footprint;
    player.bubble = figure.bubble;
    // `assign` replaces the old contents, so wiring a second figure leaves no tiers of the first
    // behind.
    player.tutuSplit.assign(figure.tutuSplit.begin(), figure.tutuSplit.end());
    player.tutuParticle = figure.tutuParticle;
    player.endTutuParticle = figure.endTutuParticle;
    player.tinkerLand = figure.tinkerLand;
    player.tinkerLandIce = figure.tinkerLandIce;
    player.tinkerStar = figure.tinkerStar;
    player.tinkerWings = figure.tinkerWings;
    player.shimmeringEffect = figure.shimmeringEffect;
}

PlayerController& AddPlayerDancer(GameObject& playerObject) {
    int playerLayer = engine::LayerMask::NameToLayer(BaseClass::PLAYER);
    if (playerLayer >= 0) playerObject.SetLayer(playerLayer);
    playerObject.SetTag(BaseClass::PLAYER);
    auto& body = playerObject.AddComponent<engine::Rigidbody>();
    // The track follower moves the object; gravity only comes on when she falls.
    body.SetUseGravity(false);
    // Keeps contacts with other bodies from tipping or spinning her.
    body.SetFreezeRotation(true);

    // `wear` stays unset, so hair, leotard and accessory pieces are hidden until DressFigure is
    // called, while skin and tutu start with the first tone and pattern.
    DancerFigureOptions options;
    options.name = "Dancer";
    options.playerParts = true;
    options.tutuScale = 0;  // size 0: no tutu until the first gate
    DancerFigure figure = BuildDancerFigure(&playerObject.transform(), options);

    auto& player = playerObject.AddComponent<PlayerController>();
    WirePlayerFigure(player, figure);
    // The same two layers that the figure's blob shadow falls on.
    player.ground = engine::LayerMask::GetMask({"Ground", "Ice"});
    player.AI = engine::LayerMask::GetMask({"AI"});
    return player;
}

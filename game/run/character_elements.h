#pragma once
// The catalogue of every costume piece a dancer figure carries, per wardrobe slot: normal
// pieces first, then premium ones, so an item id indexes a slot's joined list directly.
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"

class CharacterElements : public engine::Behaviour<CharacterElements> {
  public:
    using Pieces = std::vector<engine::Ref<engine::GameObject>>;
    using Patterns = std::vector<std::shared_ptr<engine::Texture>>;

    // Its colour is the dancer's skin colour.
    std::shared_ptr<engine::Material> skinTone;
    // Its main texture is the tutu's pattern.
    std::shared_ptr<engine::Material> tutuMat;
    // One per skin tone id.
    std::vector<engine::Color> skinColor;
    // One per tutu id: the colour of the tutu's particle effects.
    std::vector<engine::Color> tutuColor;
    Pieces hair_N, hair_P;
    Pieces body_N, body_P;
    Patterns tutu_N, tutu_P;
    Pieces acce_N, acce_P;

    // Joined at creation: the _N list followed by the _P list.
    Pieces hair;
    Pieces body;
    Patterns tutu;
    Pieces acce;

    void Awake() override;

    // Joins the lists; Awake does it, a figure built by hand may call it again.
    void JoinPieces();

    // The entry an item id picks in a list of `count`: the id itself, or 0 (logged, naming
    // `what`) for an id the list does not hold; empty for an empty list.
    static std::optional<std::size_t> Pick(int id, std::size_t count, std::string_view what);
};

#include "game/scenes/item_pictures.h"

#include "engine/graphics/picture_camera.h"
#include "engine/graphics/renderer.h"
#include "engine/ui/image.h"
#include "game/run/character_elements.h"

namespace ItemPictures {
namespace {

// From a little right of and above her face, so round pieces show their shape.
constexpr engine::Vector3 kFromTheFront{-0.3f, -0.2f, -1};

// Shows piece `id` of a slot and nothing else of it.
void WearOnly(engine::PictureCamera& camera, const CharacterElements::Pieces& pieces, int id) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (static_cast<int>(i) == id) {
            camera.show.push_back(pieces[i]);
            camera.focus.push_back(pieces[i]);
        } else {
            camera.hide.push_back(pieces[i]);
        }
    }
}

std::shared_ptr<engine::Material> CopyOf(const std::shared_ptr<engine::Material>& material) {
    return std::make_shared<engine::Material>(*material);
}

}  // namespace

std::string Name(ItemType type, int id) {
    return std::string("item_") + ItemTypeName(type) + "_" + std::to_string(id);
}

void Add(engine::GameObject& imageObject, ItemType type, int id, const DancerFigure& figure) {
    if (!figure.elements || !figure.character) return;
    CharacterElements& e = *figure.elements;
    auto& camera = imageObject.AddComponent<engine::PictureCamera>();
    camera.pictureName = Name(type, id);
    // The figure, not its stage: the picture sees her front however she is turned.
    camera.subjects.push_back(figure.character);
    camera.viewDirection = kFromTheFront;
    switch (type) {
        case ItemType::Tone: {
            // Her head in that skin colour, with no hair over it.
            for (const auto& piece : e.hair) camera.hide.push_back(piece);
            if (!e.hair.empty()) camera.focus.push_back(e.hair.front());
            auto skin = CopyOf(e.skinTone);
            if (auto index = CharacterElements::Pick(id, e.skinColor.size(), "skin tone"))
                skin->color = e.skinColor[*index];
            camera.swaps.push_back({e.skinTone, skin});
            camera.fill = 1.4f;  // close on the face: near tones must still tell apart
            break;
        }
        case ItemType::Hair:
            WearOnly(camera, e.hair, id);
            camera.smallestRadius = 0.24f;
            break;
        case ItemType::Body:
            WearOnly(camera, e.body, id);
            camera.smallestRadius = 0.3f;
            break;
        case ItemType::Tutu: {
            auto pattern = CopyOf(e.tutuMat);
            if (auto index = CharacterElements::Pick(id, e.tutu.size(), "tutu"))
                pattern->mainTexture = e.tutu[*index];
            camera.swaps.push_back({e.tutuMat, pattern});
            if (figure.tutu) camera.focus.push_back(&figure.tutu->gameObject());
            camera.viewDirection = {-0.3f, -0.7f, -1};  // from above: the pattern shows
            camera.fill = 1.25f;  // a flat disc fills far less of its box than a ball
            break;
        }
        case ItemType::Acce:
            WearOnly(camera, e.acce, id);
            camera.smallestRadius = 0.22f;
            break;
    }
    if (auto* image = imageObject.GetComponent<engine::Image>()) {
        image->SetSprite(camera.pictureName);
        image->SetPreserveAspect(true);
    }
}

void AddLivePreview(engine::GameObject& imageObject, engine::GameObject& stage) {
    auto& camera = imageObject.AddComponent<engine::PictureCamera>();
    camera.pictureName = kPreviewName;
    camera.subjects.push_back(&stage);
    camera.live = true;
    camera.width = 448;
    camera.height = 512;
    camera.fieldOfView = 30;
    camera.viewDirection = {0, -0.12f, -1};
    camera.fill = 1.15f;
    // Fixed framing while she turns: the sphere of her whole figure.
    camera.smallestRadius = 1.0f;
    if (auto* image = imageObject.GetComponent<engine::Image>()) {
        image->SetSprite(camera.pictureName);
        image->SetPreserveAspect(true);
    }
}

}  // namespace ItemPictures

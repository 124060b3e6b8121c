#include "render/sprite_library.h"

#include "engine/core/log.h"
#include "render/sprite_art.h"

namespace render {
namespace {

constexpr int kBuiltInSize = 128;

std::shared_ptr<engine::Texture> Picture(const char* name,
                                         void (*draw)(engine::Texture&, int, int, int)) {
    auto texture =
        std::make_shared<engine::Texture>(kBuiltInSize, kBuiltInSize, engine::Color::clear());
    texture->name = name;
    draw(*texture, 0, 0, kBuiltInSize);
    return texture;
}

}  // namespace

SpriteLibrary::SpriteLibrary() {
    Register("coin", Picture("coin", DrawCoin));
    Register("circle", Picture("circle", DrawDisc));
}

void SpriteLibrary::Register(std::string name, std::shared_ptr<engine::Texture> texture) {
    reported_.erase(name);
    sprites_[std::move(name)] = std::move(texture);
}

std::shared_ptr<engine::Texture> SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    if (reported_.insert(std::string(name)).second)
        engine::Log::Warning("sprite \"" + std::string(name) +
                             "\" is not known to the renderer; drawn as a plain rectangle");
    return nullptr;
}

}  // namespace render

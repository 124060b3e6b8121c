#pragma once
// Surface settings of a renderer's slot; shared between renderers unless one copies it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/graphics/color.h"
#include "engine/graphics/texture.h"

namespace engine {

class Material {
  public:
    // Property names the common fields answer to in SetColor/GetColor and SetTexture.
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kMainTexture = "_MainTex";
    // A float from 0 (matte) to 1 (a bright highlight where the light glances off).
    static constexpr std::string_view kGlossiness = "_Glossiness";

    Material() = default;
    explicit Material(std::string name, Color color = Color::white())
        : name(std::move(name)), color(color) {}

    std::string name = "Material";
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    // Black: no glow. Channels above 1 make a brighter glow.
    Color emissionColor = Color::black();

    void SetColor(std::string_view property, const Color& value);
    // Clear for a property never set.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;

  private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine

#pragma once
// Shaders are written once in GLSL ES 3.00; a desktop 3.3 core context reads them after
// their version line is swapped (GLSL 3.30 accepts and ignores the precision statements).
#include <string>
#include <string_view>

namespace render {

enum class GlFlavour { Es3, Desktop33 };

std::string_view GlFlavourName(GlFlavour flavour);

// `source` with the version line `flavour` needs; one is added when the source has none.
std::string ShaderForFlavour(std::string_view source, GlFlavour flavour);

}  // namespace render

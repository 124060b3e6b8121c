/*
 * Puts the version line of the chosen GL flavour on top of a shader's text, replacing the one it
 * has.
 */
#include "render/shader_source.h"

namespace render {

std::string_view GlFlavourName(GlFlavour flavour) {
    return flavour == GlFlavour::Es3 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

std::string ShaderForFlavour(std::string_view source, GlFlavour flavour) {
    std::string_view version = flavour == GlFlavour::Es3 ? "#version 300 es" : "#version 330 core";
    std::size_t start = source.find_first_not_of(" \t\r\n");
    std::string_view body = source;
    // Only blanks may stand before the old version line, and they are dropped with it.
    if (start != std::string_view::npos && source.substr(start, 8) == "#version") {
        std::size_t end = source.find('\n', start);
        // A source that is a lone version line has no newline, which leaves an empty body.
        body = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    }
    std::string out;
    out.reserve(version.size() + 1 + body.size());
    out.append(version).append("\n").append(body);
    return out;
}

}  // namespace render

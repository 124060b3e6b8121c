// What the GL driver alone costs: the game's window and GL context at the same size,
// cleared and presented for a number of frames. With --quad each frame also draws one
// textured, blended quad with a trivial shader, so the driver's shader compiler is loaded
// and used as by any program that draws. bench/memory/run_memory takes its peak resident
// memory as the driver's share of the game's.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "render/shader_program.h"
#include "render/window.h"

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
out vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv); }
)";

// One 64 x 64 checked texture and a quad over the window.
struct Quad {
    render::ShaderProgram program;
    GLuint texture = 0, buffer = 0, vertexArray = 0;

    bool Make(const render::Window& window) {
        const render::GlApi& gl = window.gl();
        if (!program.Build(gl, window.flavour(), "baseline", kVertex, kFragment)) return false;
        std::vector<std::uint8_t> pixels(64 * 64 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 4 + i / 256) % 2 ? 200 : 60;
        gl.GenTextures(1, &texture);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels.data());
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        gl.GenVertexArrays(1, &vertexArray);
        gl.BindVertexArray(vertexArray);
        gl.GenBuffers(1, &buffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        return true;
    }

    void Draw(const render::GlApi& gl) const {
        program.Use();
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.BindVertexArray(vertexArray);
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    bool drawQuad = false;
    render::WindowOptions options;
    options.offscreen = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        std::string_view value = i + 1 < argc ? argv[i + 1] : "";
        if (flag == "--quad") {
            drawQuad = true;
        } else if (flag == "--frames" && !value.empty()) {
            std::from_chars(value.data(), value.data() + value.size(), frames);
            ++i;
        } else if (flag == "--size" && render::ParseWindowSize(value)) {
            options.size = *render::ParseWindowSize(value);
            ++i;
        } else {
            std::fprintf(stderr, "usage: gl_baseline [--frames N] [--size WxH] [--quad]\n");
            return 2;
        }
    }
    render::Window window;
    std::string error;
    if (!window.Open(options, error)) {
        std::fprintf(stderr, "gl_baseline: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    const render::GlApi& gl = window.gl();
    Quad quad;
    if (drawQuad && !quad.Make(window)) {
        std::fprintf(stderr, "gl_baseline: the quad's shader does not build\n");
        return 1;
    }
    glm::ivec2 pixels = window.pixelSize();
    for (int frame = 0; frame < frames; ++frame) {
        gl.Viewport(0, 0, pixels.x, pixels.y);
        gl.ClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (drawQuad) quad.Draw(gl);
        window.Present();
    }
    std::printf("presented %d frames at %dx%d\n", frames, pixels.x, pixels.y);
    return 0;
}

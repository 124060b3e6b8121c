#pragma once
// A linked vertex and fragment shader pair, with its uniforms looked up by name.
#include <string>
#include <string_view>

#include "render/gl_api.h"
#include "render/shader_source.h"

namespace render {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure the log names `name` and the driver's reason.
    bool Build(const GlApi& gl, GlFlavour flavour, std::string_view name,
               std::string_view vertexSource, std::string_view fragmentSource);
    void Use() const;
    // -1 for a uniform the program does not have (the driver may drop unused ones).
    GLint Uniform(const char* name) const;
    GLuint id() const { return program_; }

  private:
    GLuint Compile(GLenum kind, std::string_view source, std::string_view name);

    const GlApi* gl_ = nullptr;
    GLuint program_ = 0;
};

}  // namespace render

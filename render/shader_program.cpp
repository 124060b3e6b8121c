/*
 * Compiles and links a vertex and fragment shader into one GL program and owns it until destroyed.
 * Build stores the GL functions that the other methods call through, so it has to run before Use
 * or Uniform. Failures are logged with the program's name and reported as false.
 */
#include "render/shader_program.h"

#include <vector>

#include "engine/core/log.h"

namespace render {

// gl_ is null if Build never ran, and program_ is 0 after a failed one; neither leaves anything to
// delete.
ShaderProgram::~ShaderProgram() {
    if (gl_ && program_) gl_->DeleteProgram(program_);
}

// Returns 0 on failure, which is never a valid shader name. The length is passed because a
// string_view need not end in a null character.
GLuint ShaderProgram::Compile(GLenum kind, std::string_view source, std::string_view name) {
    GLuint shader = gl_->CreateShader(kind);
    const char* text = source.data();
    GLint length = static_cast<GLint>(source.size());
    gl_->ShaderSource(shader, 1, &text, &length);
    gl_->CompileShader(shader);
    GLint ok = GL_FALSE;
    gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint logLength = 0;
    gl_->GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // At least one zeroed character, so the log reads as an empty string when the driver gives
    // none.
    std::vector<char> log(static_cast<std::size_t>(logLength > 1 ? logLength : 1), '\0');
    gl_->GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    engine::Log::Error("shader " + std::string(name) +
                       (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                       " does not compile: " + log.data());
    gl_->DeleteShader(shader);
    return 0;
}

bool ShaderProgram::Build(const GlApi& gl, GlFlavour flavour, std::string_view name,
                          std::string_view vertexSource, std::string_view fragmentSource) {
    gl_ = &gl;
    GLuint vertex = Compile(GL_VERTEX_SHADER, ShaderForFlavour(vertexSource, flavour), name);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, ShaderForFlavour(fragmentSource, flavour), name);
    // Both stages are compiled before this check, so one run logs the errors of both.
    if (!vertex || !fragment) {
        if (vertex) gl.DeleteShader(vertex);
        if (fragment) gl.DeleteShader(fragment);
        return false;
    }
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vertex);
    gl.AttachShader(program_, fragment);
    gl.LinkProgram(program_);
    // GL keeps an attached shader until its program is deleted, so these can be released right
    // after linking.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint logLength = 0;
    gl.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<char> log(static_cast<std::size_t>(logLength > 1 ? logLength : 1), '\0');
    gl.GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    engine::Log::Error("shader " + std::string(name) + " does not link: " + log.data());
    gl.DeleteProgram(program_);
    // Keeps the destructor from deleting the same program again.
    program_ = 0;
    return false;
}

void ShaderProgram::Use() const {
    gl_->UseProgram(program_);
}

// Gives -1 for a name the linked program does not use, and GL ignores writes to that location.
// Each call asks GL afresh, so keep the result for uniforms written often.
GLint ShaderProgram::Uniform(const char* name) const {
    return gl_->GetUniformLocation(program_, name);
}

}  // namespace render

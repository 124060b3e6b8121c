/*
 * Keeps one table of OpenGL function pointers, whose members are generated from a single list of
 * names. Renderer classes hold the table by reference and make their GL calls through it, so it
 * has to outlive them. Load must succeed before the first call, because every pointer starts out
 * null.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded from the current context, so the same
// code runs on an ES 3.0 context and on a desktop 3.3 core one.
#include <GLES3/gl3.h>

#include <string>

namespace render {

// Names stand here without their gl prefix. A new entry must be declared in the ES 3.0 header, or
// its member will not compile, and must exist in desktop 3.3 core too if both contexts are to
// load.
#define RENDER_GL_FUNCTIONS(X) \
    X(ActiveTexture)           \
    X(AttachShader)            \
    X(BindBuffer)              \
    X(BindFramebuffer)         \
    X(BindRenderbuffer)        \
    X(BindTexture)             \
    X(BindVertexArray)         \
    X(BlendFuncSeparate)       \
    X(BufferData)              \
    X(CheckFramebufferStatus)  \
    X(Clear)                   \
    X(ClearColor)              \
    X(CompileShader)           \
    X(CopyTexSubImage2D)       \
    X(CreateProgram)           \
    X(CreateShader)            \
    X(CullFace)                \
    X(DeleteBuffers)           \
    X(DeleteFramebuffers)      \
    X(DeleteProgram)           \
    X(DeleteRenderbuffers)     \
    X(DeleteShader)            \
    X(DeleteTextures)          \
    X(DeleteVertexArrays)      \
    X(DepthFunc)               \
    X(DepthMask)               \
    X(Disable)                 \
    X(DrawArrays)              \
    X(DrawElements)            \
    X(Enable)                  \
    X(EnableVertexAttribArray) \
    X(Finish)                  \
    X(FramebufferRenderbuffer) \
    X(FramebufferTexture2D)    \
    X(FrontFace)               \
    X(GenBuffers)              \
    X(GenFramebuffers)         \
    X(GenRenderbuffers)        \
    X(GenTextures)             \
    X(GenVertexArrays)         \
    X(GenerateMipmap)          \
    X(GetError)                \
    X(GetProgramInfoLog)       \
    X(GetProgramiv)            \
    X(GetShaderInfoLog)        \
    X(GetShaderiv)             \
    X(GetString)               \
    X(GetUniformLocation)      \
    X(LinkProgram)             \
    X(PixelStorei)             \
    X(ReadPixels)              \
    X(RenderbufferStorage)     \
    X(ShaderSource)            \
    X(TexImage2D)              \
    X(TexParameteri)           \
    X(Uniform1f)               \
    X(Uniform1i)               \
    X(Uniform2fv)              \
    X(Uniform3fv)              \
    X(Uniform4fv)              \
    X(UniformMatrix3fv)        \
    X(UniformMatrix4fv)        \
    X(UseProgram)              \
    X(VertexAttribPointer)     \
    X(Viewport)

struct GlApi {
// Turns Clear into "decltype(&::glClear) Clear = nullptr;". The header's prototype gives the exact
// pointer type, and since decltype does not evaluate its operand, this alone needs no GL library
// at link time.
#define RENDER_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    RENDER_GL_FUNCTIONS(RENDER_GL_MEMBER)
#undef RENDER_GL_MEMBER

    using Loader = void* (*)(const char* name);
    // Fills every entry from `loader`; false with `missing` naming the first one absent.
    bool Load(Loader loader, std::string& missing);
};

}  // namespace render

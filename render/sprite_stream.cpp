/*
 * Owns one vertex array and one buffer: Init describes the vertex layout once, and Upload then
 * replaces the contents. The GlApi is held by reference and must outlive the stream, whose
 * destructor calls it.
 */
#include "render/sprite_stream.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace render {

SpriteStream::~SpriteStream() {
    // Both names are 0 until Init, so an unused stream deletes nothing.
    if (array_) gl_.DeleteVertexArrays(1, &array_);
    if (buffer_) gl_.DeleteBuffers(1, &buffer_);
}

void SpriteStream::Init() {
    gl_.GenVertexArrays(1, &array_);
    gl_.GenBuffers(1, &buffer_);
    gl_.BindVertexArray(array_);
    // The buffer must be bound before the pointers are set, as each attribute records the buffer
    // bound at that moment.
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    // Attribute locations in the order of the vertex's fields.
    const std::pair<GLint, std::size_t> attributes[] = {
        {3, offsetof(SpriteVertex, position)}, {2, offsetof(SpriteVertex, uv)},
        {4, offsetof(SpriteVertex, color)},    {4, offsetof(SpriteVertex, shape)},
        {4, offsetof(SpriteVertex, style)},    {4, offsetof(SpriteVertex, rim)},
        {1, offsetof(SpriteVertex, mode)}};
    // The place in the table is the shader location, so shape, style, rim and mode take 3 to 6.
    for (GLuint location = 0; location < std::size(attributes); ++location) {
        auto [components, offset] = attributes[location];
        gl_.EnableVertexAttribArray(location);
        gl_.VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset));
    }
    gl_.BindVertexArray(0);
}

void SpriteStream::Upload(const std::vector<SpriteVertex>& vertices) {
    gl_.BindVertexArray(array_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the whole store, so the vertex count may change between calls.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                   vertices.data(), GL_STREAM_DRAW);
}

}  // namespace render

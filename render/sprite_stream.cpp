#include "render/sprite_stream.h"

namespace render {

SpriteStream::~SpriteStream() {
    if (array_) gl_.DeleteVertexArrays(1, &array_);
    if (buffer_) gl_.DeleteBuffers(1, &buffer_);
}

void SpriteStream::Init() {
    gl_.GenVertexArrays(1, &array_);
    gl_.GenBuffers(1, &buffer_);
    gl_.BindVertexArray(array_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    gl_.BindVertexArray(0);
}

void SpriteStream::Upload(const std::vector<SpriteVertex>& vertices) {
    gl_.BindVertexArray(array_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                   vertices.data(), GL_STREAM_DRAW);
}

}  // namespace render

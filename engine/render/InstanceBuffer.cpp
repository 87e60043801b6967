/*
 * Sends per-instance matrices to one GL buffer and points vertex attributes at them. Upload must
 * run before Point, which reads from the buffer it filled. Point changes the vertex array bound at
 * that moment, so the mesh to be drawn has to be bound first.
 */
#include "engine/render/internal/InstanceBuffer.h"

#include <cstdint>

namespace gf {

InstanceBuffer::~InstanceBuffer() {
    if (buffer_ && gl::Alive(generation_)) glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::Upload() {
    if (!gl::Alive(generation_)) {
        generation_ = gl::Generation();
        glGenBuffers(1, &buffer_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // New storage each pass, so the draws of the last one still read theirs.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.size() * sizeof(Instance)), data_.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::Point(int first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = GLsizei(sizeof(Instance));
    // The start of the range goes into the attribute pointers, so an instanced draw whose count
    // begins at 0 reads from instance `first`.
    const std::uintptr_t base = std::uintptr_t(first) * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint at = kModelAttribute + column;
        glEnableVertexAttribArray(at);
        // A matrix attribute takes one location per column; column 2 starts 2 * 16 = 32 bytes into
        // the matrix.
        glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
        // Divisor 1 moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(at, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        const GLuint at = kNormalAttribute + column;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3)));
        glVertexAttribDivisor(at, 1);
    }
}

}  // namespace gf

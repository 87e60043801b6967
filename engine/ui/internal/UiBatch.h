#pragma once
// Batches textured, coloured triangles in screen pixels and draws them with one small
// OpenGL program, breaking the batch when the texture or the clip changes.
// Needs a current GL context for every call but destruction.
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/Shader.h"
#include "engine/ui/Rect.h"

namespace gf::ui {

struct UiVertex {
    glm::vec2 position{0.0f};  // pixels from the bottom-left
    glm::vec2 uv{0.0f};        // texture coordinates, v = 0 at the texture's first GL row
    glm::vec4 color{1.0f};
};

class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool ok() const { return shader_.valid(); }

    // Saves the GL state it changes; End restores it.
    void Begin(int widthPx, int heightPx);
    // Triangles, three vertices each. clip: pixels, or nullptr for none.
    void Add(GLuint texture, const std::vector<UiVertex>& triangles, const Rect* clip);
    void End();

private:
    void Flush();

    Shader shader_;
    GLuint vao_ = 0, vbo_ = 0, sampler_ = 0;
    std::vector<UiVertex> pending_;
    GLuint texture_ = 0;
    bool clipped_ = false;
    Rect clip_;

    struct SavedState {
        GLint program = 0, vao = 0, buffer = 0, texture = 0, sampler = 0, activeTexture = 0;
        GLint viewport[4] = {0, 0, 0, 0};
        GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
        GLboolean blend = GL_FALSE, depth = GL_FALSE, cull = GL_FALSE, scissor = GL_FALSE;
    } saved_;
};

}  // namespace gf::ui

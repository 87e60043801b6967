#pragma once
// Textured, coloured triangles in screen pixels, kept in one GL buffer and drawn with one
// small OpenGL program every frame until built again: one draw for each run of triangles
// with the same texture and clip. Needs a current GL context for Draw and destruction.
#include <span>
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

    // Building: Clear, then Add in draw order; the next Draw uploads the vertices.
    void Clear();
    // Triangles, three vertices each, their texture coordinates times uvScale (a UI
    // texture's: Textures.h). clip: pixels, or nullptr for none.
    void Add(GLuint texture, glm::vec2 uvScale, std::span<const UiVertex> triangles, const Rect* clip);
    // Draws what was built; the GL state it changes is restored.
    void Draw(int widthPx, int heightPx);

private:
    struct Run {
        GLuint texture = 0;
        bool clipped = false;
        Rect clip;
        GLint first = 0;
        GLsizei count = 0;
    };
    void Save();
    void Restore();

    Shader shader_;
    GLuint vao_ = 0, vbo_ = 0, sampler_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    bool uploaded_ = false;

    struct SavedState {
        GLint program = 0, vao = 0, buffer = 0, texture = 0, sampler = 0, activeTexture = 0;
        GLint viewport[4] = {0, 0, 0, 0};
        GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
        GLboolean blend = GL_FALSE, depth = GL_FALSE, cull = GL_FALSE, scissor = GL_FALSE;
    } saved_;
};

}  // namespace gf::ui

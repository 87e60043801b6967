/*
 * Gathers textured triangles in screen pixels and draws them in as few calls as their order
 * allows. Clear starts new content, Add appends vertices and groups neighbours with equal texture
 * and clip into runs, and Draw paints the runs in the order added, so later ones lie on top.
 * Vertices are uploaded on the first Draw after a Clear, so Draw can repeat every frame without
 * new Adds. Save and Restore bracket the drawing so that the surrounding renderer finds its GL
 * state as it left it.
 */
#include "engine/ui/internal/UiBatch.h"

#include <cmath>
#include <cstddef>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace gf::ui {
namespace {

// Maps pixels to clip space with the origin at the bottom left: on a screen 800 wide, x = 0, 400
// and 800 become -1, 0 and 1.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

UiBatch::UiBatch() {
    std::string error;
    if (!shader_.Build("UI", kVertexShader, kFragmentShader, error)) {
        log::Error("UI shader: {}", error);
        return;
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // UiPainter creates the batch in the middle of painting and Save has not run yet, so the
    // constructor puts back the bindings it changes.
    GLint oldVao = 0, oldBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &oldBuffer);
    glBindVertexArray(vao_);
    // Has to be bound before the attribute calls: each glVertexAttribPointer records the current
    // array buffer in the vertex array, which is why Draw need not describe the layout again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(GLuint(oldVao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(oldBuffer));

    // Shared textures repeat for meshes; the UI samples them clamped, without their mipmaps
    // (text textures have none).
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

UiBatch::~UiBatch() {
    // Without a current context the objects went with it.
    if (!SDL_GL_GetCurrentContext()) return;
    if (sampler_) glDeleteSamplers(1, &sampler_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Clear() {
    vertices_.clear();
    runs_.clear();
    uploaded_ = false;
}

void UiBatch::Add(GLuint texture, glm::vec2 uvScale, std::span<const UiVertex> triangles, const Rect* clip) {
    if (triangles.empty()) return;
    const bool clipped = clip != nullptr;
    // Only the last run is considered, since joining an earlier one would change what overlaps
    // what: textures A, B, A make three runs. The run's first index is taken before its vertices
    // are appended.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().clipped != clipped ||
        (clipped && !(runs_.back().clip == *clip)))
        runs_.push_back({texture, clipped, clipped ? *clip : Rect{}, GLint(vertices_.size()), 0});
    runs_.back().count += GLsizei(triangles.size());
    for (UiVertex v : triangles) {
        // Applied per vertex, so the scale need not be part of a run.
        v.uv *= uvScale;
        vertices_.push_back(v);
    }
}

void UiBatch::Draw(int widthPx, int heightPx) {
    if (runs_.empty()) return;
    Save();
    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    shader_.Set("uScreen", glm::vec2(float(widthPx), float(heightPx)));
    shader_.Set("uTexture", 0);
    glBindSampler(0, sampler_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (!uploaded_) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(), GL_DYNAMIC_DRAW);
        uploaded_ = true;
    }
    for (const Run& run : runs_) {
        if (run.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered pixels are kept: a clip from 10.4 to 20.2
            // becomes 10 to 21, 11 pixels wide.
            const GLint x = GLint(std::floor(run.clip.min.x)), y = GLint(std::floor(run.clip.min.y));
            glScissor(x, y, GLsizei(std::ceil(run.clip.max().x)) - x, GLsizei(std::ceil(run.clip.max().y)) - y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    Restore();
}

void UiBatch::Save() {
    SavedState& s = saved_;
    glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s.vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.buffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
    // The texture and sampler queries read the active unit, so the caller's unit is noted first
    // and unit 0, the one Draw uses, is selected before asking.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
    glGetIntegerv(GL_SAMPLER_BINDING, &s.sampler);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &s.blendDstAlpha);
    s.blend = glIsEnabled(GL_BLEND);
    s.depth = glIsEnabled(GL_DEPTH_TEST);
    s.cull = glIsEnabled(GL_CULL_FACE);
    s.scissor = glIsEnabled(GL_SCISSOR_TEST);
}

void UiBatch::Restore() {
    const SavedState& s = saved_;
    glUseProgram(GLuint(s.program));
    glBindVertexArray(GLuint(s.vao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(s.buffer));
    // Unit 0 is still active here; the caller's unit must come back after this, or the texture
    // would be bound to the wrong one.
    glBindTexture(GL_TEXTURE_2D, GLuint(s.texture));
    glBindSampler(0, GLuint(s.sampler));
    glActiveTexture(GLenum(s.activeTexture));
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    glBlendFuncSeparate(GLenum(s.blendSrcRgb), GLenum(s.blendDstRgb), GLenum(s.blendSrcAlpha), GLenum(s.blendDstAlpha));
    auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    restore(GL_BLEND, s.blend);
    restore(GL_DEPTH_TEST, s.depth);
    restore(GL_CULL_FACE, s.cull);
    restore(GL_SCISSOR_TEST, s.scissor);
}

}  // namespace gf::ui

#pragma once
// Per-instance data of instanced draws: each instance's model matrix and normal matrix,
// written for a whole pass, uploaded once, then pointed at batch by batch. The lit and
// shadow programs read them as attributes 5-8 (aModel) and 9-11 (aNormalMatrix).
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"

namespace gf {

class InstanceBuffer {
public:
    static constexpr GLuint kModelAttribute = 5;
    static constexpr GLuint kNormalAttribute = 9;

    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Clear() { data_.clear(); }
    void Add(const glm::mat4& model, const glm::mat3& normalMatrix) { data_.push_back({model, normalMatrix}); }
    int size() const { return int(data_.size()); }
    // Sends what was added since Clear to the GPU.
    void Upload();
    // Points the bound vertex array's instance attributes at instance `first` onwards.
    void Point(int first) const;

private:
    struct Instance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
    };

    std::vector<Instance> data_;
    GLuint buffer_ = 0;
    unsigned generation_ = 0;
};

}  // namespace gf

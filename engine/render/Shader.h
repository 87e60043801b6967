#pragma once
// A linked GLSL program with its uniform locations looked up once. Sources are written once
// for both contexts, without a #version line: Build puts the current context's version and
// default precisions in front of them.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"

namespace gf {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; false with the GL log in `error` (or when a source brings its own
    // #version line).
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }

    // -1 when the program has no such active uniform (GL ignores writes to -1).
    GLint Location(const char* uniform);

    void Set(const char* u, int v) { glUniform1i(Location(u), v); }
    void Set(const char* u, float v) { glUniform1f(Location(u), v); }
    void Set(const char* u, const glm::vec2& v) { glUniform2f(Location(u), v.x, v.y); }
    void Set(const char* u, const glm::vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
    void Set(const char* u, const glm::vec4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
    void Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Location(u), 1, GL_FALSE, &m[0][0]); }
    void Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]); }
    void SetArray(const char* u, const glm::vec3* v, int n) { glUniform3fv(Location(u), n, &v[0].x); }
    void SetArray(const char* u, const glm::vec4* v, int n) { glUniform4fv(Location(u), n, &v[0].x); }

private:
    GLuint program_ = 0;
    unsigned generation_ = 0;
    // Keyed by the literal's address: callers pass string literals.
    std::unordered_map<const char*, GLint> locations_;
};

}  // namespace gf

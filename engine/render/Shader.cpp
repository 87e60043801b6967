/*
 * Compiles and links GLSL programs and remembers their uniform locations. Build puts the preamble
 * for the current context before each source, compiles both stages and links them, and takes over
 * the new program only once linking has succeeded. A failure at any step leaves the object as it
 * was and puts the program's name, the stage and the log into the error. The context's generation
 * is stored with the program, so the destructor deletes it only in the context that made it.
 */
#include "engine/render/Shader.h"

#include <string_view>

#include <fmt/format.h>

namespace gf {
namespace {

// ES fragment shaders have no default float precision and none for shadow samplers; highp
// keeps the depth comparison and the lighting as exact as on the desktop.
constexpr const char* kEsPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
constexpr const char* kCorePreamble = "#version 330 core\n";

const char* Preamble() { return gl::CurrentApi() == gl::Api::Es ? kEsPreamble : kCorePreamble; }

// GLSL wants #version before everything but whitespace and comments, so a second one behind the
// preamble would not compile. Finding it here gives a clearer error than the driver's.
bool HasVersionLine(std::string_view source) {
    const std::size_t first = source.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && source.substr(first).starts_with("#version");
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const char* stage = kind == GL_VERTEX_SHADER ? "vertex" : "fragment";
    if (HasVersionLine(source)) {
        error = fmt::format("{} shader: its source has a #version line of its own", stage);
        return 0;
    }
    const GLuint shader = glCreateShader(kind);
    // GL joins the two strings into one source; the null lengths mean that both end at their
    // terminator.
    const char* parts[] = {Preamble(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = fmt::format("{} shader: {}", stage, log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Shader::~Shader() {
    if (program_ && gl::Alive(generation_)) glDeleteProgram(program_);
}

bool Shader::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    // The fragment stage is skipped when the vertex stage failed, so the error keeps the first
    // cause.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = fmt::format("{}: {}", name, error);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes when its program does, so this
    // covers both outcomes of the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = fmt::format("{}: link: {}", name, log);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    generation_ = gl::Generation();
    // Locations belong to one linked program and would be wrong for the next.
    locations_.clear();
    return true;
}

GLint Shader::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, uniform);
    // A missing uniform's -1 is stored too, so GL is asked only once for it.
    locations_.emplace(uniform, location);
    return location;
}

}  // namespace gf

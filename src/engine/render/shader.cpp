/*
 * Compiles and links GLSL programs, caches their uniform locations and draws geometry that the
 * vertex shader makes up itself. After build(), use() must bind the program before set() is
 * called, since the setters write to whichever program is bound. GL names are tagged with the
 * texture class's context generation, so a name from a lost context is neither deleted nor reused
 * in a new one.
 */
#include "engine/render/shader.h"

#include <glad/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// z equal to w puts the triangle at the far depth. A corner at 3 gets v_uv = 3 * 0.5 + 0.5 = 2, so
// v_uv runs from 0 to 1 across the visible part from -1 to 1.
const char* kFullScreenVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  // Vertices 0, 1, 2 -> (-1,-1), (3,-1), (-1,3): one triangle over the whole screen.
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// GLSL wants #version ahead of everything else, so the defines go after the first newline. They
// need their own closing newline, or the next source line would join the last define. A source
// without a newline comes back unchanged.
std::string withDefines(const std::string& source, const std::string& defines) {
  if (defines.empty()) return source;
  const auto eol = source.find('\n');
  if (eol == std::string::npos) return source;
  return source.substr(0, eol + 1) + defines + source.substr(eol + 1);
}

GLuint compile(GLenum type, const std::string& source, const std::string& name) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length can be 0 when there is no log; one zero byte still leaves a valid empty
    // string to print.
    std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, text.data());
    log::error("shader '", name, "' (", type == GL_VERTEX_SHADER ? "vertex" : "fragment", ") failed: ", text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_ && Texture::glAvailable() && glGeneration_ == Texture::glGeneration()) glDeleteProgram(id_);
}

bool ShaderProgram::build(const std::string& name, const std::string& vertex, const std::string& fragment,
                          const std::string& defines) {
  if (!Texture::glAvailable()) return false;
  // Both stages are compiled even if the first fails, so one run logs the errors of each.
  GLuint vs = compile(GL_VERTEX_SHADER, withDefines(vertex, defines), name);
  GLuint fs = compile(GL_FRAGMENT_SHADER, withDefines(fragment, defines), name);
  GLuint prog = 0;
  if (vs && fs) {
    prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
      char text[1024] = {};
      glGetProgramInfoLog(prog, sizeof text, nullptr, text);
      log::error("shader '", name, "' failed to link: ", text);
      glDeleteProgram(prog);
      prog = 0;
    }
  }
  // Detached, the shaders' compiled forms go at once; attached, the driver
  // keeps them as long as the program lives.
  if (prog) {
    glDetachShader(prog, vs);
    glDetachShader(prog, fs);
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  // Reached on failure too: the old program goes and id_ becomes 0, so valid() turns false instead
  // of the previous shader staying in use.
  if (id_ && glGeneration_ == Texture::glGeneration()) glDeleteProgram(id_);
  id_ = prog;
  glGeneration_ = Texture::glGeneration();
  // Another link may number the uniforms differently.
  locations_.clear();
  return prog != 0;
}

bool ShaderProgram::buildFullScreen(const std::string& name, const std::string& fragment) {
  return build(name, kFullScreenVertex, fragment);
}

void ShaderProgram::use() const { glUseProgram(id_); }

int ShaderProgram::location(const std::string& uniform) {
  if (!id_) return -1;
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  // A missing or unused uniform yields -1, which is cached as well; GL silently ignores writes to
  // location -1.
  const int loc = glGetUniformLocation(id_, uniform.c_str());
  locations_.emplace(uniform, loc);
  return loc;
}

void ShaderProgram::set(const std::string& u, int v) { glUniform1i(location(u), v); }
void ShaderProgram::set(const std::string& u, float v) { glUniform1f(location(u), v); }
void ShaderProgram::set(const std::string& u, const glm::vec2& v) { glUniform2fv(location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const std::string& u, const glm::vec3& v) { glUniform3fv(location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const std::string& u, const glm::vec4& v) { glUniform4fv(location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const std::string& u, const glm::mat3& v) {
  // Not transposed: glm stores matrices column by column, as GL reads them.
  glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::set(const std::string& u, const glm::mat4& v) {
  glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(v));
}

void ShaderProgram::set(const std::string& u, const std::vector<float>& values) {
  glUniform1fv(location(u), static_cast<GLsizei>(values.size()), values.data());
}

void drawGenerated(unsigned mode, int count, int first) {
  // Core profiles need a vertex array bound even with no attributes.
  static unsigned vao = 0, generation = 0;
  // One vertex array serves all calls. After a context change the old name means nothing, so a new
  // one is made without deleting it.
  if (!vao || generation != Texture::glGeneration()) {
    glGenVertexArrays(1, &vao);
    generation = Texture::glGeneration();
  }
  glBindVertexArray(vao);
  glDrawArrays(mode, first, count);
}

void drawFullScreenTriangle() { drawGenerated(GL_TRIANGLES, 3); }

}  // namespace engine

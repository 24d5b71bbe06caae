// A linked GLSL program ("#version 300 es" sources) with cached uniform
// locations. Compile errors are logged with the program's name and leave
// the program invalid (draws with it are skipped), never a crash.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Builds from sources; `defines` lines (e.g. "#define LIT\n") go after the version line.
  bool build(const std::string& name, const std::string& vertex, const std::string& fragment,
             const std::string& defines = {});
  // A full-screen pass: our vertex shader (a triangle covering the screen,
  // `in vec2 v_uv` 0..1) with your fragment shader.
  bool buildFullScreen(const std::string& name, const std::string& fragment);
  bool valid() const { return id_ != 0; }
  unsigned id() const { return id_; }
  void use() const;

  int location(const std::string& uniform);
  void set(const std::string& uniform, int v);
  void set(const std::string& uniform, float v);
  void set(const std::string& uniform, const glm::vec2& v);
  void set(const std::string& uniform, const glm::vec3& v);
  void set(const std::string& uniform, const glm::vec4& v);
  void set(const std::string& uniform, const glm::mat3& v);
  void set(const std::string& uniform, const glm::mat4& v);
  void set(const std::string& uniform, const std::vector<float>& values);  // a float[] uniform

 private:
  unsigned id_ = 0;
  unsigned glGeneration_ = 0;
  std::unordered_map<std::string, int> locations_;
};

// Draws `count` vertices with no attributes: the vertex shader makes each one
// from gl_VertexID (which counts from `first`). `mode` is a GL primitive
// (GL_TRIANGLES, GL_TRIANGLE_STRIP).
void drawGenerated(unsigned mode, int count, int first = 0);
// Draws one triangle that covers the viewport (the full-screen vertex shader's geometry).
void drawFullScreenTriangle();

}  // namespace engine

// Builds faceted meshes from primitives. Every face gets vertices of its own
// with the face normal, so lit meshes look crisp and flat-shaded (a flat
// quad's two triangles share their corners: a box has 24 vertices, not 36);
// a heightfield's triangles share their grid points and carry their faces on
// their last vertices (Mesh::facesOnLastVertex): about one vertex a triangle,
// so a vertex shader runs a third as often (drivers reuse shared vertices).
// Each shape takes a transform that places it inside the mesh being built.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

// Translation, Euler rotation (degrees, the engine's z-x-y order) and scale as one matrix.
glm::mat4 trs(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
              const glm::vec3& scale = glm::vec3(1.0f));

class MeshBuilder {
 public:
  // Chooses a terrain colour from a height (world units) and a slope (0 flat .. 1 vertical).
  using TerrainColor = std::function<glm::vec4(float height, float slope)>;

  // The vertex colour of the shapes added after this call (white by default).
  MeshBuilder& color(const glm::vec4& rgba);

  // Centred on the origin.
  MeshBuilder& box(const glm::vec3& size, const glm::mat4& at = glm::mat4(1.0f));
  // A box standing on the ground or in it: its underside (-y), which nothing
  // sees from above ground, is left out.
  MeshBuilder& standingBox(const glm::vec3& size, const glm::mat4& at = glm::mat4(1.0f));
  // Along y, centred; radii at the bottom and the top (0 makes a cone).
  MeshBuilder& cylinder(float radius, float height, int segments = 12, const glm::mat4& at = glm::mat4(1.0f));
  MeshBuilder& taperedCylinder(float bottomRadius, float topRadius, float height, int segments = 12,
                               const glm::mat4& at = glm::mat4(1.0f));
  // Base at y = -height/2, tip at +height/2.
  MeshBuilder& cone(float radius, float height, int segments = 12, const glm::mat4& at = glm::mat4(1.0f));
  // A ramp: full height at the back (-z), sloping to nothing at the front (+z).
  MeshBuilder& wedge(const glm::vec3& size, const glm::mat4& at = glm::mat4(1.0f));
  MeshBuilder& sphere(float radius, int rings = 8, int segments = 12, const glm::mat4& at = glm::mat4(1.0f));
  // A simple polygon in the xy plane (either winding, concave allowed) made
  // solid from z = -depth/2 to +depth/2. Rotate it with `at` for wings and fins.
  MeshBuilder& extrude(const std::vector<glm::vec2>& outline, float depth, const glm::mat4& at = glm::mat4(1.0f));
  // Terrain: heights[row * cols + col] * size.y, columns along x and rows along
  // z, spanning size.x by size.z centred on the origin. Without a colour
  // function the current colour is used. Its triangles share vertices: the
  // mesh built is drawn as facesOnLastVertex.
  MeshBuilder& heightfield(const std::vector<float>& heights, int rows, int cols, const glm::vec3& size,
                           const TerrainColor& colorOf = {}, const glm::mat4& at = glm::mat4(1.0f));
  // Copies another mesh in, placed by `at`.
  MeshBuilder& append(const Mesh& mesh, const glm::mat4& at = glm::mat4(1.0f));

  // One triangle, front side towards `outward` (its winding is fixed to match).
  MeshBuilder& triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward,
                        const glm::mat4& at = glm::mat4(1.0f));
  // A quad a, b, c, d (round its edge), likewise; flat, its halves share their corners.
  MeshBuilder& quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                    const glm::vec3& outward, const glm::mat4& at = glm::mat4(1.0f));

  std::shared_ptr<Mesh> build(const std::string& name = {}) const;
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

 private:
  struct Corner {
    glm::vec3 pos;
    glm::vec2 uv;
  };
  // Adds the triangle in mesh space; `outward` is a direction in shape space.
  void face(Corner a, Corner b, Corner c, const glm::vec3& outward, const glm::mat4& at, const glm::vec4& rgba);
  void quad(Corner a, Corner b, Corner c, Corner d, const glm::vec3& outward, const glm::mat4& at);
  MeshBuilder& box(const glm::vec3& size, const glm::mat4& at, bool underside);

  glm::vec4 color_{1.0f};
  bool facesOnLastVertex_ = false;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine

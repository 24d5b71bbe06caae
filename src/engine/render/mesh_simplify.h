// A coarser copy of a mesh for drawing it far away: its vertices snapped to
// the centres of a grid of cubes (each cube's vertices to their mean), the
// triangles that collapse dropped. Faces keep their side and their colour, so
// a flat-shaded model keeps its look from where a cube is under a pixel.
#pragma once
#include <string>

#include "engine/render/mesh.h"

namespace engine {

// Null (with a log line) when the mesh's CPU copy was freed after upload.
MeshPtr simplifiedMesh(const Mesh& mesh, float cellSize, const std::string& name);

}  // namespace engine

// Gathers Dear ImGui's draw commands into as few draws as keep the picture.
// A HUD alternates plain fills, sprites and text (a button's disc, its icon,
// its label, the next button's disc...), and each change of program, texture
// or scissor makes a software driver set its state up again (tens of
// microseconds of the main thread each). A command joins the latest draw of its own state when
// none of the draws after that one covers any pixel of its triangles' bounds:
// blending two shapes that share no pixel gives the same picture in either
// order. A draw list's callback keeps its place: nothing moves across it.
#pragma once
#include <imgui.h>

#include <cstdint>
#include <vector>

namespace engine {

struct GuiDraw {
  ImTextureID texture = nullptr;
  ImVec4 clip;  // as ImGui gives it: pixels from the top left, before the framebuffer's scale
  std::size_t firstIndex = 0, count = 0;  // into GuiBatches::indices
  // Set for a callback, run in its place (the list and command that hold it).
  const ImDrawList* list = nullptr;
  const ImDrawCmd* callback = nullptr;
};

class GuiBatches {
 public:
  // Rebuilds the draws of a frame. The vertices are the lists' vertex
  // buffers one after another, as the indices number them.
  void build(const ImDrawData& data);

  const std::vector<GuiDraw>& draws() const { return draws_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  struct Box {
    int x0, y0, x1, y1;  // pixel columns and rows, inclusive
  };

 private:
  // A command placed in a draw, with the pixels its triangles may cover.
  struct Piece {
    const ImDrawList* list = nullptr;
    const ImDrawCmd* cmd = nullptr;
    float clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    Box bounds{};
    bool any = false;  // whether it covers a pixel at all
    int draw = -1;
    int boxesFrom = -1, boxesTo = -1;  // its triangles' bounds in boxes_, once asked for
  };
  void startRun();
  bool pixelsOf(float x0, float y0, float x1, float y1, const Piece& p, Box& out) const;
  template <typename Fn>
  void eachTriangle(const Piece& p, Fn&& fn) const;
  bool vertexBounds(const Piece& p, Box& out) const;
  void fineBoxes(Piece& p);
  bool piecesOverlap(Piece& a, Piece& b);

  std::vector<GuiDraw> draws_;
  std::vector<std::vector<std::uint32_t>> drawIndices_;  // per draw, while building (kept for their capacity)
  std::vector<std::uint32_t> indices_;
  std::vector<Piece> pieces_;  // since the last callback
  std::vector<Box> boxes_, near_;
  std::size_t runStart_ = 0;  // the first draw after the last callback
  ImVec2 origin_, scale_;
};

}  // namespace engine

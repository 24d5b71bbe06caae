// Draws Dear ImGui's draw lists with OpenGL ES 3. Software rasterisers (and
// phones) pay for every pixel of the HUD, so solid shapes are drawn by a
// shader that samples no texture: a draw command whose texture is
// `kSolidTexture` is plain vertex colour. The font atlas is kept as one
// alpha channel (a quarter of RGBA's memory), read as white with alpha.
// The commands are gathered into few draws (GuiBatches), each list's
// vertices and every draw's indices sent in one buffer each a frame.
#pragma once
#include <cstdint>

#include "engine/gui/gui_batches.h"
#include "engine/render/shader.h"

struct ImDrawData;
struct ImFontAtlas;

namespace engine {

// The texture id of solid fills: nothing is sampled.
inline void* const kSolidTexture = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));

class GuiRenderer {
 public:
  GuiRenderer() = default;
  ~GuiRenderer();
  GuiRenderer(const GuiRenderer&) = delete;
  GuiRenderer& operator=(const GuiRenderer&) = delete;

  // Builds the shaders; false (logged) when they do not build.
  bool init();
  // The atlas's texture, uploaded on first use in each GL context.
  void* fontTexture(ImFontAtlas& atlas);
  // Returns the draw calls made.
  int render(const ImDrawData& data);

 private:
  // The sprites copied into the font atlas since the last frame, into its GL copy.
  void uploadSpriteCopies();
  ShaderProgram textured_;
  ShaderProgram solid_;
  unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
  unsigned glGeneration_ = 0;
  GuiBatches batches_;
};

}  // namespace engine

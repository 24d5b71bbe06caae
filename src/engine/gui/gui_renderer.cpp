/*
 * Turns ImGui's draw data into OpenGL ES 3 draw calls, using one shader that samples a texture and
 * one that outputs plain vertex colour. init has to succeed first, because render returns 0 while
 * there is no vertex array. fontTexture uploads the atlas once per GL context into a texture that
 * every renderer shares, and render refreshes the parts of it that sprite_atlas reports as
 * changed. Each frame's vertices and batched indices then go into two buffers, and the draws run
 * in order, changing program, texture and clip only where they differ from the last draw.
 */
#include "engine/gui/gui_renderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/gui/sprite_atlas.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Built both with and without TEXTURED. The solid variant ignores a_uv, but its attribute
// locations stay the same, so one vertex array serves both programs.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec4 v_color;
#ifdef TEXTURED
out vec2 v_uv;
#endif
void main() {
  v_color = a_color;
#ifdef TEXTURED
  v_uv = a_uv;
#endif
  gl_Position = u_projection * vec4(a_pos, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 v_color;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_tex;
#endif
out vec4 o_color;
void main() {
#ifdef TEXTURED
  o_color = v_color * texture(u_tex, v_uv);
#else
  o_color = v_color;
#endif
}
)";

// One atlas texture per GL context, shared by every GUI drawn in it.
struct FontTexture {
  // 0 until an upload succeeds, so fontTexture tries again on its next call.
  unsigned gl = 0;
  // Texture::glGeneration() at the upload. Once the two differ, the name in gl belongs to an
  // earlier context and must not be bound or written to.
  unsigned generation = 0;
  // Not owned. uploadSpriteCopies reads its pixels again in later frames, so the atlas has to
  // outlive the use of this texture.
  ImFontAtlas* atlas = nullptr;
};
FontTexture g_font;

// Returns 0, with no texture created, when the atlas yields no pixels. The pixel memory stays the
// atlas's own and is not freed here.
unsigned uploadAtlas(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  if (!pixels) return 0;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Rows are packed at one byte a pixel. With GL's default alignment of 4, a 510-pixel row would
  // be read as 512 bytes and each following row would shift.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Read as white with the glyphs' coverage for alpha, as an RGBA atlas would be.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  return tex;
}

}  // namespace

GuiRenderer::~GuiRenderer() {
  // Names made in an earlier context are not deleted: in the present one the same numbers may
  // belong to other objects. A failed init leaves vao_ at 0, so there is nothing to free.
  if (!vao_ || !Texture::glAvailable() || glGeneration_ != Texture::glGeneration()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

bool GuiRenderer::init() {
  // Both programs are built before any GL object is made, so a failure leaves vao_ at 0 and render
  // draws nothing.
  const bool ok = textured_.build("gui textured", kVertex, kFragment, "#define TEXTURED\n") &&
                  solid_.build("gui solid", kVertex, kFragment);
  if (!ok) return false;
  glGeneration_ = Texture::glGeneration();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // layout. Each glVertexAttribPointer also captures the array buffer bound at that moment, so
  // vertices_ must be bound before those calls.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  const auto offset = [](std::size_t o) { return reinterpret_cast<void*>(o); };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), offset(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), offset(offsetof(ImDrawVert, uv)));
  // The colour is four bytes, normalised so that 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), offset(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

void* GuiRenderer::fontTexture(ImFontAtlas& atlas) {
  if (!g_font.gl || g_font.generation != Texture::glGeneration()) {
    g_font.gl = uploadAtlas(atlas);
    g_font.generation = Texture::glGeneration();
    g_font.atlas = &atlas;
    sprite_atlas::takeChanged();  // uploaded with the rest
    if (!g_font.gl) log::warn("GUI: the font atlas has no pixels; texts are not drawn");
  }
  // The GL name itself travels as the texture id, and render casts it back when it binds.
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(g_font.gl));
}

void GuiRenderer::uploadSpriteCopies() {
  const std::vector<sprite_atlas::Area> areas = sprite_atlas::takeChanged();
  // After a context change the stale texture is left alone; fontTexture uploads the complete atlas
  // into a new one.
  if (areas.empty() || !g_font.gl || !g_font.atlas || g_font.generation != Texture::glGeneration()) return;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  g_font.atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
  if (!pixels) return;
  glBindTexture(GL_TEXTURE_2D, g_font.gl);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The source is a rectangle inside the full atlas, so GL must step by the atlas's width from row
  // to row. An area at x 10, y 2 in a 512-wide atlas starts at byte 2 * 512 + 10 = 1034.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
  for (const sprite_atlas::Area& a : areas)
    glTexSubImage2D(GL_TEXTURE_2D, 0, a.x, a.y, a.width, a.height, GL_RED, GL_UNSIGNED_BYTE,
                    pixels + static_cast<std::size_t>(a.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(a.x));
  // Back to the default, or later uploads of tightly packed images would be read with the atlas's
  // stride.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

int GuiRenderer::render(const ImDrawData& data) {
  const float width = data.DisplaySize.x * data.FramebufferScale.x;
  const float height = data.DisplaySize.y * data.FramebufferScale.y;
  if (width <= 0.0f || height <= 0.0f || !vao_) return 0;
  uploadSpriteCopies();  // the sprites this frame's lists are the first to draw from the atlas
  // Pixels from the top left, as ImGui lays them out.
  const ImVec2 origin = data.DisplayPos;
  // Bottom and top are swapped so that y grows downwards: a vertex at origin.y lands on the top
  // edge of the viewport.
  const glm::mat4 projection =
      glm::ortho(origin.x, origin.x + data.DisplaySize.x, origin.y + data.DisplaySize.y, origin.y);
  // Uniform values belong to a program, so the projection has to be set in both.
  solid_.use();
  solid_.set("u_projection", projection);
  textured_.use();
  textured_.set("u_projection", projection);
  textured_.set("u_tex", 0);
  const ShaderProgram* current = nullptr;
  ImTextureID boundTexture = nullptr;
  // An inverted rectangle stands for "no clip set yet", so the first ordinary clip reaches
  // glScissor.
  ImVec4 scissor(0, 0, -1, -1);
  // At the start, and again when a draw list's callback asks for it.
  auto setUp = [&] {
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses a source factor of one so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);  // not part of the vertex array's state
    // The tracked program, texture and clip are reset along with the GL state; if they kept older
    // values, the loop would skip binds that are needed.
    textured_.use();
    current = &textured_;
    boundTexture = nullptr;
    scissor = ImVec4(0, 0, -1, -1);
  };
  setUp();

  batches_.build(data);
  // Every list's vertices in one buffer, every draw's indices in another, in
  // fresh storage each frame (the driver need not wait for the last frame's draws).
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.TotalVtxCount) * sizeof(ImDrawVert), nullptr,
               GL_STREAM_DRAW);
  GLintptr offset = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    const auto bytes = static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert));
    // Stops before a list that would run past the storage sized from TotalVtxCount, since GL
    // rejects a write beyond the buffer's end.
    if (offset + bytes > static_cast<GLintptr>(data.TotalVtxCount) * static_cast<GLintptr>(sizeof(ImDrawVert))) break;
    glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, list.VtxBuffer.Data);
    offset += bytes;
  }
  // The draws pass no base vertex, so indices must count from the start of the shared vertex
  // buffer: vertex 5 of a list that follows 100 vertices is index 105.
  const std::vector<std::uint32_t>& indices = batches_.indices();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STREAM_DRAW);

  int calls = 0;
  for (const GuiDraw& draw : batches_.draws()) {
    if (draw.callback) {
      // ImDrawCallback_ResetRenderState is a marker value, not a function, and must be compared
      // before anything is called.
      if (draw.callback->UserCallback == ImDrawCallback_ResetRenderState)
        setUp();
      else {
        draw.callback->UserCallback(draw.list, draw.callback);
        boundTexture = nullptr;  // whatever it changed is bound again
        scissor = ImVec4(0, 0, -1, -1);
      }
      continue;
    }
    if (draw.clip.x != scissor.x || draw.clip.y != scissor.y || draw.clip.z != scissor.z || draw.clip.w != scissor.w) {
      scissor = draw.clip;
      const float x0 = (draw.clip.x - origin.x) * data.FramebufferScale.x;
      const float y0 = (draw.clip.y - origin.y) * data.FramebufferScale.y;
      const float x1 = (draw.clip.z - origin.x) * data.FramebufferScale.x;
      const float y1 = (draw.clip.w - origin.y) * data.FramebufferScale.y;
      // GL measures the scissor from the bottom edge. At scale 1 in a 720-pixel-high target, a
      // clip from y 10 to 60 becomes y 720 - 60 = 660 with height 50.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
    }
    const ShaderProgram* wanted = draw.texture == kSolidTexture ? &solid_ : &textured_;
    if (wanted != current) {
      wanted->use();
      current = wanted;
    }
    // Solid draws leave the binding alone, so a textured draw after one can reuse the same texture
    // without a new bind.
    if (wanted == &textured_ && draw.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(draw.texture)));
      boundTexture = draw.texture;
    }
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 is byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(draw.firstIndex * sizeof(std::uint32_t)));
    ++calls;
  }
  // These switches are global to the context; a scissor test left on would also clip later drawing
  // and clears.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine

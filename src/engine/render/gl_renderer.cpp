#include "engine/render/gl_renderer.h"

#include <glad/gl.h>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace engine {

GlRenderer::GlRenderer() { Texture::setGlAvailable(true); }
GlRenderer::~GlRenderer() = default;

void GlRenderer::draw(Engine& engine, const std::vector<Camera*>&, const std::vector<Renderer*>&, RenderStats&) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, engine.platform().screenWidth(), engine.platform().screenHeight());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine

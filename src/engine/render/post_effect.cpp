/*
 * Brackets an effect's full-screen draw with GL state: begin prepares it, the caller's setup may
 * then adjust it, and finish draws.
 */
#include "engine/render/post_effect.h"

#include <glad/gl.h>

#include "engine/render/shader.h"

namespace engine {

bool PostContext::begin(ShaderProgram& program) const {
  if (!program.valid()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  program.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  program.set("u_source", 0);
  return true;
}

void PostContext::finish() const {
  drawFullScreenTriangle();
  // glClear honours the depth mask, so leaving it off would stop later depth clears.
  glDepthMask(GL_TRUE);
}

void PostContext::drawFullScreen(ShaderProgram& program) const {
  drawFullScreen(program, [](ShaderProgram&) {});
}

}  // namespace engine

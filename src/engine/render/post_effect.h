// Full-screen effects. A camera with enabled PostEffect components on its
// object draws into an offscreen colour texture; the effects then run in
// component order, each reading the previous picture and writing the next,
// the last one to the screen (or wherever the camera draws). Headless, effects
// never run.
#pragma once
#include "engine/core/component.h"

namespace engine {

class Camera;
class ShaderProgram;

struct PostContext {
  unsigned source = 0;       // GL texture: the picture so far (sampler unit 0)
  unsigned target = 0;       // GL framebuffer to write (0: the screen)
  int width = 0;             // of both, in pixels
  int height = 0;
  float deltaTime = 0.0f;    // game time of this frame
  const Camera* camera = nullptr;

  // Binds the target and viewport, the source to unit 0 as "u_source", uses
  // the program (after `setup` has had it, for the effect's own uniforms)
  // and draws one full-screen triangle. Blending is off unless set in setup.
  template <class Setup>
  void drawFullScreen(ShaderProgram& program, Setup&& setup) const;
  void drawFullScreen(ShaderProgram& program) const;

 private:
  bool begin(ShaderProgram& program) const;  // false: the program did not build
  void finish() const;
};

class PostEffect : public Component {
 public:
  // Reads context.source, writes context.target (once, all of it).
  virtual void apply(PostContext& context) = 0;
  // False while the effect would leave the picture as it is (a blur of 0):
  // it is then skipped, and a camera with no other effect draws straight to
  // the screen instead of through an offscreen picture.
  virtual bool changesPicture() const { return true; }
};

template <class Setup>
void PostContext::drawFullScreen(ShaderProgram& program, Setup&& setup) const {
  if (!begin(program)) return;
  setup(program);
  finish();
}

}  // namespace engine

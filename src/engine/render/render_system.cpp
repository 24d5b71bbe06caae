/*
 * Runs the rendering work of a frame. render() advances the renderers that may be drawn, measures
 * their boxes into drawables_, sorts the cameras, updates visibility and hands the result to the
 * GL renderer if there is one; draw() issues the draw calls afterwards. drawables_ keeps the order
 * of the renderer list, and updateVisibility() depends on that.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/renderer.h"

namespace engine {

RenderSystem::RenderSystem(bool withGl) {
  if (withGl) gl_ = std::make_unique<GlRenderer>();
}

// Defined here, where GlRenderer is a complete type, because the unique_ptr must be able to delete
// it; the header only forward-declares it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::setMsaaSamples(int samples) {
  if (gl_) gl_->setMsaaSamples(samples);
}

bool RenderSystem::drawsInSoftware() const { return gl_ && GlRenderer::softwareRasteriser(); }

std::vector<Camera*> RenderSystem::camerasInDrawOrder(const Scene& scene) {
  std::vector<Camera*> cams;
  for (Camera* c : scene.findComponents<Camera>())
    if (c->enabled() && !c->gameObject().destroyPending()) cams.push_back(c);
  // Stable, so equal depths keep the order found: depths 1, 0, 1 give the second camera, then the
  // first, then the third.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

void RenderSystem::render(Engine& engine) {
  Scene& scene = engine.scene();
  // Inactive ones too: a renderer that was seen and is now switched off turns invisible.
  const std::vector<Renderer*> renderers = scene.findComponents<Renderer>(true);
  const float dt = engine.time().deltaTime;
  for (Renderer* r : renderers)
    if (r->isActiveAndEnabled() && !r->gameObject().destroyPending()) r->advance(dt);
  // A box is measured only after the whole advance loop, and the test is repeated in case an
  // advance() changed its answer.
  drawables_.clear();
  for (Renderer* r : renderers)
    if (r->isActiveAndEnabled() && !r->gameObject().destroyPending()) drawables_.push_back({r, r->bounds()});

  const std::vector<Camera*> cameras = camerasInDrawOrder(scene);
  updateVisibility(renderers, cameras);
  stats_.cameras = static_cast<int>(cameras.size());
  stats_.hiddenByGround = 0;
  if (gl_) gl_->prepare(engine, cameras, drawables_, stats_);
}

void RenderSystem::draw(Engine&) {
  stats_.drawCalls = 0;
  stats_.triangles = 0;
  if (gl_) gl_->draw(stats_);
}

void RenderSystem::updateVisibility(const std::vector<Renderer*>& renderers, const std::vector<Camera*>& cameras) {
  std::vector<Frustum> frustums;
  frustums.reserve(cameras.size());
  for (const Camera* c : cameras) frustums.emplace_back(c->viewProjection());

  std::vector<Ref<Renderer>> changed;
  int visibleCount = 0;
  std::size_t next = 0;  // the drawables are some of the renderers, in their order
  for (Renderer* r : renderers) {
    if (r->gameObject().destroyPending()) continue;
    bool seen = false;
    // With renderers A, B, C and B disabled, the drawables are A, C: B fails to match C, counts as
    // unseen and leaves next alone, so C still finds its box.
    if (next < drawables_.size() && drawables_[next].renderer == r) {
      const Bounds& b = drawables_[next++].box;
      for (const Frustum& f : frustums)
        if (f.intersects(b)) {
          seen = true;
          break;
        }
    }
    visibleCount += seen ? 1 : 0;
    if (seen != r->visible_) {
      // The flags are all settled before the first handler runs, so handlers read this frame's
      // visibility.
      r->visible_ = seen;
      changed.emplace_back(r);
    }
  }
  stats_.visibleRenderers = visibleCount;

  // Handlers may add components or destroy things: work on handles.
  for (const Ref<Renderer>& ref : changed) {
    Renderer* r = ref.get();
    if (!r) continue;
    std::vector<Ref<Component>> targets;
    for (const auto& c : r->gameObject().components()) targets.emplace_back(c.get());
    const bool seen = r->visible_;
    for (const Ref<Component>& t : targets) {
      Component* c = t.get();
      if (!c || !Dispatch::awoken(*c)) continue;
      if (seen)
        Dispatch::becameVisible(*c);
      else
        Dispatch::becameInvisible(*c);
    }
  }
}

}  // namespace engine

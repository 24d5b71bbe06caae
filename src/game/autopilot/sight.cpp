/*
 * Answers the autopilot's questions by querying the scene, the GUI's draw records or the physics
 * afresh on each call. The list from activeWithTags fits nearest, whose result, null included,
 * fits TargetTrack::see. Only TargetTrack carries state from frame to frame: see() must run before
 * leadPoint() for the aim to follow the target.
 */
#include "game/autopilot/sight.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/control_point.h"

namespace game::autopilot {

std::vector<engine::GameObject*> activeWithTags(engine::Scene& scene, std::initializer_list<const char*> tags) {
  std::vector<engine::GameObject*> found;
  // Results are grouped in the order of the tags, and a tag given twice lists its objects twice.
  for (const char* tag : tags)
    for (engine::GameObject* o : scene.findAllWithTag(tag))
      if (o->activeInHierarchy()) found.push_back(o);
  return found;
}

engine::GameObject* nearest(const std::vector<engine::GameObject*>& candidates, const glm::vec3& from) {
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (engine::GameObject* o : candidates) {
    const float d = glm::distance(o->transform().position(), from);
    // Strictly less, so of two equally distant candidates the earlier one wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  return best;
}

std::optional<glm::vec2> controlPoint(engine::Scene& scene, const char* name) {
  return engine::controlPoint(scene, name);
}

std::optional<glm::vec2> guiButtonPoint(engine::Engine& engine, std::string_view text) {
  const auto* gui = engine.subsystem<engine::Gui>();
  if (!gui) return std::nullopt;
  for (const engine::GuiDrawRecord& r : gui->drawnLastFrame())
    if (r.kind == engine::GuiElementKind::Button && r.text == text) {
      // For example, on a screen 720 high a button at y 100 with height 40 has its centre at 120
      // from the top, which becomes 600 from the bottom.
      const glm::vec2 centre(r.rect.x + r.rect.width * 0.5f, r.rect.y + r.rect.height * 0.5f);
      // GUI rectangles run down from the top; fingers are placed from the bottom.
      return glm::vec2(centre.x, static_cast<float>(engine.platform().screenHeight()) - centre.y);
    }
  return std::nullopt;
}

std::optional<int> guiNumber(engine::Engine& engine, std::string_view prefix) {
  const auto* gui = engine.subsystem<engine::Gui>();
  if (!gui) return std::nullopt;
  for (const engine::GuiDrawRecord& r : gui->drawnLastFrame()) {
    if (r.kind != engine::GuiElementKind::Label || !r.text.starts_with(prefix)) continue;
    int value = 0;
    const char* from = r.text.data() + prefix.size();
    // from_chars skips no spaces, so the prefix must include the one before the number. It stops
    // at the first non-digit, and a label with no number there is passed over for the next.
    if (std::from_chars(from, r.text.data() + r.text.size(), value).ec == std::errc()) return value;
  }
  return std::nullopt;
}

float clearance(engine::Engine& engine, const glm::vec3& from, const glm::vec3& direction, float range,
                const engine::GameObject* ignore) {
  auto* physics = engine.subsystem<engine::Physics>();
  // A direction of no length can't be normalised, so it counts as unobstructed.
  if (!physics || glm::length(direction) < 1e-6f) return range;
  const auto hit = physics->raycast(from, glm::normalize(direction), range, ignore);
  return hit ? hit->distance : range;
}

glm::vec3 bodyCentre(const engine::GameObject& o) {
  const auto* body = o.getComponent<engine::Collider>();
  return body ? o.transform().transformPoint(body->center) : o.transform().position();
}

// With x as the first argument, +z gives 0, +x gives 90 and -x gives -90.
float headingOf(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

float climbOf(const glm::vec3& d) {
  const float len = glm::length(d);
  return len < 1e-6f ? 0.0f : glm::degrees(std::asin(std::clamp(d.y / len, -1.0f, 1.0f)));
}

float angleBetween(const glm::vec3& a, const glm::vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  // A zero vector points nowhere; 180 is the worst answer, so a test for a small angle fails.
  if (la < 1e-6f || lb < 1e-6f) return 180.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

void TargetTrack::see(engine::GameObject* target, float dt) {
  if (!target) {
    clear();
    return;
  }
  const glm::vec3 p = target->transform().position();
  // A new target starts with zero velocity, so leadPoint returns its plain position until a second
  // sighting with dt above 0.
  if (target_.get() != target) {
    target_ = *target;
    velocity_ = glm::vec3(0.0f);
    hasVelocity_ = false;
  } else if (dt > 0.0f) {
    const glm::vec3 v = (p - position_) / dt;
    // Smoothed: a frame's step is noisy when the frame time varies.
    velocity_ = hasVelocity_ ? glm::mix(velocity_, v, 0.3f) : v;
    hasVelocity_ = true;
  }
  position_ = p;
}

engine::GameObject* TargetTrack::target() const { return target_.get(); }

glm::vec3 TargetTrack::leadPoint(const glm::vec3& from, float shotSpeed) const {
  if (shotSpeed <= 0.0f) return position_;
  // Two passes of time-of-flight are close enough at the ranges a gun reaches.
  float t = glm::distance(from, position_) / shotSpeed;
  // Example: a target 300 away receding at 100, with a shot speed of 300, gives t = 1, then 400 /
  // 300 = 1.33, and a lead point 433 away.
  t = glm::distance(from, position_ + velocity_ * t) / shotSpeed;
  return position_ + velocity_ * t;
}

}  // namespace game::autopilot

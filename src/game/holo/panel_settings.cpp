/*
 * Stands between the raw slider values and the panel elements: every getter goes through
 * readSetting, which bounds the value and reports a bad one. followOpacity builds on the opacity
 * getter and applyTint, so an element needs only its own copy of the opacity to notice a change.
 */
#include "game/holo/panel_settings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/holo/sliders.h"

namespace game::holo {
namespace {

// A bad setting is logged when it first turns bad (or to another bad value), not every frame.
float readSetting(const char* name, float value, float low, float high, float fallback) {
  // Holds the last bad value reported for each setting as text; an empty string means the setting
  // was good when last read.
  static std::map<std::string, std::string> reported;
  std::string& last = reported[name];
  if (std::isfinite(value) && value >= low && value <= high) {
    last.clear();
    return value;
  }
  // Health of 120 reads as 100 and -5 as 0. NaN and both infinities take the fallback, since
  // clamping cannot bring NaN into range.
  const float read = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
  std::ostringstream seen;
  seen << value;
  // Compared as text because NaN never equals itself and would be logged every frame.
  if (last != seen.str()) {
    last = seen.str();
    engine::log::warn("Panel setting ", name, " is ", last, ", outside ", low, "..", high, "; the panel shows ", read);
  }
  return read;
}

}  // namespace

float healthSetting() { return readSetting("health", sliders::health, 0.0f, 100.0f, 100.0f); }
float armorSetting() { return readSetting("armor", sliders::armor, 0.0f, 100.0f, 100.0f); }
float weaponSetting() { return readSetting("bullets", sliders::bullets, 1.0f, 4.0f, 1.0f); }
float opacitySetting() { return readSetting("opacity", sliders::opacity, 0.0f, 1.0f, 1.0f); }

int roundHalfEven(float value) {
  if (!std::isfinite(value)) return 0;
  // Clamping first keeps the cast within int, as converting a float beyond its range is undefined.
  return static_cast<int>(std::nearbyint(std::clamp(value, -1e9f, 1e9f)));  // the default rounding mode: halves to even
}

std::string formatSetting(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

engine::Material* ownMaterial(engine::GameObject& object, const char* element) {
  auto* renderer = object.getComponent<engine::MeshRenderer>();
  // The renderer keeps ownership, so the pointer holds only while that material stays in place.
  if (renderer && renderer->material) return renderer->material.get();
  engine::log::warn("Holographic ", element, " on '", object.name(), "' has no material to tint; it stays as it is");
  return nullptr;
}

void applyTint(engine::Material* material, float a) {
  if (material) material->color.a = a * 0.65f;
}

bool followOpacity(engine::Material* material, float& a) {
  const float opacity = opacitySetting();
  if (a == opacity) return false;
  a = opacity;
  applyTint(material, a);
  // True even with a null material, so a caller such as bullets can still redraw its own parts.
  return true;
}

}  // namespace game::holo

/*
 * Turns whatever the prefs store holds under a key into a volume from 0 to 1. The float read is
 * tried first, then the integer read. Only a value that could not be used as stored goes to the
 * log helper.
 */
#include "engine/prefs/stored_volume.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

// Read on every shot, so a damaged value is reported when first seen, not each time.
void reportOnce(const char* key, const std::string& stored, float used) {
  // Only the last text per key is kept, so a changed value is logged again.
  static std::map<std::string, std::string> reported;
  std::string& last = reported[key];
  if (last == stored) return;
  last = stored;
  log::warn("Stored volume \"", key, "\" is ", stored, "; playing at ", used);
}

}  // namespace

float storedVolume(const Engine& engine, const char* key) {
  const auto* prefs = engine.subsystem<PrefsStore>();
  if (!prefs || !prefs->hasKey(key)) return 0.0f;
  // NaN can mark a type mismatch because setFloat refuses values that are not finite.
  const float v = prefs->getFloat(key, NAN);
  if (std::isnan(v)) {  // stored as another type
    constexpr int kNotAnInteger = std::numeric_limits<int>::min();
    const int whole = prefs->getInt(key, kNotAnInteger);
    if (whole == kNotAnInteger) {
      reportOnce(key, "not a number", 0.0f);
      return 0.0f;
    }
    const float used = static_cast<float>(std::clamp(whole, 0, 1));
    reportOnce(key, "the integer " + std::to_string(whole), used);
    return used;
  }
  const float used = std::clamp(v, 0.0f, 1.0f);
  if (used != v) reportOnce(key, std::to_string(v), used);
  return used;
}

}  // namespace engine

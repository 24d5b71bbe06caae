// Input scripts from anywhere: a script is either refused with reasons or
// plays into the input state, which then holds only finite values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_script.h"

namespace {

bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_input_script: %s\n", what);
  std::abort();
}

void checkState(const engine::InputState& state) {
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
    check(std::isfinite(state.axis(axis)), "an axis is not finite");
  check(finite(state.mousePosition()) && finite(state.mouseMotion()), "the mouse is not finite");
  check(finite(state.acceleration()), "the tilt is not finite");
  for (const auto& touch : state.touches())
    check(finite(touch.position) && finite(touch.deltaPosition) && std::isfinite(touch.deltaTime),
          "a touch is not finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  std::vector<std::string> errors;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto script = engine::ScriptInput::parse(text, "fuzz.input", errors);
  check(!script == !errors.empty(), "a script came back with errors, or none came back without");
  for (const auto& e : errors) check(e.rfind("fuzz.input:", 0) == 0, "an error does not name the script");
  if (!script) return 0;
  // Clicks find a control for some names and miss others.
  script->setControlLocator([](const std::string& name) -> std::optional<glm::vec2> {
    if (name.size() % 2 == 1) return std::nullopt;
    return glm::vec2(static_cast<float>(name.size()) * 10.0f, 360.0f);
  });

  // A run at 50 frames a second, then straight to each later event and the
  // frame after it (where releases that waited land), up to a run of a few
  // weeks: a script may name later times, but no clock ever gets there.
  engine::InputState state;
  constexpr double kDt = 0.02;
  constexpr double kLongestRun = 3e6;
  int frames = 0;
  const auto frame = [&](double now) {
    state.beginFrame(now);
    script->poll(state, now);
    state.endFeed(static_cast<float>(kDt));
    checkState(state);
    ++frames;
  };
  for (int n = 0; n < 200 && !script->finished(); ++n) frame(n * kDt);
  for (const auto& event : script->events()) {
    if (script->finished() || frames > 2000 || event.time > kLongestRun) break;
    if (event.time > frames * kDt) {
      frame(event.time);
      frame(event.time + kDt);
    }
  }
  return 0;
}

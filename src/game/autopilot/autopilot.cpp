#include "game/autopilot/autopilot.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/autopilot/arcade_flight.h"
#include "game/autopilot/framed_flight.h"
#include "game/autopilot/free_flight.h"
#include "game/autopilot/menu_walk.h"
#include "game/autopilot/mission_flight.h"
#include "game/autopilot/sight.h"
#include "game/hud/hud_control_names.h"

namespace game::autopilot {
namespace {

constexpr int kPanelFinger = 9;  // the fingers the behaviours use are below it

std::vector<std::unique_ptr<PilotBehaviour>> gameBehaviours() {
  std::vector<std::unique_ptr<PilotBehaviour>> list;
  list.push_back(std::make_unique<MenuWalk>());  // first: a finished mission's panel is the menus' too
  list.push_back(std::make_unique<FramedFlight>());
  list.push_back(std::make_unique<MissionFlight>());
  list.push_back(std::make_unique<FreeFlight>());
  list.push_back(std::make_unique<ArcadeFlight>());
  return list;
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine) : Autopilot(engine, gameBehaviours()) {}

Autopilot::Autopilot(engine::Engine& engine, std::vector<std::unique_ptr<PilotBehaviour>> behaviours)
    : engine_(engine), behaviours_(std::move(behaviours)) {}

bool Autopilot::answerPanels(PilotControls& controls) {
  // The panels that stop the game until closed: out of missiles, of guided
  // missiles, of boosts, and the pause menu.
  std::optional<glm::vec2> close;
  for (const char* button : {hudcontrols::kMissileBundleClose, hudcontrols::kGuidedBundleClose,
                             hudcontrols::kBoosterBundleClose, hudcontrols::kResumeButton})
    if ((close = controlPoint(engine_.scene(), button))) break;
  if (!close) return false;
  // A tap: down this frame, up the next (a finger still down from the last
  // frame is lifted first).
  if (!last_.fingers.count(kPanelFinger)) controls.touch(kPanelFinger, *close);
  return true;
}

void Autopilot::poll(engine::InputState& state, double) {
  PilotControls controls;
  PilotBehaviour* fits = nullptr;
  for (const auto& b : behaviours_)
    if (b->fits(engine_)) {
      fits = b.get();
      break;
    }
  if (fits != current_ || engine_.time().sceneStartTime != sceneStart_) {
    if (fits) {
      engine::log::info("Autopilot: ", fits->name());
      fits->begin();
    }
    current_ = fits;
    sceneStart_ = engine_.time().sceneStartTime;
  }

  const bool panel = answerPanels(controls);
  if (!panel && current_ && (engine_.time().timeScale > 0.0f || current_->actsWhilePaused()))
    current_->fly(engine_, controls);
  applyControls(last_, controls, state);
  last_ = std::move(controls);
}

bool Autopilot::finished() const {
  for (const auto& b : behaviours_)
    if (b->finished()) return true;
  return false;
}

}  // namespace game::autopilot

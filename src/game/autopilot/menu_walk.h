// The game's screens, walked as a player walks them: Play on the menu, the
// hangar's Play (paging back to an owned aircraft when the one shown is not
// owned), the highest unlocked mission of the first campaign not yet won,
// then the second campaign's map from its first marker, the briefing's take
// off, and at the end of each mission the panel's next (the map after the
// first campaign's last mission, a replay after a loss). Once the second
// campaign's last mission is won there is nothing left to play.
//
// It walks only a run that starts on one of the game's screens: a run started
// in a mission (--scene Scene3) flies that mission and stays there.
//
// Every press is a tap at the control's centre on the screen, found by name
// as a scripted click finds it; between taps it waits for the screen to
// settle, on the real clock, since a finished mission stops the game's.
#pragma once
#include <optional>
#include <string>

#include "game/autopilot/pilot_behaviour.h"

namespace game::autopilot {

class MenuWalk : public PilotBehaviour {
 public:
  const char* name() const override { return "menus"; }
  bool fits(engine::Engine& engine) const override;
  void begin() override;
  void fly(engine::Engine& engine, PilotControls& controls) override;
  bool actsWhilePaused() const override { return true; }
  bool finished() const override { return finished_; }

  static constexpr int kFinger = 3;
  // How long a screen is left after it opens or after a tap before the next tap.
  static constexpr double kSettleSeconds = 0.6;

 private:
  // The control to tap next on this screen; empty when there is nothing to do yet.
  std::string choose(engine::Engine& engine);
  std::string chooseMission(engine::Engine& engine);

  // Decided by the first scene it is shown: whether this run walks the menus at all.
  mutable std::optional<bool> walking_;
  double settledAt_ = -1.0;  // real time from which the next tap may come
  bool fingerDown_ = false;
  bool markerChosen_ = false;  // on the map: a marker tapped, Play next
  int secondCampaignNext_ = 1;  // the map's marker to start the second campaign from
  bool finished_ = false;
};

}  // namespace game::autopilot

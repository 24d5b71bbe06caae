// The mission controllers. Each owns three process-wide flags that outlive
// scene loads: `p` (the pause menu is open), `MFail` (lost) and `MComp` (won);
// each clears its own when its campaign's mission starts. Every other system
// reads the flags of `gui`, in both campaigns.
#pragma once
#include "game/missions/mission_controller.h"

namespace game {

// First campaign ("Scene1".."Scene6"): the chase along a path. Won when no
// enemy jet is left; lost when the player is gone or the "Mover" path mover
// reaches EndPoint waypoints (the target has escaped).
class gui : public MissionController {
 public:
  static inline bool p = false;
  static inline bool MFail = false;
  static inline bool MComp = false;

  int EndPoint = -1;  // waypoints of the "Mover" path after which the target has escaped; -1: never

  gui() : MissionController({p, MFail, MComp}) {}

  void next() override;
  void FireGMissile() override;
  void MFsound() override;

 protected:
  void awake() override;
  void start() override;
  void update() override { runRules(); }

  bool announcesLastTarget(const std::string& sceneName) const override;
  const char* completionTag() const override { return "EnemyJet"; }
  bool completionWaitsForBoostPanel() const override { return true; }
  void showCompletion() override;
  int missionNumber(const std::string& sceneName) const override;
  void checkFailure() override;
  std::string altitudeReadout(float height) const override;
  std::string speedReadout() override;
  void escapeFromBoostPanel() override;
  bool pauseWaitsForBoostPanel() const override { return true; }

 private:
  bool targetEscaped() const;
  mutable bool warnedNoMover_ = false;
};

// Second campaign ("Scene1d".."Scene6d"): free flight. Won when no enemy jet
// is left ("Scene4d": the enemy base destroyed and the jet landed and
// stopped); lost when the player is gone or the countdown runs out.
class gui1 : public MissionController {
 public:
  static inline bool p = false;
  static inline bool MFail = false;
  static inline bool MComp = false;

  engine::Ref<engine::GameObject> Player;
  int guidedMissileNum = 0;  // extra guided missiles for this mission

  gui1() : MissionController({p, MFail, MComp}) {}

  // The mission won by landing and stopping once its enemy base is gone.
  static bool wonByLanding(const std::string& sceneName) { return sceneName == "Scene4d"; }

  void next() override;
  void FireGMissile() override;
  void MFsound() override;

 protected:
  void start() override;
  void lateUpdate() override { runRules(); }

  bool announcesLastTarget(const std::string& sceneName) const override;
  const char* completionTag() const override;
  bool completionWaitsForBoostPanel() const override { return false; }
  void showCompletion() override;
  int missionNumber(const std::string& sceneName) const override;
  void checkFailure() override;
  std::string altitudeReadout(float height) const override;
  std::string speedReadout() override;
  bool pauseWaitsForBoostPanel() const override { return false; }
};

// Carries its object (the completion camera's rig) straight toward the
// "MissionComplete" marker at up to 15 units a second, stopping on it.
class movetowards : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;

 protected:
  void start() override;
  void update() override;
};

}  // namespace game

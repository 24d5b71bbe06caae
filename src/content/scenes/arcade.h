// "arcade": the arcade range, flown with the keyboard and mouse through the
// kit's flight stack instead of the campaigns' flight models.
//
// The player's jet (tagged "Player") starts in the air south of the airfield,
// heading north at cruise speed. It carries kit::FlightPhysics, a
// kit::WeaponSelector over its gun and missiles, kit::TargetMarkers and the
// game's PlayerController and PlayerManager; HitPoints with GameOverOnDead end
// the game when enemy guns or the ground bring it down. The views ("View
// cameras": the chase camera, a wide chase camera and the cockpit camera that
// PlayerManager adds) cycle with C.
//
// The targets, each with HitPoints and ScoreOnDead: enemy jets circling the
// range at three heights (500 points), whose tail guns fire at the player
// within reach from the start, the enemy base past the runway's far
// end (250 a building), a patrol vehicle (200), and an anti-aircraft gun and
// a missile site that fire back (300 each). "GameController" carries the
// GameManager and the GameUI overlay.
#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kArcadeScene = "arcade";

struct Arcade {
  static constexpr float startHeight = 320.0f;  // above the ground under the start
  static constexpr float startZ = -3200.0f;
  static constexpr int playerHitPoints = 400;
  static constexpr int enemyJetScore = 500;
  static constexpr int buildingScore = 250;
  static constexpr int vehicleScore = 200;
  static constexpr int turretScore = 300;
  // The enemy jets' guns: light rounds, slowly, from not too far, so a
  // dogfight wears the jet down over minutes rather than seconds.
  static constexpr int enemyGunDamage = 3;
  static constexpr float enemyGunDelay = 0.4f;
  static constexpr int enemyGunRange = 650;
};

void buildArcade(engine::Scene& scene);

}  // namespace content

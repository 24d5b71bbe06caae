// The score of a kit-flown game (the arcade range): GameManager counts the
// kills and their points and ends the game, which the scene's GameUI shows.
// The two death listeners wire HitPoints to it: a target's kill by the player
// scores, and the player's death is the game over.
#pragma once
#include "engine/core/component.h"
#include "game/missions/hit_points.h"

namespace game {

class GameManager : public engine::Component {
 public:
  int Score = 0;
  int Killed = 0;

  // Score grows by score (held at int's ends), Killed by one.
  void AddScore(int score);
  // The scene's GameUI, when there is one, shows the game-over screen.
  void GameOver();

 protected:
  void start() override;
};

// On a target with HitPoints: a kill by the player's aircraft (tagged "Player")
// adds `score` to the scene's GameManager.
class ScoreOnDead : public FlightOnDead {
 public:
  int score = 100;
  void OnDead(engine::GameObject* attacker) override;
};

// On the player's aircraft: its death is the game over.
class GameOverOnDead : public FlightOnDead {
 public:
  void OnDead(engine::GameObject* attacker) override;
};

}  // namespace game

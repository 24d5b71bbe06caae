// Keeps a number of "Enemy" objects alive around a point: while there are
// fewer than enemyCount, one more every timeSpawnMax frames (counted in
// frames, not seconds), dropped 20 units above a random spot of the square.
#pragma once
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace game {

class Spawner : public engine::Component {
 public:
  static constexpr int kDefaultFrames = 10;

  engine::Prefab Objectman;  // what is spawned
  float timeSpawn = 0.0f;    // frames since the last spawn
  int timeSpawnMax = 0;      // frames between spawns; 0 or less: kDefaultFrames
  float enemyCount = 0.0f;   // how many "Enemy" objects to keep
  int radiun = 0;            // half the side of the square spawns land in

 protected:
  void start() override;
  void update() override;

 private:
  bool warned_ = false;
};

}  // namespace game

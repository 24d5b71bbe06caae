// The level select "Missions": the first campaign's list of six missions
// (Levels) and the second campaign's map of five markers (MissionNew). Both
// open and lock missions from the stored "UnLockedLevel".
#pragma once
#include <array>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"
#include "engine/ui/pointer.h"

namespace engine {
class AudioSource;
class Engine;
class Button;
class GameObject;
class Image;
}

namespace game {

// "UnLockedLevel", or fallback when it was never stored. A stored value is
// kept within 1..7 (7: every mission won), so a damaged one never locks the
// player out of mission 1; it is logged and left as it is in the store.
int storedUnlockedLevel(const engine::Engine& engine, int fallback);

class Levels : public engine::Component {
 public:
  // Mission buttons 1..6, each with the children "Lock", "Text", "Image1", "Image2".
  std::array<engine::Ref<engine::Button>, 6> Level{};
  std::array<engine::Ref<engine::Image>, 6> Star{};
  std::array<engine::Ref<engine::Image>, 6> Starbg{};

  void checker();
  void ActiveMission();

 protected:
  void start() override { checker(); }
  void update() override;

 private:
  void showStar(int mission);
  int unlocked_ = 1;
};

// One of the map's markers "1".."5". The selection is the process's: it
// outlives the map scene, so Play still starts the mission last chosen.
class MissionNew : public engine::Component, public engine::PointerHandler {
 public:
  static inline std::string temp;  // the selected marker, "" before any

  engine::Ref<engine::GameObject> Pointer;
  engine::Ref<engine::GameObject> Tracker;
  engine::Ref<engine::Button> Play;
  engine::Ref<engine::GameObject> LockIM;
  engine::TexturePtr Unlocked;  // Play image for an unlocked selection
  engine::TexturePtr Locked;
  engine::Ref<engine::AudioSource> ad;
  engine::AudioClipPtr click;
  engine::AudioClipPtr clickb;

  void load();
  void back();
  // The marker was tapped.
  void onClick();
  void onPointerClick(const engine::PointerEvent&) override { onClick(); }

 protected:
  void start() override;
  void update() override;

 private:
  void follow(engine::GameObject* marker);
  void showLock(bool locked);
  void playSelect();
};

}  // namespace game

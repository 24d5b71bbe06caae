/*
 * Turns the stored unlock level into what the player sees and may start. Levels reads it once in
 * checker() and keeps it in unlocked_, which the star and highlight steps then use. MissionNew
 * reads it afresh at start, on a tap and on Play, and carries the choice in the static temp, which
 * its markers share. Play passes the chosen scene on through the stored "level".
 */
#include "game/shell/level_select.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/followers.h"
#include "game/shell/pref_keys.h"
#include "game/shell/ui_sound.h"

namespace game {

namespace {

constexpr int kAllWon = keys::kMissionCount + 1;
// Indexed by marker number minus 1: marker 3 loads "Scene3d".
constexpr const char* kMapScenes[] = {"Scene1d", "Scene2d", "Scene3d", "Scene4d", "Scene5d"};

engine::GameObject* child(const engine::GameObject& parent, const std::string& name) {
  for (engine::Transform* c : parent.transform().children())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

template <class T>
void enableOn(const engine::GameObject* object, bool on) {
  if (!object) return;
  if (auto* c = object->getComponent<T>()) c->setEnabled(on);
}

void setActive(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

// The marker number 1..5 a selection names; 0 for anything else.
int markerNumber(const std::string& selection) {
  return selection.size() == 1 && selection[0] >= '1' && selection[0] <= '5' ? selection[0] - '0' : 0;
}

}  // namespace

// The fallback comes back unclamped, so callers can pass 0 to tell "never stored" from level 1. A
// stored 0 becomes 1, and a stored 12 becomes 7.
int storedUnlockedLevel(const engine::Engine& engine, int fallback) {
  const auto* prefs = engine.subsystem<engine::PrefsStore>();
  if (!prefs || !prefs->hasKey(keys::kUnlockedLevel)) return fallback;
  const int stored = prefs->getInt(keys::kUnlockedLevel, fallback);
  const int kept = std::clamp(stored, 1, kAllWon);
  if (kept != stored) engine::log::warn("level select: stored UnLockedLevel ", stored, " is out of range; using ", kept);
  return kept;
}

// Only opens buttons and never locks them again, so missions 2 to 6 must start out locked in the
// scene. Unlocking mission n means mission n - 1 was won: at level 3, buttons 2 and 3 open and
// missions 1 and 2 show their stars.
void Levels::checker() {
  unlocked_ = storedUnlockedLevel(engine(), 1);
  for (int n = 2; n <= keys::kMissionCount; ++n) {
    if (unlocked_ < n) continue;
    if (engine::Button* button = Level[static_cast<std::size_t>(n - 1)].get()) {
      button->setEnabled(true);
      enableOn<engine::Image>(child(button->gameObject(), "Lock"), false);
      enableOn<engine::Text>(child(button->gameObject(), "Text"), true);
    }
    showStar(n - 1);
    ActiveMission();
  }
  // The loop shows the star of the mission before n, so it ends at mission 5; mission 6 gets its
  // star here.
  if (unlocked_ >= kAllWon) {
    showStar(keys::kMissionCount);
    ActiveMission();
  }
}

void Levels::showStar(int mission) {
  const auto k = static_cast<std::size_t>(mission - 1);
  if (engine::Image* bg = Starbg[k].get()) bg->gameObject().setActive(true);
  engine::Image* star = Star[k].get();
  if (!star) return;
  star->gameObject().setActive(true);
  const auto* prefs = engine().subsystem<engine::PrefsStore>();
  star->fillAmount = std::clamp(prefs ? prefs->getFloat(keys::starKey(mission), 0.0f) : 0.0f, 0.0f, 1.0f);
}

// Moves the highlight images from mission 1 to the newest open mission. It needs unlocked_ to be
// set first. At level 7 there is no newest mission left to mark, so only mission 1's images are
// switched off.
void Levels::ActiveMission() {
  if (engine::Button* first = Level[0].get()) {
    setActive(child(first->gameObject(), "Image1"), false);
    setActive(child(first->gameObject(), "Image2"), false);
  }
  if (unlocked_ < 2 || unlocked_ > keys::kMissionCount) return;
  if (engine::Button* newest = Level[static_cast<std::size_t>(unlocked_ - 1)].get()) {
    setActive(child(newest->gameObject(), "Image1"), true);
    setActive(child(newest->gameObject(), "Image2"), true);
  }
}

void Levels::update() {
  if (input().keyDown(engine::Key::Escape)) engine().loadScene("store");
}

// Selects the marker of the highest unlocked mission. The map has no marker for levels 6 and 7, so
// those leave the selection, the followers and the lock picture as they were.
void MissionNew::start() {
  Pointer = scene().find("Pointer");
  Tracker = scene().find("Tracker");
  playSelect();
  const int u = storedUnlockedLevel(engine(), 1);
  if (u < 1 || u > 5) return;
  temp = std::to_string(u);
  follow(scene().find(temp));
  showLock(false);
}

void MissionNew::onClick() {
  if (!gameObject().name().empty()) {
    temp = gameObject().name();
    playSelect();
  }
  follow(&gameObject());
  const int marker = markerNumber(temp);
  // A selection that names no marker counts as locked. The max keeps marker 1 open even when no
  // level was stored; at level 3, markers 1 to 3 are open and 4 is locked.
  showLock(marker == 0 || marker > std::max(storedUnlockedLevel(engine(), 0), 1));
}

// Repeats the unlock test of onClick() instead of relying on the lock picture. "level" must be
// stored before "mission2" is loaded, because that scene reads it to learn which mission to load.
void MissionNew::load() {
  const int marker = markerNumber(temp);
  if (marker != 0 && marker <= std::max(storedUnlockedLevel(engine(), 0), 1)) {
    if (auto* prefs = engine().subsystem<engine::PrefsStore>())
      prefs->setString(keys::kLevel, kMapScenes[marker - 1]);
    engine().loadScene("mission2");
  } else {
    engine().platform().vibrate();
    playUiClip(*this, clickb);
  }
  playUiClip(*this, click);
}

void MissionNew::back() { engine().loadScene("store"); }

void MissionNew::update() {
  if (input().keyDown(engine::Key::Escape)) back();
}

void MissionNew::follow(engine::GameObject* marker) {
  for (const auto& follower : {Pointer, Tracker})
    if (engine::GameObject* f = follower.get())
      if (auto* glide = f->getComponent<SmoothFollow2D1>()) glide->target = marker;
}

void MissionNew::showLock(bool locked) {
  if (engine::Button* play = Play.get())
    if (auto* image = play->gameObject().getComponent<engine::Image>()) image->sprite = locked ? Locked : Unlocked;
  if (engine::GameObject* lock = LockIM.get()) lock->setActive(locked);
}

void MissionNew::playSelect() {
  if (engine::AudioSource* source = ad.get()) source->play();
}

}  // namespace game

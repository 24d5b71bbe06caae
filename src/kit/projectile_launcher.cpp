/*
 * Spawns projectiles, tracks them while they fly and draws lock-on squares over targets. shoot
 * checks ammunition, interval, template and settings, then spawns a shot from the current muzzle
 * and adds it to inFlight_, which update prunes and onGUI reads for markers. lateUpdate measures
 * the launcher's own motion, which later shots can inherit. emptySince_ ties shoot, update and
 * reloadProgress together: it holds the game time the launcher ran empty, or a negative value when
 * no refill is being timed.
 */
#include "kit/projectile_launcher.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/gui/gui_calls.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "kit/sound_volume.h"

namespace kit {
namespace {

// Four corner brackets of a square, white (the GUI tint colours them); made once.
engine::TexturePtr lockMarkerTexture() {
  static const engine::TexturePtr tex = [] {
    constexpr int kSize = 64, kArm = 18, kThick = 4;
    auto t = std::make_shared<engine::Texture>(kSize, kSize, "lock marker");
    t->fill({1, 1, 1, 0});
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Distance to the nearer edge folds the four corners into one, so a single test draws all
        // the brackets. At x = 60 dx is min(60, 3) = 3, inside the 4-pixel stroke; at x = 59 it is
        // 4, outside.
        const int dx = std::min(x, kSize - 1 - x), dy = std::min(y, kSize - 1 - y);
        if ((dx < kThick && dy < kArm) || (dy < kThick && dx < kArm)) t->setPixel(x, y, {1, 1, 1, 1});
      }
    return t;
  }();
  return tex;
}

}  // namespace

void ProjectileLauncher::awake() {
  if (shotSound) findOrAddAudioSource();
}

void ProjectileLauncher::findOrAddAudioSource() {
  // An AudioSource already on the object is used with its settings untouched; only one added here
  // has playOnAwake turned off.
  audio_ = gameObject().getComponent<engine::AudioSource>();
  if (audio_) return;
  auto& source = gameObject().addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  audio_ = &source;
}

engine::GameObject& ProjectileLauncher::shooterRoot() const {
  if (engine::GameObject* o = owner.get()) return *o;
  engine::GameObject* root = &gameObject();
  while (engine::GameObject* p = root->parent()) root = p;
  return *root;
}

engine::Transform& ProjectileLauncher::muzzleTransform() {
  const int count = static_cast<int>(muzzles.size());
  if (count == 0) return transform();
  // Content can set any index, so it is wrapped and written back. With 3 muzzles, 7 becomes 1, and
  // -1 becomes 2: the remainder is -1, and adding count before the second remainder makes it
  // positive.
  if (muzzleIndex < 0 || muzzleIndex >= count) muzzleIndex = ((muzzleIndex % count) + count) % count;
  if (engine::GameObject* m = muzzles[static_cast<std::size_t>(muzzleIndex)].get()) return m->transform();
  return transform();
}

bool ProjectileLauncher::settingsAreNumbers() const {
  // Infinity fails this test as well as NaN.
  for (float v : {speed, acceleration, maxSpeed, gravity, lifetime, radius, seekConeDegrees, seekRange, turnRateDegrees})
    if (!std::isfinite(v)) return false;
  return true;
}

bool ProjectileLauncher::reloading() const { return !finite && !unlimited && ammunition < 1; }

float ProjectileLauncher::reloadProgress() const {
  // emptySince_ is still negative when other code emptied the ammunition and update has not yet
  // run to start the clock.
  if (!reloading() || emptySince_ < 0.0) return 0.0f;
  if (!(reloadTime > 0.0f)) return 1.0f;
  return std::clamp(static_cast<float>((time().time - emptySince_) / static_cast<double>(reloadTime)), 0.0f, 1.0f);
}

engine::GameObject* ProjectileLauncher::shoot() {
  if (ammunition < 1 && !unlimited) return nullptr;
  const double now = time().time;
  // hasShot_ lets the first shot through however early the game clock is. With fireInterval 0, a
  // second call at the same game time is still refused, as the difference is 0.
  if (hasShot_ && now - lastShot_ <= static_cast<double>(fireInterval)) return nullptr;
  if (!projectile) {
    if (!warnedNoTemplate_)
      engine::log::warn("Launcher '", gameObject().name(), "' has no projectile template; it does not fire");
    warnedNoTemplate_ = true;
    return nullptr;
  }
  if (!settingsAreNumbers()) {
    if (!warnedBadSettings_)
      engine::log::warn("Launcher '", gameObject().name(), "' has a shot setting that is not a number; it does not fire");
    warnedBadSettings_ = true;
    return nullptr;
  }

  // The shot is committed from here: its time, round and muzzle turn are spent even if instantiate
  // returns null.
  lastShot_ = now;
  hasShot_ = true;
  if (!unlimited) {
    --ammunition;
    if (ammunition < 1) emptySince_ = now;
  }

  // Read the pose before muzzleIndex advances, or the shot would leave from the next muzzle. This
  // call also brings the index into range for the step below.
  engine::Transform& muzzle = muzzleTransform();
  const glm::vec3 position = muzzle.position();
  const glm::quat rotation = muzzle.rotation();
  const int count = static_cast<int>(muzzles.size());
  muzzleIndex = count > 0 ? (muzzleIndex + 1) % count : 0;

  engine::GameObject* shot = projectile.instantiate(scene(), position, rotation);
  if (!shot) return nullptr;
  shot->setTag(tag);
  auto* p = shot->getComponent<Projectile>();
  if (!p) p = &shot->addComponent<Projectile>();
  p->settings = *this;
  engine::GameObject& root = shooterRoot();
  p->attacker = &root;
  p->shooter = &root;
  // The shot leaves along the muzzle's +Z axis. At speed 200 from a launcher moving forward at 50,
  // it starts at 250 with inheritVelocity and at 200 without.
  p->velocity = rotation * glm::vec3(0.0f, 0.0f, speed) + (inheritVelocity ? motion_ : glm::vec3(0.0f));
  // Searches from the saved pose rather than through lockTarget, which would already look from the
  // next muzzle.
  if (kind == ProjectileKind::Seeking)
    p->target = findTargetInCone(scene(), targetTag, position, rotation * glm::vec3(0, 0, 1), seekConeDegrees,
                                 seekRange);
  inFlight_.emplace_back(p);
  playShotSound();
  return shot;
}

void ProjectileLauncher::playShotSound() {
  if (!shotSound) return;
  const float volume = soundVolume(engine());
  if (volume <= 0.0f) return;
  if (!audio_) {  // a sound given after the launcher woke: heard from the next shot on
    findOrAddAudioSource();
    return;
  }
  audio_->playOneShot(shotSound, shotVolume * volume);
}

engine::GameObject* ProjectileLauncher::lockTarget() const {
  if (kind != ProjectileKind::Seeking) return nullptr;
  // The cast is needed because muzzleTransform may write a wrapped muzzleIndex back.
  engine::Transform& muzzle = const_cast<ProjectileLauncher*>(this)->muzzleTransform();
  return findTargetInCone(scene(), targetTag, muzzle.position(), muzzle.forward(), seekConeDegrees, seekRange);
}

void ProjectileLauncher::update() {
  if (!reloading()) {
    emptySince_ = -1.0;
  } else {
    const double now = time().time;
    // Starts the clock when something other than shoot emptied the ammunition. Run empty at 10.0
    // with a reloadTime of 2, it refills on the first update at or after 12.0.
    if (emptySince_ < 0.0) emptySince_ = now;
    if (now - emptySince_ >= static_cast<double>(reloadTime)) {
      ammunition = maxAmmunition;
      emptySince_ = -1.0;
    }
  }
  std::erase_if(inFlight_, [](const engine::Ref<Projectile>& p) { return !p; });
}

void ProjectileLauncher::lateUpdate() {
  const glm::vec3 p = transform().position();
  const float dt = time().deltaTime;
  // The first frame only records a position. When no time passes, motion_ keeps its last value
  // instead of being divided by zero.
  if (hasLastPosition_ && dt > 0.0f) motion_ = (p - lastPosition_) / dt;
  lastPosition_ = p;
  hasLastPosition_ = true;
}

bool ProjectileLauncher::markersHidden() const {
  // An unset hideMarkers must be tested first, since calling an empty std::function throws.
  return time().timeScale <= 0.0f || (hideMarkers && hideMarkers());
}

void ProjectileLauncher::onGUI() {
  if (kind != ProjectileKind::Seeking || !engine::gui::drawingPass() || markersHidden()) return;
  const engine::Camera* cam = engine::Camera::onTop(scene());
  if (!cam) return;
  // The target a shot would take now and those the missiles in flight hold, each once.
  std::vector<const engine::GameObject*> marked;
  if (const engine::GameObject* t = lockTarget()) marked.push_back(t);
  for (const auto& ref : inFlight_)
    if (const Projectile* p = ref.get(); p && p->locked())
      if (std::find(marked.begin(), marked.end(), p->target.get()) == marked.end()) marked.push_back(p->target.get());
  const float screenHeight = static_cast<float>(engine().platform().screenHeight());
  engine::gui::setColor(markerColor);
  for (const engine::GameObject* t : marked) {
    const glm::vec3 sp = cam->worldToScreenPoint(t->transform().position());
    if (!(sp.z > 0.0f)) continue;  // behind the camera
    const float half = markerSize * 0.5f;
    // Screen points count y from the bottom, the GUI from the top. On a 720-pixel-high screen,
    // sp.y = 500 with a 36-pixel marker puts its top edge at 720 - 500 - 18 = 202.
    engine::gui::drawTexture({sp.x - half, screenHeight - sp.y - half, markerSize, markerSize}, lockMarkerTexture());
  }
}

}  // namespace kit

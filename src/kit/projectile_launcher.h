// A weapon: fires copies of its projectile template from its muzzles, one
// muzzle after the other. Content tags its object ("gunl", "missilel",
// "guided", ...) and sets the fields; the game's fire controllers call shoot.
//
// shoot() does nothing when the ammunition is below 1 (unless unlimited), when
// no more than fireInterval seconds of game time have passed since the last
// shot (a shot at exactly the interval is refused), or when there is no
// projectile template or a shot setting is not a number (logged once;
// nothing is used up). Otherwise it records
// the time, takes one round, spawns the projectile at the current muzzle with
// the muzzle's rotation, and advances muzzleIndex. A launcher that is not
// finite refills to maxAmmunition reloadTime seconds after it ran empty.
//
// The kind and flight settings of what it fires are its own fields (it is a
// ProjectileSettings): launcher.kind, launcher.speed, launcher.damage, ...
// Each shot gets a kit::Projectile that carries them.
//
// A Seeking launcher locks on to the nearest target of its targetTag inside
// its cone and draws lock-on markers over it and over the targets of its
// missiles in flight; none while the time scale is 0 or hideMarkers says so.
// Shot sounds play at shotVolume times the player's sound volume (kit::soundVolume).
#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "kit/projectile.h"

namespace engine {
class AudioSource;
class GameObject;
}

namespace kit {

class ProjectileLauncher : public engine::Component, public ProjectileSettings {
 public:
  int ammunition = 100;
  int maxAmmunition = 100;
  float fireInterval = 0.1f;   // seconds
  float reloadTime = 2.0f;     // seconds from running empty to full again
  bool finite = false;         // true: never refills itself
  bool unlimited = false;      // true: shoot never needs ammunition
  // Shot in turn; empty (or a muzzle that is gone): the launcher's own transform.
  std::vector<engine::Ref<engine::GameObject>> muzzles;
  int muzzleIndex = 0;         // the muzzle of the next shot; advances with every shot
  engine::Prefab projectile;   // the look and the game's own behaviours of one shot
  // The attacker its hits report; its colliders (and those below it) are
  // never hit by its own shots. Empty: the root of the launcher's hierarchy.
  engine::Ref<engine::GameObject> owner;
  engine::AudioClipPtr shotSound;
  float shotVolume = 1.0f;
  // Content sets this to hide the lock-on markers (the mission's pause and
  // outcome flags); the launcher also hides them while the time scale is 0.
  std::function<bool()> hideMarkers;
  glm::vec4 markerColor{1.0f, 0.2f, 0.15f, 0.9f};
  float markerSize = 36.0f;    // pixels, the side of the square

  // Fires one shot when the rules above allow it; returns the projectile's
  // object, or null when nothing was fired.
  engine::GameObject* shoot();

  // Empty and waiting to refill (never for finite launchers).
  bool reloading() const;
  // How far the refill has come while reloading, 0 (just ran empty) to 1; 0 otherwise.
  float reloadProgress() const;
  // Seeking: the target a shot fired now would lock on to (null when none).
  engine::GameObject* lockTarget() const;
  // The projectiles of this launcher still in flight.
  const std::vector<engine::Ref<Projectile>>& inFlight() const { return inFlight_; }

 protected:
  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onGUI() override;

 private:
  engine::GameObject& shooterRoot() const;
  engine::Transform& muzzleTransform();
  void playShotSound();
  void findOrAddAudioSource();
  bool markersHidden() const;
  bool settingsAreNumbers() const;

  double lastShot_ = 0.0;
  bool hasShot_ = false;
  double emptySince_ = -1.0;   // game time the launcher ran empty; < 0 while it is not
  bool warnedNoTemplate_ = false;
  bool warnedBadSettings_ = false;
  glm::vec3 lastPosition_{0.0f};
  glm::vec3 motion_{0.0f};     // the launcher's own velocity, from its last two frames
  bool hasLastPosition_ = false;
  engine::Ref<engine::AudioSource> audio_;
  std::vector<engine::Ref<Projectile>> inFlight_;
};

}  // namespace kit

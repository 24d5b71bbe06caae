// Every key the game keeps in the PrefsStore. The scenes share state only
// through these, so this list is the contract between them: the hangar writes
// what missions read, missions write what the level select reads, and the
// level select writes what the loading screen reads. Defaults live with the
// readers; the store never deletes a key.
#pragma once
#include "kit/sound_volume.h"

namespace game::keys {

// float 0..1: volume of clicks and every sound effect (0.6 on first run),
// read through kit::soundVolume.
inline constexpr const char* kSound = kit::kSoundVolumeKey;
// float 0..1/3: music volume (0.3 on first run); the menu bar shows it x3.
inline constexpr const char* kMusic = "music";
// int 0..16: anti-aliasing samples per pixel (0 or 1: off). Absent: off under
// software rendering, 4 on a GPU. --msaa overrides it for one run.
inline constexpr const char* kMsaa = "msaa";
// int: the player's money, spent in the hangar, earned by kills and missions.
inline constexpr const char* kCash = "cash";
// int: afterburner boosts in stock (4 when the boost controller finds none).
inline constexpr const char* kBoosts = "boosts";
// int: extra missiles in stock, added to the launcher at mission start.
inline constexpr const char* kMissiles = "Missiles";
// int: guided missiles in stock (2 when the first campaign finds none).
inline constexpr const char* kGuidedMissile = "guidedmissile";
// int 0..10: hangar catalogue index of the chosen aircraft.
inline constexpr const char* kChosenAircraft = "helinum";
// int: the highest mission number the player may start (read as 1 when absent).
inline constexpr const char* kUnlockedLevel = "UnLockedLevel";
// string: scene name of the mission the loading screen loads next.
inline constexpr const char* kLevel = "level";

// int, 1 = owned: ownership of hangar catalogue index 1..10, in index order.
// Index 0 has no key and is always owned.
inline constexpr const char* kOwnershipKeys[] = {"f16", "rafale", "mirage", "f15",   "f35",
                                                 "f22", "mig21",  "mig25",  "mig29", "su35"};
inline constexpr int kAircraftCount = 11;

// The ownership key of a catalogue index; "" for index 0 and out of range.
constexpr const char* ownershipKey(int catalogueIndex) {
  return catalogueIndex >= 1 && catalogueIndex < kAircraftCount ? kOwnershipKeys[catalogueIndex - 1] : "";
}

// float 0..1: star value of mission 1..6 (remaining time / mission time of the
// latest win). Both campaigns share them: mission N writes "starN".
inline constexpr const char* kStarKeys[] = {"star1", "star2", "star3", "star4", "star5", "star6"};
inline constexpr int kMissionCount = 6;

// The star key of mission 1..6; "" out of range.
constexpr const char* starKey(int mission) {
  return mission >= 1 && mission <= kMissionCount ? kStarKeys[mission - 1] : "";
}

}  // namespace game::keys

// Names of the on-screen controls that are found by name rather than wired:
// the HUD builders name their buttons with these, and the autopilot presses
// them where a finger would.
#pragma once

namespace game::hudcontrols {

inline constexpr const char* kFireButton = "Fire button";        // first campaign: fires the selected weapon
inline constexpr const char* kWeaponSwitch = "Weapon switch";    // first campaign: gun / missiles
inline constexpr const char* kGunButton = "Gun button";          // second campaign
inline constexpr const char* kMissileButton = "Missile button";  // second campaign
inline constexpr const char* kMissileBundleClose = "Missile bundle close";  // the out-of-missiles panel

// Missions of both campaigns.
inline constexpr const char* kPauseButton = "Pause button";
inline constexpr const char* kGuidedMissileButton = "Guided missile button";
inline constexpr const char* kBoostButton = "Boost button";  // second campaign: the flight HUD's own
inline constexpr const char* kEngineSwitch = "Engine switch";  // second campaign
inline constexpr const char* kResumeButton = "Resume button";
inline constexpr const char* kGuidedBundleClose = "Guided missile bundle close";
inline constexpr const char* kBoosterBundleClose = "Booster bundle close";
inline constexpr const char* kCompleteNext = "Complete next";  // the won mission's panel
inline constexpr const char* kCompleteMap = "Complete map";
inline constexpr const char* kFailedReplay = "Failed replay";  // the lost mission's panel

}  // namespace game::hudcontrols

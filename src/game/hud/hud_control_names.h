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

}  // namespace game::hudcontrols

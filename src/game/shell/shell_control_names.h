// Names of the shell's on-screen controls that are found by name: the screens
// name their buttons with these, and the autopilot taps them where a finger
// would (scripted walks click them by the same names).
#pragma once
#include <string>

namespace game::shellcontrols {

inline constexpr const char* kMenuPlay = "Play";     // the main menu's, into the hangar
inline constexpr const char* kHangarPlay = "Play";   // the hangar's, into the level select
inline constexpr const char* kHangarPrevious = "Previous";
inline constexpr const char* kMapPlay = "Map play";  // the second campaign's map
inline constexpr const char* kTakeOff = "Take off";  // the briefing: close the canopy now

// The first campaign's mission button n (1..6) and the star gauge shown once it is won.
inline std::string missionButton(int n) { return "Level" + std::to_string(n); }
inline std::string missionStar(int n) { return "Star" + std::to_string(n); }
// The second campaign's map marker n (1..5).
inline std::string mapMarker(int n) { return std::to_string(n); }

}  // namespace game::shellcontrols

// One run of the game: window (or none), engine, subsystems, the first scene
// and the frame loop, then the report.
#pragma once
#include "app/options.h"

namespace app {

// Exit statuses of the executable.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // no window, report not written
inline constexpr int kExitUsage = 2;    // bad option, unknown scene, malformed input script
inline constexpr int kExitMissedClick = 3;  // a scripted click found no shown control of its name

int run(const Options& options);

}  // namespace app

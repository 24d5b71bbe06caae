// Where the game keeps its saves.
#pragma once
#include <string>

namespace app {

// The --data-dir folder (created when missing) when option is not empty, else
// the platform's per-user folder for the game. Never empty: when neither can
// be had, logs why and answers the current folder.
std::string resolveDataDir(const std::string& option);

// The prefs store's file inside dataDir.
std::string prefsPath(const std::string& dataDir);

}  // namespace app

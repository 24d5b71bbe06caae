/*
 * Works out the folder that holds the saves and the name of the store's file inside it; prefsPath
 * takes the folder resolveDataDir answers.
 */
#include "app/data_dir.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace app {

std::string resolveDataDir(const std::string& option) {
  if (!option.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(option, ec);
    // A failed creation only warns: the named folder is still returned, never swapped for the
    // per-user one.
    if (ec) engine::log::warn("Cannot create the data folder ", option, " (", ec.message(), ")");
    return option;
  }
  // Needs no SDL_Init; creates the folder.
  char* folder = SDL_GetPrefPath("Skystrike", "Skystrike");
  if (!folder) {
    engine::log::warn("No per-user data folder (", SDL_GetError(), "); keeping saves in the current folder");
    return ".";
  }
  std::string path = folder;
  SDL_free(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string prefsPath(const std::string& dataDir) {
  // "saves" and "saves/" both give "saves/prefs.db".
  const bool slash = !dataDir.empty() && dataDir.back() == '/';
  return dataDir + (slash ? "" : "/") + "prefs.db";
}

}  // namespace app

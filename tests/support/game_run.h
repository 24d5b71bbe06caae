// Runs the built game as a player's machine or CI would, in a folder of its
// own, and reads back what it left: the exit status, the report and the saves.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/data_dir.h"
#include "engine/prefs/prefs_store.h"

namespace testing_support {

struct GameRun {
  int status = -1;
  std::string err;      // what the game logged
  nlohmann::json report;  // null when none was written
  std::unique_ptr<engine::PrefsStore> prefs;  // the saves as the run left them
};

inline std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// `skystrike ARGS --data-dir DIR/data --report DIR/NAME.json`; a script's text
// (when given) is written to DIR/NAME.input and played with --input.
inline GameRun runGame(const std::filesystem::path& dir, const std::string& name, const std::string& args,
                       const std::string& script = {}) {
  const std::filesystem::path base = dir / name, data = dir / "data";
  std::string cmd = std::string("'") + SKYSTRIKE_BINARY + "' " + args;
  if (!script.empty()) {
    std::ofstream(base.string() + ".input", std::ios::binary) << script;
    cmd += " --input '" + base.string() + ".input'";
  }
  cmd += " --data-dir '" + data.string() + "' --report '" + base.string() + ".json' >/dev/null 2>'" + base.string() +
         ".err'";
  const int raw = std::system(cmd.c_str());
  GameRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = readWhole(base.string() + ".err");
  run.report = nlohmann::json::parse(readWhole(base.string() + ".json"), nullptr, false);
  if (run.report.is_discarded()) run.report = nullptr;
  run.prefs = engine::PrefsStore::open(app::prefsPath(data.string()));
  return run;
}

// `skystrike prefs ARGS` on the same saves as runGame; its exit status.
inline int runPrefsCommand(const std::filesystem::path& dir, const std::string& args) {
  const std::string cmd = std::string("'") + SKYSTRIKE_BINARY + "' prefs " + args + " --data-dir '" +
                          (dir / "data").string() + "' >/dev/null";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace testing_support

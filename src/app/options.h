// Command-line options of the skystrike executable. An option is a field here
// and one statement in makeCli (options.cpp), which also writes --help.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The most anti-aliasing samples --msaa and the stored setting ask for.
inline constexpr int kMostMsaaSamples = 16;

struct Options {
  bool headless = false;
  std::string scene;             // empty: the opening scene
  std::optional<long> frames;    // stop after this many frames
  std::optional<float> fixedDt;  // fixed frame time for repeatable runs
  std::uint64_t seed = 1;
  std::string dataDir;           // where saves live; empty: the platform's per-user folder
  std::string inputScript;
  bool autopilot = false;        // the game flies itself through the player's controls
  std::string recordFile;        // write the run's input as a script that replays it
  std::string reportFile;
  std::string screenshotFile;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  int fpsCap = 0;
  std::optional<int> msaa;       // anti-aliasing samples; none: the stored setting or the platform's default
  std::vector<std::string> prefsCommand;  // "prefs list|get|set|reset ..."
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and fills error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usage();

}  // namespace app

/*
 * Parses the command line, then hands over to the prefs command or to the game, whose result
 * becomes the exit status; usage errors go to stderr, requested help to stdout.
 */
#include <cstdio>

#include "app/options.h"
#include "app/prefs_command.h"
#include "app/run.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "skystrike: %s\n%s", error.c_str(), app::usage().c_str());
    return app::kExitUsage;
  }
  if (options->help) {
    std::fputs(app::usage().c_str(), stdout);
    return app::kExitOk;
  }
  if (!options->prefsCommand.empty()) return app::runPrefsCommand(options->prefsCommand, options->dataDir);
  return app::run(*options);
}

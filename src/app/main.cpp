#include <cstdio>

#include "app/options.h"
#include "app/run.h"
#include "engine/core/log.h"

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
  if (!options->prefsCommand.empty()) {
    engine::log::error("The prefs command is not part of this build yet");
    return app::kExitUsage;
  }
  return app::run(*options);
}

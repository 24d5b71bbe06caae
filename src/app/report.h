// The JSON report of a run: where it ended, every active object's pose and
// every stored pref. Same seed, frame time and input give the same bytes.
#pragma once
#include <string>

#include "engine/core/engine.h"

namespace app {

std::string reportJson(engine::Engine& engine);
// False (and a logged line) when the file cannot be written.
bool writeReport(engine::Engine& engine, const std::string& path);

}  // namespace app

// Collects the engine's warn and error lines while in scope.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

class WarnCapture {
 public:
  WarnCapture() {
    engine::log::setSink([this](engine::log::Level level, std::string_view line) {
      // Copies the text, since the view may not outlast the call.
      if (level >= engine::log::Level::Warn) lines_.emplace_back(line);
    });
  }
  // Detaches the lambda before lines_ is destroyed; an earlier sink is not put back.
  ~WarnCapture() { engine::log::setSink({}); }
  // The sink holds this object's address, and a copy's destructor would clear it while the
  // original still listens.
  WarnCapture(const WarnCapture&) = delete;
  WarnCapture& operator=(const WarnCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace testing_support

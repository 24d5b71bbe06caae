// Captures the log lines a test cares about (debug level included) while in scope.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

// Keeps a line only when it equals a wanted string in full; a matching part isn't enough. Repeats
// are kept too, in the order logged.
class LogCapture {
 public:
  explicit LogCapture(std::initializer_list<std::string> wanted) : wanted_(wanted) {
    engine::log::setLevel(engine::log::Level::Debug);
    // The sink holds this, so the object can't be copied and must clear the sink before it goes.
    engine::log::setSink([this](engine::log::Level, std::string_view line) {
      if (std::find(wanted_.begin(), wanted_.end(), line) != wanted_.end()) lines.emplace_back(line);
    });
  }
  ~LogCapture() {
    engine::log::setSink({});
    // Leaves the level at Warn, whatever it was before the capture.
    engine::log::setLevel(engine::log::Level::Warn);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;

 private:
  std::vector<std::string> wanted_;
};

}  // namespace testing_support

// One place for diagnostic lines. The game's own quoted log lines ("right",
// "zoomin", ...) go through log::debug; errors and recoveries through warn/error.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

// Lines below this level are dropped. The game defaults to Info; tests to Warn.
void setLevel(Level level);
Level level();

// Replaces the output (stderr by default); pass an empty function to restore it.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

void write(Level level, std::string_view line);

// Outside text made safe for a log line, in single quotes: control bytes,
// backslashes and bytes outside ASCII are written as \xNN (so no terminal
// escape gets through), and text longer than maxBytes is cut there, with
// "..." after the closing quote.
std::string quoted(std::string_view text, std::size_t maxBytes = 40);

template <class... Args>
std::string concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args> void debug(const Args&... a) { if (level() <= Level::Debug) write(Level::Debug, concat(a...)); }
template <class... Args> void info(const Args&... a) { if (level() <= Level::Info) write(Level::Info, concat(a...)); }
template <class... Args> void warn(const Args&... a) { if (level() <= Level::Warn) write(Level::Warn, concat(a...)); }
template <class... Args> void error(const Args&... a) { if (level() <= Level::Error) write(Level::Error, concat(a...)); }

}  // namespace engine::log

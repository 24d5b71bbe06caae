/*
 * Filters, escapes and writes log lines. write drops lines below the shared level and passes the
 * rest to the installed sink, or to stderr when there is none.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
// Atomic because the level is read and set without taking the sink mutex.
std::atomic<Level> g_level = Level::Info;
// Start-up work on other threads logs too: one line, and one sink call, at a time.
std::mutex g_sinkMutex;
Sink g_sink;

const char* prefix(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
    case Level::Off: break;
  }
  return "";
}
}  // namespace

void setLevel(Level level) { g_level = level; }
Level level() { return g_level; }
void setSink(Sink sink) {
  const std::lock_guard lock(g_sinkMutex);
  g_sink = std::move(sink);
}

std::string quoted(std::string_view text, std::size_t maxBytes) {
  const bool cut = text.size() > maxBytes;
  if (cut) text = text.substr(0, maxBytes);
  std::string out = "'";
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and print sign-extended.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      out += c;
    } else {
      // Room for a backslash, x, two hex digits and the terminator: a newline becomes \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  out += cut ? "'..." : "'";
  return out;
}

void write(Level lvl, std::string_view line) {
  if (lvl < g_level) return;
  const std::lock_guard lock(g_sinkMutex);
  if (g_sink) {
    // Runs with the mutex held, so a sink must not log or call setSink itself.
    g_sink(lvl, line);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", prefix(lvl), static_cast<int>(line.size()), line.data());
}

}  // namespace engine::log

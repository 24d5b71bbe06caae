#include "app/report.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace app {
namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 if it is not one.
std::size_t utf8Length(const std::string& s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n = 0;
  unsigned min = 0, cp = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) { n = 2; min = 0x80; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 3; min = 0x800; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 4; min = 0x10000; cp = c & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// A JSON string literal; bytes that are not UTF-8 become U+FFFD so the report stays valid JSON.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    const std::size_t n = utf8Length(s, i);
    if (n == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(s, i, n);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
    i += n;
  }
  return out + "\"";
}

// Fixed four decimals; -0 prints as 0, and what JSON cannot hold as null.
std::string number(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  if (std::string(buf) == "-0.0000") return "0.0000";
  return buf;
}

// Appended piece by piece: GCC 12 at -O2 raises a false -Wrestrict on "literal" + std::string.
std::string vec3(const glm::vec3& v) {
  std::string out = "[";
  out.append(number(v.x)).append(", ").append(number(v.y)).append(", ").append(number(v.z)).append("]");
  return out;
}

}  // namespace

std::string reportJson(engine::Engine& engine) {
  const engine::Scene& scene = engine.scene();
  std::string out = "{\n";
  out += "  \"scene\": " + quoted(scene.name()) + ",\n";
  out += "  \"frames\": " + std::to_string(engine.time().frameCount) + ",\n";
  out += "  \"time\": " + number(engine.time().time) + ",\n";

  out += "  \"objects\": [";
  bool first = true;
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    const engine::Transform& t = object->transform();
    out += first ? "\n" : ",\n";
    first = false;
    out += "    {\"name\": " + quoted(object->name()) + ", \"tag\": " + quoted(object->tag()) +
           ", \"position\": " + vec3(t.position()) + ", \"rotation\": " + vec3(t.eulerAngles()) + "}";
  }
  out += first ? "],\n" : "\n  ],\n";

  out += "  \"prefs\": [";
  first = true;
  if (const auto* prefs = engine.subsystem<engine::PrefsStore>()) {
    for (const auto& entry : prefs->all()) {
      out += first ? "\n" : ",\n";
      first = false;
      out += "    {\"key\": " + quoted(entry.key) + ", \"type\": \"" + engine::prefTypeName(entry.type) +
             "\", \"value\": " + quoted(entry.value) + "}";
    }
  }
  out += first ? "]\n" : "\n  ]\n";
  return out + "}\n";
}

bool writeReport(engine::Engine& engine, const std::string& path) {
  const std::string json = reportJson(engine);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json;
  out.close();
  if (!out) {
    engine::log::error("Cannot write the report to '", path, "'");
    return false;
  }
  return true;
}

}  // namespace app

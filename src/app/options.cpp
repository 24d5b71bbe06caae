#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    out = static_cast<T>(std::strtod(s.c_str(), &end));
    return end && *end == '\0' && !s.empty();
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

}  // namespace

std::string usage() {
  return "usage: skystrike [options]\n"
         "       skystrike prefs list|get KEY|set KEY int|float|string VALUE|reset [--data-dir DIR]\n"
         "options:\n"
         "  --headless            no window and no sound device\n"
         "  --scene NAME          start in this scene instead of the opening scene\n"
         "  --frames N            stop after N frames\n"
         "  --dt SECONDS          fixed frame time, for repeatable runs\n"
         "  --seed N              seed of the random generator (default 1)\n"
         "  --data-dir DIR        keep saves in DIR instead of the per-user folder\n"
         "  --input FILE          play a scripted input file (see README)\n"
         "  --report FILE         write a JSON report of the last frame at exit\n"
         "  --screenshot FILE     write a PNG of the last frame (with --frames)\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --fullscreen          start fullscreen (F11 toggles)\n"
         "  --no-vsync            do not wait for the display's refresh\n"
         "  --fps N               cap the frame rate\n"
         "  --help                this text\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  int i = 1;
  if (argc > 1 && std::string(argv[1]) == "prefs") {
    for (i = 2; i < argc; ++i) {
      const std::string a = argv[i];
      if (a == "--data-dir" && i + 1 < argc) {
        o.dataDir = argv[++i];
      } else {
        o.prefsCommand.push_back(a);
      }
    }
    if (o.prefsCommand.empty()) {
      error = "prefs needs a command: list, get, set or reset";
      return std::nullopt;
    }
    return o;
  }
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--input") {
      if (!value(o.inputScript)) return std::nullopt;
    } else if (a == "--report") {
      if (!value(o.reportFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return std::nullopt;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 0) {
        if (error.empty()) error = "--frames needs a whole number of 0 or more";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--dt") {
      float dt = 0;
      if (!value(v) || !parseNumber(v, dt) || !(dt > 0.0f) || dt > 1.0f) {
        if (error.empty()) error = "--dt needs a number of seconds above 0 and at most 1";
        return std::nullopt;
      }
      o.fixedDt = dt;
    } else if (a == "--seed") {
      if (!value(v) || !parseNumber(v, o.seed)) {
        if (error.empty()) error = "--seed needs a whole number";
        return std::nullopt;
      }
    } else if (a == "--fps") {
      if (!value(v) || !parseNumber(v, o.fpsCap) || o.fpsCap < 0) {
        if (error.empty()) error = "--fps needs a whole number";
        return std::nullopt;
      }
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      const auto x = v.find('x');
      if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) || !parseNumber(v.substr(x + 1), o.height) ||
          o.width < 64 || o.height < 64) {
        error = "--size needs WIDTHxHEIGHT, for example 1280x720";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app

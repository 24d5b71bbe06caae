#include "app/options.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>

#include "app/number_text.h"

namespace app {
namespace {

constexpr const char* kPrefsUsage = "skystrike prefs list|get KEY|set KEY int|float|string VALUE|reset [--data-dir DIR]";

// The largest window side: an 8K screen fits, and it is the texture size
// today's phone and desktop GPUs take for a full-window frame buffer.
constexpr int kMaxWindowSide = 8192;
constexpr int kMinWindowSide = 64;

// An option whose value is a number (read by parseWhole); `accept` checks and
// stores it, and a value it turns down is refused with `reason`.
template <class T>
CLI::Option* addNumber(CLI::App& cli, const std::string& name, const std::string& type, const std::string& help,
                       const std::string& reason, std::function<bool(T)> accept) {
  return cli
      .add_option_function<std::string>(
          name,
          [reason, accept](const std::string& text) {
            T value{};
            if (!parseWhole(text, value) || !accept(value)) throw CLI::ValidationError(reason + " (got \"" + text + "\")");
          },
          help)
      ->type_name(type);
}

bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  const auto inRange = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
  if (!parseWhole(std::string_view(text).substr(0, x), w) || !parseWhole(std::string_view(text).substr(x + 1), h) ||
      !inRange(w) || !inRange(h))
    return false;
  width = w;
  height = h;
  return true;
}

// Where saves live: the game and the prefs command both take it.
void addDataDir(CLI::App& cli, std::string& dataDir) {
  cli.add_option("--data-dir", dataDir, "keep saves in DIR instead of the per-user folder")
      ->type_name("DIR")
      ->check(CLI::Validator([](const std::string& dir) { return dir.empty() ? "needs a folder name" : ""; },
                             ""));
}

// Every option of the game, read into o. Adding one is one statement here.
std::unique_ptr<CLI::App> makeCli(Options& o) {
  auto cli = std::make_unique<CLI::App>("Skystrike: a fighter-jet combat game.", "skystrike");
  // An option given twice keeps its last value: a wrapper script can override one.
  cli->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  cli->footer(std::string("Saved progress: ") + kPrefsUsage);

  cli->add_flag("--headless", o.headless, "no window and no sound device");
  cli->add_option("--scene", o.scene, "start in this scene instead of the opening scene")->type_name("NAME");
  addNumber<long>(*cli, "--frames", "N", "stop after N frames", "--frames needs a whole number of 0 or more",
                  [&o](long n) {
                    if (n < 0) return false;
                    o.frames = n;
                    return true;
                  });
  addNumber<float>(*cli, "--dt", "SECONDS", "fixed frame time, for repeatable runs",
                   "--dt needs a number of seconds above 0 and at most 1",
                   [&o](float dt) {
                     if (!(dt > 0.0f && dt <= 1.0f)) return false;
                     o.fixedDt = dt;
                     return true;
                   });
  addNumber<std::uint64_t>(*cli, "--seed", "N", "seed of the random generator (default 1)",
                           "--seed needs a whole number of 0 or more", [&o](std::uint64_t seed) {
                             o.seed = seed;
                             return true;
                           });
  addDataDir(*cli, o.dataDir);
  CLI::Option* input =
      cli->add_option("--input", o.inputScript, "play a scripted input file (see README)")->type_name("FILE");
  // Both play the controls, so only one of them may.
  cli->add_flag("--autopilot", o.autopilot, "the game flies and fights by itself (see README)")->excludes(input);
  cli->add_option("--record", o.recordFile, "write what the player does as an input script that replays the run")
      ->type_name("FILE")
      ->excludes(input);
  cli->add_option("--report", o.reportFile, "write a JSON report of the last frame at exit")->type_name("FILE");
  cli->add_option("--screenshot", o.screenshotFile, "write a PNG of the last frame (with --frames)")->type_name("FILE");
  cli->add_option_function<std::string>(
         "--size",
         [&o](const std::string& text) {
           if (!parseSize(text, o.width, o.height))
             throw CLI::ValidationError("--size needs WIDTHxHEIGHT, each side from " + std::to_string(kMinWindowSide) +
                                        " to " + std::to_string(kMaxWindowSide) + ", for example 1280x720 (got \"" +
                                        text + "\")");
         },
         "window size (default 1280x720)")
      ->type_name("WxH");
  cli->add_flag("--fullscreen", o.fullscreen, "start fullscreen (F11 toggles)");
  cli->add_flag_callback("--no-vsync", [&o] { o.vsync = false; }, "do not wait for the display's refresh");
  addNumber<int>(*cli, "--fps", "N", "cap the frame rate (0, the default: no cap)",
                 "--fps needs a whole number of 0 or more", [&o](int fps) {
                   if (fps < 0) return false;
                   o.fpsCap = fps;
                   return true;
                 });
  addNumber<int>(*cli, "--msaa", "N",
                 "anti-aliasing samples per pixel, e.g. 4 (0: off; default: the stored setting, else off under "
                 "software rendering and 4 on a GPU)",
                 "--msaa needs a whole number from 0 to " + std::to_string(kMostMsaaSamples), [&o](int samples) {
                   if (samples < 0 || samples > kMostMsaaSamples) return false;
                   o.msaa = samples;
                   return true;
                 });

  // "prefs" passes its words through untouched (a string value may start with
  // '-'); only --data-dir is its own.
  CLI::App* prefs = cli->add_subcommand("prefs", "look at or change saved progress");
  prefs->set_help_flag();
  prefs->allow_extras();
  addDataDir(*prefs, o.dataDir);
  return cli;
}

}  // namespace

std::string usage() {
  Options ignored;
  return makeCli(ignored)->help();
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  const auto cli = makeCli(o);
  try {
    cli->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    o.help = true;
    return o;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return std::nullopt;
  }
  if (!cli->got_subcommand("prefs")) return o;
  o.prefsCommand = cli->get_subcommand("prefs")->remaining();
  if (o.prefsCommand.empty()) {
    error = "prefs needs a command: list, get, set or reset";
    return std::nullopt;
  }
  return o;
}

}  // namespace app

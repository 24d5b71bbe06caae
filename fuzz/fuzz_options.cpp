// Command lines from anywhere: refused with a reason, or read into options
// that keep within their bounds. Arguments are split at NUL bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Aborting makes the fuzzer record the input as a crash, and unlike assert it also works in builds
// with NDEBUG.
void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_options: %s\n", what);
  std::abort();
}

}  // namespace

// The program name comes first, then one argument per NUL-separated piece: "--fps", NUL, "60"
// gives three arguments in all. A trailing NUL adds an empty last argument, while empty input
// leaves the name alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"skystrike"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (size > 0) args.push_back(word);
  // Pointers are taken only once args is complete, because a later push_back could move the
  // strings. The closing null is not counted in argc.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::string error;
  const auto options = app::parseOptions(static_cast<int>(args.size()), argv.data(), error);
  if (!options) {
    check(!error.empty(), "a refusal without a reason");
    return 0;
  }
  check(error.empty(), "a reason without a refusal");
  check(!options->frames || *options->frames >= 0, "negative --frames");
  // A NaN fails this check too, since it compares false with both bounds.
  check(!options->fixedDt || (*options->fixedDt > 0.0f && *options->fixedDt <= 1.0f), "--dt out of range");
  check(options->width >= 64 && options->width <= 8192 && options->height >= 64 && options->height <= 8192,
        "--size out of range");
  check(options->fpsCap >= 0, "negative --fps");
  return 0;
}

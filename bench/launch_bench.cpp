// The game launched as a player starts it, one fresh process a run: from the
// launch to the exit after its first frame drawn offscreen at 1280 x 720
// (libraries loaded, window and GL context, subsystems, the scene, shaders,
// uploads, the frame and the way out), and the process's peak resident memory
// (`peak_mib`). Nothing is warm but the files and Mesa's shader cache, so
// this is the cost a benchmark inside one process cannot see: painted
// sprites, synthesised sounds and font atlases are made once a process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace {

constexpr const char* kScenes[] = {"title", "flighttest"};

// The environment of this process, with the offscreen window, silent sound
// and two rasteriser threads, as on the development machines' measurements.
std::vector<std::string> childEnvironment() {
  const std::vector<std::string> set = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null",
                                        "LP_NUM_THREADS=2"};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const bool replaced = std::any_of(set.begin(), set.end(), [&](const std::string& s) {
      return entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
    });
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), set.begin(), set.end());
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

void BM_Launch(benchmark::State& state) {
  const testing_support::TempDir data;
  std::vector<std::string> args = {SKYSTRIKE_BINARY, "--scene", kScenes[state.range(0)], "--frames", "1", "--data-dir",
                                   data.path().string()};
  std::vector<std::string> env = childEnvironment();
  std::vector<char*> argv = pointers(args), envp = pointers(env);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  long peakKb = 0;
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("cannot start the game");
      break;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not run its frame and exit cleanly");
      break;
    }
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.counters["peak_mib"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_Launch)->ArgNames({"scene"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

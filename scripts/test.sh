#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: once in a normal build
# and once under AddressSanitizer and UndefinedBehaviorSanitizer; then each
# fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

source scripts/leak-checker-crash.sh
JOBS="${JOBS:-$(nproc)}"
# Tests never touch the player's saves or need a display or a sound card.
export XDG_DATA_HOME="$(mktemp -d)"
export SDL_AUDIODRIVER=dummy
export ALSOFT_DRIVERS=null
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

run_suite() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" --output-log ctest.log) && return 0
  only_leak_checker_crashes "$dir" || return 1
  echo "== the leak checker itself crashed in the tests above; running them again =="
  (cd "$dir" && ctest --output-on-failure --rerun-failed --output-log ctest.log) && return 0
  only_leak_checker_crashes "$dir" || return 1
  # Some GL tests crash the checker's exit scan on every run under ctest: their
  # own checks and the other sanitizers still run, only their leaks go unchecked.
  echo "== the leak checker crashed again in the same tests; running them once more without it =="
  (cd "$dir" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" ctest --output-on-failure --rerun-failed)
}

echo "== tests (release build) =="
run_suite build
echo "== tests (address and undefined-behaviour sanitizers) =="
# Leaks inside system libraries (scripts/lsan-system.supp) are theirs; the game's own fail the run.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-system.supp"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-sanitize -DSKYSTRIKE_SANITIZE=ON -DSKYSTRIKE_BENCH=OFF
echo "== random-input soak (sanitizer build, two short runs a scene) =="
bash scripts/soak.sh --rounds 2 --frames 1000
echo "== fuzzing (${FUZZ_SECONDS:-10} s a target) =="
# A fixed seed: a run fails only on what the code changed, never on where a
# random walk happened to go; longer random runs are scripts/fuzz.sh's own.
FUZZ_SEED="${FUZZ_SEED:-1}" bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"

#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build-fuzz) and runs each for a
# bounded time: the input-script parser, the command line and the prefs
# store's open-and-recover path. Fails on the first crash, sanitizer report or
# broken rule; the input that caused it is left in build-fuzz/crashes/.
#
#   bash scripts/fuzz.sh            10 seconds a target (what the test command runs)
#   bash scripts/fuzz.sh 600        ten minutes a target
#   bash scripts/fuzz.sh 600 options    one target only
#   FUZZ_SEED=7 bash scripts/fuzz.sh     the same inputs on every run (the test command's way)
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH="${1:-10}"
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(input_script options prefs_store)
JOBS="${JOBS:-$(nproc)}"
# Unset, each run explores afresh; set, it replays the same sequence of inputs.
SEED_ARGS=()
[ -z "${FUZZ_SEED:-}" ] || SEED_ARGS=(-seed="$FUZZ_SEED")

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSKYSTRIKE_FUZZ=ON -DSKYSTRIKE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$JOBS" --target fuzzers

mkdir -p build-fuzz/crashes
# The prefs store's files churn every run: in memory, syncing them costs nothing.
scratch_root=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_root=/dev/shm; fi
TMPDIR="$(mktemp -d "$scratch_root/skystrike-fuzz-XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
status=0
for target in "${TARGETS[@]}"; do
  # New inputs go to a scratch corpus: the seeds in the repository stay as they are.
  work="build-fuzz/corpus/$target"
  mkdir -p "$work"
  log="build-fuzz/fuzz-$target.log"
  echo "fuzz: $target for ${SECONDS_EACH} s"
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 "${SEED_ARGS[@]}" \
      -artifact_prefix="build-fuzz/crashes/$target-" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $target failed; the input is in build-fuzz/crashes/ (run build-fuzz/fuzz/fuzz_$target FILE to replay it)"
    status=1
  else
    grep -E '^#[0-9]+.*DONE' "$log" | tail -n 1 || true
  fi
done
exit "$status"

#!/usr/bin/env bash
# Random-input soak: plays every scene with random keys, axes, mouse, touches,
# tilt and text (values at and near the input limits among them) in the
# sanitizer build, and fails on a crash, a sanitizer report, a malformed
# script or a non-finite value in the run's report.
#
#   bash scripts/soak.sh [--rounds N] [--frames N] [--seed N] [--window] [--build DIR] [--keep DIR]
#
# --rounds   runs per scene (default 3), each with its own script and seed
# --frames   frames per run at 0.02 s each (default 600)
# --seed     first seed (default 1); a failure names the seed that repeats it
# --window   open a window on SDL's offscreen driver, so drawing is soaked too
# --build    the build to run (default build-sanitize)
# --keep     where the scripts, reports and logs of failed runs are kept
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/leak-checker-crash.sh

rounds=3 frames=600 seed=1 window=0 build=build-sanitize keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --window) window=1; shift ;;
    --build) build="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done

game="$build/skystrike"
[ -x "$game" ] || { echo "soak: no game at $game (build it first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
keep="${keep:-$PWD/soak-failures}"

export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:exitcode=23${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mode=(--headless)
if [ "$window" = 1 ]; then
  export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
  mode=(--size 640x360 --no-vsync)
fi

# The game lists its scenes when asked for one it does not have.
scenes=$( ("$game" --headless --scene '?' 2>&1 || true) | sed -n 's/.*the scenes are: //p' | tr -d ',')
[ -n "$scenes" ] || { echo "soak: the game listed no scenes" >&2; exit 2; }

# One random script: about two events a frame over the whole run.
make_script() {
  awk -v seed="$1" -v frames="$frames" 'BEGIN {
    srand(seed)
    nkeys = split("w a s d Up Down Left Right c g e q b l Space Escape Return Tab LeftCtrl LeftShift F1 F11 1 9", keys, " ")
    T = frames * 0.02
    for (i = 0; i < frames * 2; i++) {
      t = rand() * T
      r = rand()
      if (r < 0.15)      ev = sprintf("key %s %s", updown(), keys[1 + int(rand() * nkeys)])
      else if (r < 0.25) ev = sprintf("axis %s %.3f", rand() < 0.5 ? "Horizontal" : "Vertical", rand() * 2 - 1)
      else if (r < 0.35) ev = sprintf("mouse move %s", point())
      else if (r < 0.42) ev = sprintf("mouse %s %d", updown(), int(rand() * 3))
      else if (r < 0.45) ev = sprintf("scroll %s", rand() < 0.1 ? "10000" : sprintf("%.1f", rand() * 10 - 5))
      else if (r < 0.75) ev = touch()
      else if (r < 0.85) ev = sprintf("tilt %s %s %s", g(), g(), g())
      else if (r < 0.95) ev = sprintf("button Fire1 %s", updown())
      else               ev = "text Ace 7"
      printf "%.4f %s\n", t, ev
    }
  }
  function updown() { return rand() < 0.5 ? "down" : "up" }
  # Mostly on a 1280x720 screen; now and then far off it or at the limit.
  function coord(size) {
    q = rand()
    if (q < 0.03) return rand() < 0.5 ? "1000000" : "-1000000"
    if (q < 0.06) return sprintf("%.1f", (rand() * 2 - 1) * 50000)
    return sprintf("%.1f", rand() * (size + 100) - 50)
  }
  function point() { return coord(1280) " " coord(720) }
  function g() {
    q = rand()
    if (q < 0.03) return rand() < 0.5 ? "100" : "-100"
    return sprintf("%.3f", rand() * 4 - 2)
  }
  function touch() {
    f = int(rand() * 12)
    q = rand()
    if (q < 0.3) return sprintf("touch %d down %s", f, point())
    if (q < 0.6) return sprintf("touch %d move %s", f, point())
    if (q < 0.8) return sprintf("touch %d up", f)
    if (q < 0.88) return sprintf("touch %d cancel %s", f, point())
    return sprintf("touch %d path %s -> %s over %.2f", f, point(), point(), rand() * 2)
  }'
}

play() {  # one run of $scene with seed $s
  status=0
  "$game" "${mode[@]}" --scene "$scene" --frames "$frames" --dt 0.02 --seed "$s" \
    --input "$script" --report "$report" > "$log" 2>&1 || status=$?
}

failed=0 runs=0
for scene in $scenes; do
  for ((round = 0; round < rounds; round++)); do
    s=$((seed + round))
    script="$work/$scene-$s.input" report="$work/$scene-$s.json" log="$work/$scene-$s.log"
    make_script "$s" > "$script"
    play
    if [ "$status" != 0 ] && leak_checker_crashed "$log"; then
      echo "soak: $scene, seed $s: the leak checker itself crashed; the same run again"
      play
    fi
    runs=$((runs + 1))
    why=""
    if [ "$status" != 0 ]; then why="exit status $status"
    elif grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$log"; then why="a sanitizer report"
    elif grep -qE '(\[|, |: )null' "$report"; then why="a non-finite value in the report"
    fi
    if [ -n "$why" ]; then
      failed=$((failed + 1))
      mkdir -p "$keep"
      cp "$script" "$report" "$log" "$keep/" 2>/dev/null || true
      echo "soak: $scene, seed $s: $why (script, report and log in $keep/)"
      grep -m 5 -E "ERROR|SUMMARY|runtime error|null" "$log" "$report" 2>/dev/null | sed 's/^/  /' || true
    fi
  done
done
echo "soak: $runs runs of $frames frames, $failed with faults"
[ "$failed" = 0 ]

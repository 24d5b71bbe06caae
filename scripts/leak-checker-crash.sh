# Sourced by test.sh and soak.sh.
#
# On rare runs LeakSanitizer's own exit-time scan dies ("Tracer caught signal
# 11", then "LeakSanitizer has encountered a fatal error") after the program
# has finished cleanly: a fault of the checker, which then checked nothing.
# Such a run is worth one more try; any real sanitizer report stands.
leak_checker_crashed() {  # FILE: the run's output
  grep -q "LeakSanitizer has encountered a fatal error" "$1" &&
    ! grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "$1"
}

# DIR: a build whose ctest run just failed. True when every failed test passed
# all its cases and failed only through the leak checker's crash.
only_leak_checker_crashes() {
  local dir="$1" failed="$1/Testing/Temporary/LastTestsFailed.log" block id
  [ -s "$failed" ] || return 1
  block=$(mktemp)
  while IFS=: read -r id _; do
    # The test's output runs from its result line to the next line ctest prints.
    awk -v id="$id" '
      $0 ~ ("Test +#" id ": ") { inside = 1; next }
      inside && ($0 ~ /^ *Start +[0-9]+: / || $0 ~ /^ *[0-9]+\/[0-9]+ Test +#/) { inside = 0 }
      inside' "$dir/ctest.log" > "$block"
    if ! grep -q "\[  PASSED  \]" "$block" || ! leak_checker_crashed "$block"; then rm -f "$block"; return 1; fi
  done < "$failed"
  rm -f "$block"
}

#!/usr/bin/env bash
# Runs scripts/soak, scripts/fuzz and scripts/demo with bad arguments and settings and checks that
# each is refused with status 2 and a line naming what is wrong, before anything is built and
# without a work folder. A stand-in cmake, first on PATH, records that it ran and fails; the
# accepted cases show that the same runs do reach the build, so a refusal that came too late
# would show here.
#   usage: ArgumentRefusalTest.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: ArgumentRefusalTest.sh SOURCE_DIR}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
cat > "$scratch/bin/cmake" <<'STUB'
#!/bin/sh
echo "$*" >> "$KU_TEST_CMAKE_RECORD"
exit 1
STUB
chmod +x "$scratch/bin/cmake"
failures=0

# run_case EXPECT ENV_SETTING DESCRIPTION -- SCRIPT ARGS...
#   EXPECT: "refused:TEXT" (status 2, TEXT on stderr, no build, no folder) or "builds" (reaches cmake)
run_case() {
  local expect=$1 setting=$2 description=$3 script=$5
  shift 5
  local run="$scratch/run" status=0
  rm -rf "$run"
  mkdir -p "$run/tmp"
  env PATH="$scratch/bin:$PATH" TMPDIR="$run/tmp" KU_TEST_CMAKE_RECORD="$run/cmake.calls" ${setting:+"$setting"} \
    "$source_dir/scripts/$script" "$@" >"$run/out" 2>"$run/err" </dev/null || status=$?
  local problem=""
  case "$expect" in
    refused:*)
      ((status == 2)) || problem="status $status, not 2"
      grep -qF -- "${expect#refused:}" "$run/err" || problem+="${problem:+; }no '${expect#refused:}' on stderr"
      [ ! -e "$run/cmake.calls" ] || problem+="${problem:+; }cmake ran: $(head -n 1 "$run/cmake.calls")"
      [ -z "$(ls -A "$run/tmp")" ] || problem+="${problem:+; }left $(ls -A "$run/tmp")"
      ;;
    builds)
      [ -e "$run/cmake.calls" ] || problem="refused before the build (status $status: $(head -n 1 "$run/err"))"
      ;;
  esac
  if [ -n "$problem" ]; then
    echo "FAILED: $description: $problem" >&2
    sed 's/^/    stderr: /' "$run/err" | head -n 5 >&2
    failures=$((failures + 1))
  else
    echo "ok: $description"
  fi
}

soak_count='refused:the number of requests is a whole number of at least 4'
run_case "${soak_count}, not 'abc'" "" "soak abc" -- soak abc
run_case "${soak_count}, not '0'" "" "soak 0" -- soak 0
run_case "${soak_count}, not '1'" "" "soak 1" -- soak 1
run_case "${soak_count}, not '3'" "" "soak 3 (below the least)" -- soak 3
run_case "${soak_count}, not '-5'" "" "soak -5" -- soak -5
run_case "${soak_count}, not '1.5'" "" "soak 1.5" -- soak 1.5
run_case "${soak_count}, not ''" "" "soak with an empty count" -- soak ""
run_case "refused:takes at most one argument" "" "soak 2 extra" -- soak 2 extra
run_case "builds" "" "soak 4 (the least)" -- soak 4
run_case "builds" "" "soak 0300" -- soak 0300

fuzz_seconds='refused:KU_FUZZ_SECONDS is a whole number of seconds from 1 to 2147483647'
run_case "${fuzz_seconds}, not 'abc'" "KU_FUZZ_SECONDS=abc" "fuzz KU_FUZZ_SECONDS=abc" -- fuzz
run_case "${fuzz_seconds}, not '0'" "KU_FUZZ_SECONDS=0" "fuzz KU_FUZZ_SECONDS=0" -- fuzz
run_case "${fuzz_seconds}, not '-1'" "KU_FUZZ_SECONDS=-1" "fuzz KU_FUZZ_SECONDS=-1" -- fuzz
run_case "${fuzz_seconds}, not '1.5'" "KU_FUZZ_SECONDS=1.5" "fuzz KU_FUZZ_SECONDS=1.5" -- fuzz
run_case "${fuzz_seconds}, not ''" "KU_FUZZ_SECONDS=" "fuzz KU_FUZZ_SECONDS empty" -- fuzz
run_case "${fuzz_seconds}, not '2147483648'" "KU_FUZZ_SECONDS=2147483648" "fuzz KU_FUZZ_SECONDS beyond an int" -- fuzz
run_case "refused:takes no arguments" "" "fuzz extra" -- fuzz extra
run_case "builds" "KU_FUZZ_SECONDS=1" "fuzz KU_FUZZ_SECONDS=1" -- fuzz
run_case "builds" "KU_FUZZ_SECONDS=2147483647" "fuzz KU_FUZZ_SECONDS at an int's limit" -- fuzz

run_case "refused:takes no arguments" "" "demo extra" -- demo extra

((failures == 0)) || { echo "$failures case(s) failed" >&2; exit 1; }

#!/usr/bin/env bash
# Runs every fuzzer of build-fuzz for SECONDS seconds, JOBS at a time, each from its own corpus
# (build-fuzz/corpus/<name>, seeded from fuzz/seeds/<name> and from the seeds and dictionary the
# build wrote for it, build-fuzz/fuzz/<name>.seeds and .dict), and prints one line per fuzzer: the
# inputs it ran and whether it found anything. Findings land in build-fuzz/findings, logs in
# build-fuzz/logs. Exits 1 when any fuzzer found something.
#
#   fuzz/run.sh SECONDS [JOBS [NAME...]]   (NAMEs: some fuzzers only, e.g. fuzz_scene)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

if [ "${1:-}" = "--one" ]; then
  name=$2 seconds=$3
  mkdir -p "$build/corpus/$name"
  seeds=()
  [ -d "$root/fuzz/seeds/$name" ] && seeds=("$root/fuzz/seeds/$name")
  # The registry's seeds and names, for the fuzzers of files that name classes and fields.
  [ -d "$build/fuzz/$name.seeds" ] && seeds+=("$build/fuzz/$name.seeds")
  dictionary=()
  [ -f "$build/fuzz/$name.dict" ] && dictionary=(-dict="$build/fuzz/$name.dict")
  # A reader that takes ten seconds over one input hangs as far as the game is concerned. What the
  # last input built is still alive at exit: only leaks of a single input count.
  ASAN_OPTIONS=${ASAN_OPTIONS:-leak_check_at_exit=0} "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "${dictionary[@]}" "$build/corpus/$name" "${seeds[@]}" \
    >"$build/logs/$name.log" 2>&1 || true
  exit 0
fi

seconds=${1:-60}
jobs=${2:-1}
shift $(($# < 2 ? $# : 2))
mkdir -p "$build/corpus" "$build/findings" "$build/logs"
if [ $# -gt 0 ]; then
  names="$*"
else
  names=$(cd "$build/fuzz" 2>/dev/null && find . -maxdepth 1 -name 'fuzz_*' -type f -perm -u+x -printf '%f\n' | sort)
fi
[ -n "$names" ] || { echo "no fuzzers in $build/fuzz: run make fuzz first" >&2; exit 2; }
printf '%s\n' $names | xargs -P "$jobs" -I{} "$0" --one {} "$seconds"

found=0
for name in $names; do
  log="$build/logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if compgen -G "$build/findings/$name-*" >/dev/null; then
    found=1
    result="FOUND: $(cd "$build/findings" && ls "$name-"* | tr '\n' ' ')"
  else
    result="nothing found"
  fi
  printf '%-20s %12s inputs in %s s  %s\n' "$name" "${runs:-?}" "$seconds" "$result"
done
exit $found

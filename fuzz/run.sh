#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++) in build-fuzz/ and runs every one of
# them side by side for a fixed time, from its seed corpus
# (fuzz/corpus/<target>/) with its dictionary (fuzz/<target>.dict).
#
#   fuzz/run.sh [SECONDS] [TARGET...]     SECONDS per target, 30 unless told
#
# What a run adds to the corpus goes to build-fuzz/runs/<target>/corpus, so
# the repository's seeds stay as they are; the log of each run is
# build-fuzz/runs/<target>/log. A finding (a crash, a failed check, a
# sanitizer report, a leak or a slow input) fails the run and leaves its
# reproducer in build-fuzz/findings/<target>/ (crash-*, leak-*, timeout-*,
# slow-unit-*); `build-fuzz/fuzz/<target> <file>` runs it again.
# Prints one line a target: its executions and its result.
# With ORLIX_DRY_RUN=1 it checks its arguments, says what it would run and
# stops (the documentation's test runs its commands so).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
all=(expand_fuzz expand_win32_fuzz cmdline_fuzz pathsplit_fuzz fullpath_fuzz timefmt_fuzz
     timetext_fuzz zone_fuzz names_fuzz tplfile_fuzz)
targets=("$@")
[ $# -gt 0 ] || targets=("${all[@]}")
[[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz/run.sh: SECONDS is a number, not $seconds" >&2; exit 2; }
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz/run.sh: no target $t (${all[*]})" >&2; exit 2; }
done
if [ -n "${ORLIX_DRY_RUN:-}" ]; then
  echo "fuzz/run.sh: would run ${targets[*]} for $seconds s each"
  exit 0
fi

cmake -S . -B build-fuzz -DORLIX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build build-fuzz --target "${targets[@]}" -j "$(nproc)" > /dev/null

runs=build-fuzz/runs
findings=build-fuzz/findings
pids=()
for t in "${targets[@]}"; do
  rm -rf "$runs/$t"
  mkdir -p "$runs/$t/corpus" "$findings/$t"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=("-dict=fuzz/$t.dict")
  # The template file reader's inputs cross its read blocks and the
  # 2047-character limit.
  build-fuzz/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -max_len=6000 \
    -print_final_stats=1 -artifact_prefix="$findings/$t/" "${dict[@]}" \
    "$runs/$t/corpus" "fuzz/corpus/$t" > "$runs/$t/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$t/log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $t: ${execs:-?} executions in ${seconds} s, nothing found"
  else
    failed=1
    echo "fuzz $t: FAILED (status $status) after ${execs:-?} executions; reproducer in $findings/$t/:" >&2
    ls "$findings/$t" >&2 || true
    grep -E -m 20 'ERROR|SUMMARY|runtime error|==[0-9]+==|Test unit written' "$runs/$t/log" >&2 || true
  fi
done
exit $failed

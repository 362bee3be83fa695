#!/usr/bin/env bash
# Runs every fuzz target for as long as asked, on a copy of its corpus that keeps what it finds,
# and prints executions and coverage per target.
# Usage: tests/fuzz/run.sh SECONDS [TARGET ...]   (needs build/fuzz, see tests/fuzz/CMakeLists.txt)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:?usage: tests/fuzz/run.sh SECONDS [TARGET ...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene json store scenario)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  bin=build/fuzz/fuzz_$t
  [ -x "$bin" ] || { echo "$t: not built"; continue; }
  corpus=build/fuzz/long/$t
  mkdir -p "$corpus" build/fuzz/findings
  cp -n build/fuzz/corpus/$t/* "$corpus"/ 2>/dev/null || true
  log=build/fuzz/long/$t.log
  if "$bin" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
       -artifact_prefix=build/fuzz/findings/$t- "$corpus" >"$log" 2>&1; then result="no finding"
  else result="FINDING (see $log and build/fuzz/findings)"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  initial=$(grep -m1 -o 'INITED cov: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  final=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo "?")
  echo "$t: $runs executions in ${seconds} s, coverage $initial -> $final edges, $result"
done
exit $status

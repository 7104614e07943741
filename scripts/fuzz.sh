#!/usr/bin/env bash
# `make fuzz`: runs every libFuzzer harness of a TAV_FUZZ build and prints a
# table of what each did.
#   scripts/fuzz.sh BUILD SECONDS [JOBS]
# Each harness runs SECONDS seconds (JOBS of them at a time, default 1) in a
# temporary folder of its own, starting from its seed corpus fuzz/corpus/NAME/
# and the corpus it grew in earlier runs (BUILD/fuzz-corpus/NAME/, where new
# inputs go), with fuzz/dict/NAME.dict when there is one. A finding (crash,
# sanitizer report, broken property, leak, timeout, memory limit) is printed
# with the end of the harness's log and the input in base64, and makes the
# script exit with status 1 after the table.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 BUILD SECONDS [JOBS]" >&2; exit 2; }
build=$(cd "$1" && pwd)
seconds=$2
jobs=${3:-1}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# One input may take this long: the command line harness runs whole links, and
# a map area near the 2 GiB limit of the mosaics takes 45 s under ASan.
input_timeout=180
# The mosaics alone may take 2 GiB (README, limits), beside the fuzzer's own use.
rss_limit_mb=4096

work=$(mktemp -d "${TMPDIR:-/tmp}/tav-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT

run_harness() {
  local name=$1 binary="$build/fuzz/${1}_fuzz"
  local run="$work/$name" corpus="$build/fuzz-corpus/$name"
  mkdir -p "$run/tmp" "$run/artifacts" "$corpus"
  local options=(-max_total_time="$seconds" -timeout="$input_timeout" -rss_limit_mb="$rss_limit_mb" -close_fd_mask=1
                 -print_final_stats=1 -artifact_prefix="$run/artifacts/")
  [ -f "$source_dir/fuzz/dict/$name.dict" ] && options+=(-dict="$source_dir/fuzz/dict/$name.dict")
  local start end
  start=$(date +%s)
  # The harness makes its own work folder under TMPDIR; paths given to it are absolute.
  (cd "$run" && TMPDIR="$run/tmp" "$binary" "${options[@]}" "$corpus" "$source_dir/fuzz/corpus/$name" \
     > "$run/log" 2>&1) || true
  end=$(date +%s)
  local executions corpus_size findings
  # A harness that fails on a seed prints no corpus line: the table still gets its row.
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log" | tail -n 1)
  corpus_size=$(grep -o 'corp: [0-9]*' "$run/log" | tail -n 1 | cut -d' ' -f2 || true)
  findings=$(find "$run/artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
             -o -name 'oom-*' \) | wc -l)
  # A harness that ended without its statistics died outside any input.
  if [ -z "$executions" ]; then
    touch "$run/unfinished"
    findings=$((findings + 1))
  fi
  echo "$name ${executions:-0} $((end - start)) ${corpus_size:-0} $findings" > "$run/result"
}

# The log from the first line of the report of a fault (sanitizer, broken
# property, signal, timeout, memory limit) on, or its end when there is none.
print_fault() {
  local log=$1 first
  first=$(grep -n -m 1 -E '^==[0-9]+==|runtime error:|^Property violated:|^ALARM:|out-of-memory|DEADLYSIGNAL' "$log" | cut -d: -f1)
  if [ -n "$first" ]; then
    tail -n +"$first" "$log" | head -n 80
  else
    tail -n 60 "$log"
  fi
}

report_findings() {
  local name=$1 run="$work/$1"
  if [ -e "$run/unfinished" ]; then
    echo "==== $name ended without finishing its run"
    print_fault "$run/log"
  fi
  for input in "$run"/artifacts/*; do
    case $(basename "$input") in crash-*|leak-*|timeout-*|oom-*) ;; *) continue ;; esac
    echo "==== finding of $name: $(basename "$input")"
    print_fault "$run/log"
    echo "---- input ($(stat -c %s "$input") bytes, base64):"
    base64 -w 76 "$input"
  done
}

harnesses=()
for binary in "$build"/fuzz/*_fuzz; do
  name=$(basename "$binary")
  harnesses+=("${name%_fuzz}")
done
[ ${#harnesses[@]} -gt 0 ] || { echo "no harnesses in $build/fuzz: build the target tav_fuzzers" >&2; exit 2; }

echo "fuzzing ${#harnesses[@]} harnesses for $seconds s each, $jobs at a time"
for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_harness "$name" &
done
wait

total_findings=0
for name in "${harnesses[@]}"; do
  report_findings "$name"
done
printf '\n| %-20s | %12s | %7s | %11s | %8s |\n' harness executions seconds "corpus size" findings
printf '|%s|%s|%s|%s|%s|\n' "----------------------" "-------------:" "--------:" "------------:" "---------:"
for name in "${harnesses[@]}"; do
  read -r _ executions elapsed corpus_size findings < "$work/$name/result"
  printf '| %-20s | %12s | %7s | %11s | %8s |\n' "$name" "$executions" "$elapsed" "$corpus_size" "$findings"
  total_findings=$((total_findings + findings))
done
if [ "$total_findings" -gt 0 ]; then
  echo "fuzz: $total_findings finding(s), see above" >&2
  exit 1
fi

#!/usr/bin/env bash
# Runs each libFuzzer target of the asan build (fuzz/README.md) for SECONDS on its seeds.
#   bash scripts/fuzz.sh SECONDS [TARGET ...]      (default: every target)
# Seeds come from content/, tests/content/ and fuzz/seeds/; what a run adds stays in
# build/asan/fuzz/corpus/<target>, and an input that crashes is written to build/asan/fuzz/findings/.
# Exits 1 when any target found a crash. Prints each target's executions and coverage.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET ...]}
shift
kinds=(scenes templates materials clips animsets pictures particles build settings)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_driver_line fuzz_settings_record fuzz_recording_line fuzz_wav)
  for kind in "${kinds[@]}"; do targets+=("fuzz_content_$kind"); done
fi
out=build/asan/fuzz
mkdir -p "$out/findings"
failed=0
for target in "${targets[@]}"; do
  binary=build/asan/fuzz/$target
  if [ ! -x "$binary" ]; then
    echo "$target: not built (cmake --preset asan && cmake --build --preset asan --target $target)"
    failed=1
    continue
  fi
  # The seeds of the target, copied into one folder (libFuzzer runs single files instead of fuzzing)
  seeds=$out/seeds/$target
  rm -rf "$seeds"
  mkdir -p "$seeds" "$out/corpus/$target"
  case $target in
    fuzz_driver_line) cp fuzz/seeds/driver/* "$seeds" ;;
    fuzz_settings_record) cp fuzz/seeds/settings/* "$seeds" ;;
    fuzz_recording_line) cp fuzz/seeds/recording/* "$seeds" ;;
    fuzz_wav) cp content/sounds/*.wav fuzz/seeds/wav/* "$seeds" ;;
    fuzz_content_build | fuzz_content_settings)
      name=${target#fuzz_content_}.json
      n=0
      for file in $(find content tests/content -name "$name"); do cp "$file" "$seeds/$n.json"; n=$((n + 1)); done ;;
    fuzz_content_*)
      kind=${target#fuzz_content_}
      for dir in $(find content tests/content -type d -name "$kind"); do
        for file in $(find "$dir" -maxdepth 1 -name '*.json'); do
          cp "$file" "$seeds/$(echo "$dir" | tr / _)_$(basename "$file")"
        done
      done ;;
  esac
  log=$out/$target.log
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target-" "$out/corpus/$target" "$seeds" >"$log" 2>&1
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  if [ $status -ne 0 ]; then
    echo "$target: FAILED after ${runs:-?} runs (see $log)"
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "$log"
    failed=1
  else
    echo "$target: ${runs:-?} runs in ${seconds} s, ${cov:-cov ?}, no crash"
  fi
done
exit $failed

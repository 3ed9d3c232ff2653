#!/usr/bin/env bash
# tools/fuzz.sh BUILD_DIR SECONDS: runs every fuzzer of a build made with -DOKVED_FUZZ=ON for
# SECONDS each, starting from the seeds in tests/fuzz/corpus/<fuzzer>/. Any crash fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2

shopt -s nullglob
fuzzers=("$build"/tests/fuzz/fuzz_*)
[[ ${#fuzzers[@]} -gt 0 ]] || { echo "no fuzzers in $build/tests/fuzz" >&2; exit 1; }
for fuzzer in "${fuzzers[@]}"; do
    [[ -x "$fuzzer" && -f "$fuzzer" ]] || continue
    name=$(basename "$fuzzer")
    work=$(mktemp -d)
    [[ -d tests/fuzz/corpus/$name ]] && cp -r tests/fuzz/corpus/"$name"/. "$work"/
    echo "Fuzzing $name for ${seconds}s"
    # A failing fuzzer must not end the script here (errexit, pipefail): its status is read below,
    # after its work folder is gone.
    status=0
    "$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$build/" "$work" 2>&1 | tail -n 12 || status=${PIPESTATUS[0]}
    rm -rf "$work"
    [[ $status -eq 0 ]] || { echo "$name failed (status $status)" >&2; exit 1; }
done

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the ordinary build, then a clang
# build with AddressSanitizer and UndefinedBehaviorSanitizer, whose fuzzers also run for a
# bounded time (FUZZ_SECONDS each, 30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --test
jobs=$(nproc)
tools/check-format.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DOKVED_BENCH=ON
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DBUILD_TESTING=ON -DOKVED_BENCH=OFF -DOKVED_SANITIZE=ON -DOKVED_FUZZ=ON
cmake --build build-sanitize -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

tools/fuzz.sh build-sanitize "${FUZZ_SECONDS:-30}"

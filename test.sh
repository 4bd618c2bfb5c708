#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every
# test. The build's own output goes to stderr, the tests' to stdout. CMAKE_BUILD_PARALLEL_LEVEL
# bounds the build's parallel jobs, CTEST_PARALLEL_LEVEL the tests run at once (default: one per core).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh >&2
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVALDRA_SANITIZE=ON >&2
cmake --build build/asan >&2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game headless on the bundled content. The build's
# own output goes to stderr: stdout holds only what the game prints (`./run.sh --play F > report`).
# CMAKE_BUILD_PARALLEL_LEVEL bounds the build's parallel jobs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVALDRA_TESTS=OFF >&2
cmake --build build/release --target valdra >&2
exec build/release/app/valdra "$@"

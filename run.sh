#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game headless on the bundled content.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVALDRA_TESTS=OFF >/dev/null
cmake --build build/release --target valdra
exec build/release/app/valdra "$@"

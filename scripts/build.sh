#!/usr/bin/env bash
# Configures and builds Relubra (Release, Ninja) into build/ beside the sources.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RELUBRA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j "${RELUBRA_JOBS:-2}"

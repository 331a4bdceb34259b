#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest, then builds the Debian package and
# tests it installed (scripts/package-test.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
(cd "${RELUBRA_BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "${RELUBRA_JOBS:-2}")
"$root/scripts/package-test.sh"

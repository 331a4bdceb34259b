#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the program; arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
bin=${RELUBRA_BUILD_DIR:-$root/build}/bin
if [ -x "$bin/relubra" ]; then
  exec "$bin/relubra" "$@"
fi
exec "$bin/relubra-calc" "$@"

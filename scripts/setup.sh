#!/usr/bin/env bash
# Installs every Debian package Relubra needs to build, test and run.
# Idempotent: prints nothing and changes nothing when all is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql libpq-dev libsqlite3-dev
  libsimpleini-dev libbenchmark-dev libqrencode-dev
  fonts-droid-fallback fonts-tlwg-loma-ttf fonts-liberation2 fonts-dejavu-core
  postgresql xvfb xauth poppler-utils zbar-tools
  dpkg-dev file desktop-file-utils appstream mount
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/usr/bin/env bash
# Installs from Debian packages whatever a fresh Debian 12 machine lacks to build,
# test and run TAV. Safe to run again: it does nothing when all is present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev
  libgl-dev libxkbcommon-dev
  libzip-dev zipcmp zipmerge ziptool
  libtbb-dev
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  libgdal-dev gdal-bin
  qt6-translations-l10n
  clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core
  desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs every Debian package Skystrike needs to build, play and test.
# Safe to run again: it installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config python3 git
  libsdl2-dev libimgui-dev libbullet-dev libopenal-dev libglm-dev libstb-dev libsqlite3-dev
  libcli11-dev nlohmann-json3-dev
  libgles-dev libegl-dev libegl1 libegl-mesa0 libgl1-mesa-dri
  python3-glad libbenchmark-dev libgtest-dev libgmock-dev googletest
  clang libclang-rt-dev
  fonts-dejavu-core
  libespeak-ng-dev espeak-ng-data
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]}"
  echo "install-deps: run this once, then try again:"
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

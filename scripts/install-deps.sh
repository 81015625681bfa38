#!/usr/bin/env bash
# Installs the Debian packages Prowl builds and runs with. Safe to run again: when
# everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential clang cmake ninja-build pkg-config ccache clang-format git
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev
  libsqlite3-dev libtomlplusplus-dev libstb-dev fonts-dejavu-core fonts-symbola
  libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev
  libegl-mesa0 libgl1-mesa-dri libegl1 libgles2 xdg-utils
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq || true
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

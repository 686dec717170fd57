#!/usr/bin/env bash
# Installs what the build needs on Debian 12, saying what it installs. Sourced by scripts/play and scripts/test.
set -euo pipefail

DORVY_DEBIAN_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-mixer-dev libasound2-dev libgles-dev libegl-dev libgl1-mesa-dri libfreetype-dev libfontconfig-dev
  fonts-noto-cjk fonts-dejavu-core libpugixml-dev nlohmann-json3-dev libfmt-dev libcli11-dev libstb-dev
  librsvg2-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin abcmidi fluidsynth fluid-soundfont-gm sox vorbis-tools
  nodejs npm default-jdk-headless clang-format clang-tidy xvfb xauth xdotool x11-apps python3
)

dorvy_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

dorvy_install_debian() {
  local missing=()
  for p in "${DORVY_DEBIAN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # npm may come with Node.js itself rather than as a Debian package.
  if command -v npm >/dev/null; then
    local kept=()
    for p in "${missing[@]}"; do [ "$p" = npm ] || [ "$p" = nodejs ] || kept+=("$p"); done
    missing=("${kept[@]+"${kept[@]}"}")
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    dorvy_sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive dorvy_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The three game fonts come pinned from npm and are not committed.
dorvy_install_fonts() {
  local root=$1
  if [ ! -f "$root/node_modules/@expo-google-fonts/fredoka-one/package.json" ] ||
     [ ! -f "$root/node_modules/@expo-google-fonts/poetsen-one/package.json" ] ||
     [ ! -f "$root/node_modules/@expo-google-fonts/noto-sans-kr/package.json" ]; then
    echo "Installing the game fonts from npm"
    (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# Parallel jobs for builds and tests: all cores unless DORVY_JOBS says otherwise.
dorvy_jobs() {
  echo "${DORVY_JOBS:-$(nproc)}"
}

# Configures and builds a preset: the targets named after it, or everything.
dorvy_configure_build() {
  local root=$1 preset=$2
  shift 2
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  # Paths relative to the checkout, so that every clone of the repo shares one compiler cache.
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  cmake --preset "$preset" -S "$root" >/dev/null
  cmake --build --preset "$preset" -j "$(dorvy_jobs)" "${targets[@]+"${targets[@]}"}"
}

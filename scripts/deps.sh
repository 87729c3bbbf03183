#!/usr/bin/env bash
# Installs the Debian packages Velmarind needs to build, run and test, when any is missing.
# This is the one list of them.
set -euo pipefail

packages=(
  build-essential
  ccache
  cmake
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  qt6-svg-dev
  libqt6svg6
  qt6-qpa-plugins
  libgl-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libpng-dev
  libfontconfig-dev
  fonts-dejavu-core
  poppler-utils
  librsvg2-bin
  libxml2-utils
  nodejs
  node-acorn
  python3
  locales
  python3-pil
  pngcheck
  desktop-file-utils
  shared-mime-info
  # Using the real program on a virtual X server: window manager, typed keys, screenshots.
  xvfb
  openbox
  xdotool
  x11-apps
)

# The tests write the inventory files again under a German locale (decimal comma); glibc
# needs that locale compiled.
ensure_test_locale() {
  if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    return
  fi
  echo "deps.sh: generating the de_DE.UTF-8 locale"
  "${sudo[@]}" localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
}

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  ensure_test_locale
  exit 0
fi

echo "deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_test_locale
echo "deps.sh: done"

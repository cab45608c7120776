#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Idempotent: only missing packages are installed, and the package lists are
# refreshed once, only when something is missing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev libxml2-utils
  clang libclang-rt-14-dev
  xvfb xauth
  # installing and packaging: icon rendering, the desktop's validators, the
  # manual page, dpkg-shlibdeps and dpkg-buildflags, the package checker, and
  # a window manager for the installed-program check
  librsvg2-bin desktop-file-utils appstream man-db dpkg-dev lintian openbox wmctrl x11-utils
  # driving the program from the keyboard in its desktop checks
  xdotool
  # the portable core built for Windows and tested under Wine: the MinGW-w64
  # cross compiler, GoogleTest's sources to build with it, and Wine
  g++-mingw-w64-x86-64-posix googletest wine wine64
  # reading printouts made as PDF back as text in the printing tests
  poppler-utils
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

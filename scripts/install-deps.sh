#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the programs need.
# This list is the one place that names the project's dependencies.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  nlohmann-json3-dev libfmt-dev
  libexpat1-dev
  libcairo2-dev libpng-dev libdeflate-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev libicu-dev fonts-dejavu-core
  libqpdf-dev qpdf poppler-utils libpoppler-cpp-dev
  qt6-base-dev qt6-image-formats-plugins qt6-declarative-dev
  libzip-dev xvfb xauth xclip xdotool openbox x11-utils libxcb1-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpolyclipping-dev
  libjemalloc-dev
  locales
  librsvg2-bin libxml2-utils python3-svgelements adwaita-icon-theme
  clang-19 libclang-rt-19-dev librsvg2-dev
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin man-db
  libssl3 ca-certificates
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$package")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

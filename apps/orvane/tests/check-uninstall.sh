#!/bin/sh
# Installs the build into a staging folder (DESTDIR), as packagers do, then runs the uninstall
# target: every file the install wrote goes, those whose names hold spaces included, and so do the
# folders it made, while a folder that was there before the install stays.
# usage: check-uninstall.sh BUILD_DIR
set -eu
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}

prefix=$stage/usr/local
mkdir -p "$prefix/share/applications"
touch "$prefix/share/applications/other.desktop"
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >/dev/null
test -n "$(find "$prefix" -name '* *' -type f)" || fail "the install wrote no file whose name holds a space"
test -x "$prefix/bin/orvane" || fail "the install wrote no editor"

cmake --build "$build" --target uninstall >/dev/null
left=$(find "$prefix" -mindepth 1 ! -path "$prefix/share" ! -path "$prefix/share/applications" \
  ! -path "$prefix/share/applications/other.desktop")
test -z "$left" || fail "the uninstall left behind: $left"
test -f "$prefix/share/applications/other.desktop" || fail "the uninstall removed a file it did not install"
test ! -e "$build/install_manifest.txt" || fail "the uninstall kept the manifest of what it removed"
echo "uninstall checked"

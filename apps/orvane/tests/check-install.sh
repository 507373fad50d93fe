#!/bin/sh
# Installs the build into a temporary prefix and checks it as a desktop and a packager would see
# it: the desktop entries, the AppStream data and the type definition validate; after the desktop
# and type databases are built there, a saved document is recognised by its name and by its
# content and opens in the editor, not the previewer; the thumbnailer entry names an installed
# program; the icons are there; the icon-source manifests name installed programs; the script
# worker is where the editor looks for it; the programs are installed unstripped, each with a
# manual page that renders; the licence file is there; and every installed version is the
# editor's own.
# usage: check-install.sh BUILD_DIR SAVED_DOCUMENT
set -eu
build=$1
document=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
version=$("$prefix/bin/orvane" --version | sed -n 's/^Orvane //p')
test -n "$version" || fail "orvane --version names no version"

for program in orvane orvane-preview orvane-thumbnailer; do
  test -x "$prefix/bin/$program" || fail "missing program $program"
  # Packaging tools strip the programs and keep the symbols apart: the install leaves them.
  readelf -S "$prefix/bin/$program" | grep -q '\.symtab' || fail "$program is installed stripped"
  page=$share/man/man1/$program.1
  test -f "$page" || fail "no manual page for $program"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  test -z "$warnings" || fail "the manual page of $program renders with warnings: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" \
    || fail "the manual page of $program renders no NAME section"
  grep -q "\"Orvane $version\"" "$page" || fail "the manual page of $program is not of version $version"
  test "$("$prefix/bin/$program" --version)" = "$program $version" \
    || test "$program" = orvane || fail "$program --version is not $program $version"
done

# The script worker, where the installed editor looks for it from its own folder.
worker=$prefix/libexec/orvane/orvane-script-worker
test -x "$worker" || fail "missing program orvane-script-worker"

for entry in "$share"/applications/*.desktop; do
  desktop-file-validate "$entry"
done
editor=com.fernwick.orvane.desktop
test -f "$share/applications/$editor" || fail "no $editor"
test -f "$share/applications/com.fernwick.orvane.preview.desktop" || fail "no previewer entry"
metainfo=$share/metainfo/com.fernwick.orvane.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo"
grep -q "<launchable type=\"desktop-id\">$editor</launchable>" "$metainfo" \
  || fail "the AppStream data launches no $editor"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream data's release is not $version"
grep -q "<screenshot type=\"default\">" "$metainfo" || fail "the AppStream data shows no screenshot"
xmllint --noout "$share/mime/packages/orvane-document.xml"

grep -q LicenseRef-proprietary "$metainfo"
licence=$(find "$share/doc" -name LICENSE)
test -n "$licence" || fail "no licence file"
grep -q LicenseRef-proprietary "$licence" || fail "the licence file is not the AppStream data's licence"

for size in 16 24 32 48 64 128 256 512; do
  test -f "$share/icons/hicolor/${size}x${size}/apps/orvane.png" || fail "no ${size}px icon"
  test -f "$share/icons/hicolor/${size}x${size}/mimetypes/application-x-orvane-document.png" \
    || fail "no ${size}px document icon"
done
test -f "$share/icons/hicolor/scalable/apps/orvane.svg"
test -f "$share/icons/hicolor/symbolic/apps/orvane-symbolic.svg"
test -f "$share/icons/hicolor/scalable/mimetypes/application-x-orvane-document.svg"
cmp -s "$share/icons/hicolor/scalable/apps/orvane.svg" \
  "$share/icons/hicolor/scalable/mimetypes/application-x-orvane-document.svg" \
  && fail "documents wear the application icon, not their own"

thumbnailer=$share/thumbnailers/orvane.thumbnailer
grep -qx 'Exec=orvane-thumbnailer -s %s %i %o' "$thumbnailer"
grep -qx 'MimeType=application/x-orvane-document;' "$thumbnailer"

test -d "$share/orvane/Orvane_OrvaneAppKit.bundle"

# The icon-source programs: each manifest names an installed program, relative to its own folder.
sources=$share/orvane/extensions/com.fernwick.orvane.icon-source
for id in IconifyFeed MaterialFeed PhosphorFeed; do
  manifest=$sources/com.fernwick.orvane.$id.json
  test -f "$manifest" || fail "no manifest for $id"
  executable=$(sed -n 's/.*"executable": "\(.*\)".*/\1/p' "$manifest")
  test -x "$sources/$executable" || fail "the manifest of $id names no installed program"
done

update-mime-database "$share/mime" 2>/dev/null
update-desktop-database "$share/applications" >/dev/null 2>&1
# Only the editor handles documents: the previewer is its action, not a second handler that the
# desktop could pick first.
handlers=$(sed -n 's|^application/x-orvane-document=||p' "$share/applications/mimeinfo.cache")
test "$handlers" = "$editor;" || fail "documents are handled by $handlers, not the editor alone"
home=$prefix/home
mkdir -p "$home"
cp "$document" "$home/saved.orv"
cp "$document" "$home/saved-without-extension"
# As desktops ask: GNOME's lookup through gio, which reads the type database, and xdg-mime's own
# for other desktops (which asks file(1) for types, so only its default handler counts here).
run() {
  desktop=$1
  shift
  env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share" \
    XDG_CONFIG_HOME="$home/config" XDG_CONFIG_DIRS="$home/config" \
    XDG_CURRENT_DESKTOP="$desktop" GIO_USE_VFS=local "$@" 2>/dev/null
}
filetype=$(run GNOME xdg-mime query filetype "$home/saved.orv")
test "$filetype" = application/x-orvane-document || fail "saved.orv is $filetype"
filetype=$(run GNOME xdg-mime query filetype "$home/saved-without-extension")
test "$filetype" = application/x-orvane-document || fail "not recognised by content: $filetype"
for desktop in GNOME X-Generic; do
  default=$(run $desktop xdg-mime query default application/x-orvane-document)
  test "$default" = "$editor" || fail "$desktop: documents open with '$default', not $editor"
done
echo "installation checked"

#!/bin/sh
# Installs the build into a temporary prefix and checks it as a desktop would see it: the desktop
# entries and the AppStream data validate, the type database builds and recognises a saved
# document by its name and by its content, the thumbnailer entry names an installed program, the
# icons are there in every size, the icon-source manifests name installed programs, the script
# worker is where the editor looks for it, and the programs are installed stripped.
# usage: check-install.sh BUILD_DIR SAVED_DOCUMENT
set -eu
build=$1
document=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

for program in orvane orvane-preview orvane-thumbnailer; do
  test -x "$prefix/bin/$program" || { echo "missing program $program"; exit 1; }
  if readelf -S "$prefix/bin/$program" | grep -q '\.debug_info'; then
    echo "$program is installed with debug information"; exit 1
  fi
done

# The script worker, where the installed editor looks for it from its own folder.
worker=$prefix/libexec/orvane/orvane-script-worker
test -x "$worker" || { echo "missing program orvane-script-worker"; exit 1; }
if readelf -S "$worker" | grep -q '\.debug_info'; then
  echo "orvane-script-worker is installed with debug information"; exit 1
fi

for entry in "$share"/applications/*.desktop; do
  desktop-file-validate "$entry"
done
test -f "$share/applications/orvane.desktop"
test -f "$share/applications/orvane-preview.desktop"
appstreamcli validate --no-net "$share/metainfo/com.fernwick.orvane.metainfo.xml"

for size in 16 24 32 48 64 128 256 512; do
  test -f "$share/icons/hicolor/${size}x${size}/apps/orvane.png" || { echo "no ${size}px icon"; exit 1; }
done
test -f "$share/icons/hicolor/scalable/apps/orvane.svg"
test -f "$share/icons/hicolor/scalable/mimetypes/application-x-orvane-document.svg"

thumbnailer=$share/thumbnailers/orvane.thumbnailer
grep -qx 'Exec=orvane-thumbnailer -s %s %i %o' "$thumbnailer"
grep -qx 'MimeType=application/x-orvane-document;' "$thumbnailer"

test -d "$share/orvane/Orvane_OrvaneAppKit.bundle"

# The icon-source programs: each manifest names an installed program, relative to its own folder.
sources=$share/orvane/extensions/com.fernwick.orvane.icon-source
for id in IconifyFeed MaterialFeed PhosphorFeed; do
  manifest=$sources/com.fernwick.orvane.$id.json
  test -f "$manifest" || { echo "no manifest for $id"; exit 1; }
  executable=$(sed -n 's/.*"executable": "\(.*\)".*/\1/p' "$manifest")
  test -x "$sources/$executable" || { echo "the manifest of $id names no installed program"; exit 1; }
done

update-mime-database "$share/mime" 2>/dev/null
home=$prefix/home
mkdir -p "$home"
cp "$document" "$home/saved.orv"
cp "$document" "$home/saved-without-extension"
query() {
  env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share" \
    XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local xdg-mime query filetype "$1" 2>/dev/null
}
test "$(query "$home/saved.orv")" = application/x-orvane-document || { query "$home/saved.orv"; exit 1; }
test "$(query "$home/saved-without-extension")" = application/x-orvane-document \
  || { echo "not recognised by content: $(query "$home/saved-without-extension")"; exit 1; }
echo "installation checked"

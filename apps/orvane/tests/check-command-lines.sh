#!/bin/sh
# The command lines of the installed programs and of scripts/run.sh, as a person types them: --help
# and --version answer on the standard output with status 0, "--" ends the options so that a file
# whose name starts with a hyphen is a file, Qt's own options are stepped over with their values,
# and an unknown option or a missing value is named as one, with status 2, in the same words by
# every program (run.sh before it builds or installs anything). Runs without a display, or with one
# that cannot be reached, where the editor stops with status 1 once its command line is read.
# usage: check-command-lines.sh ORVANE ORVANE_PREVIEW ORVANE_THUMBNAILER RUN_SH VERSION DOCUMENT
#        ICON_SOURCE_PROGRAM…
set -u
editor=$1
preview=$2
thumbnailer=$3
run_sh=$4
version=$5
document=$6
shift 6
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
failures=0

# expect STATUS PATTERN_ON_STDOUT PATTERN_ON_STDERR COMMAND…: the status, a line of each stream
# matching its pattern ("" for a stream that stays empty).
expect() {
  status=$1 out=$2 err=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >out.txt 2>err.txt
  got=$?
  ok=true
  test "$got" -eq "$status" || ok=false
  for stream in out err; do
    eval "pattern=\$$stream"
    if [ -z "$pattern" ]; then
      test -s "$stream.txt" && ok=false
    else
      grep -q -- "$pattern" "$stream.txt" || ok=false
    fi
  done
  if ! $ok; then
    echo "FAILED: $* (status $got, expected $status)"
    sed 's/^/  stdout: /' out.txt
    sed 's/^/  stderr: /' err.txt
    failures=$((failures + 1))
  fi
}

nodisplay='no display to open a window on'
expect 0 "^Orvane $version\$" "" "$editor" --version
expect 0 '^usage: orvane' "" "$editor" --help
# Qt's options and their values are no files, and leave the program's own options working.
expect 0 "^Orvane $version\$" "" "$editor" -style Fusion -reverse -platform xcb -display :0 --version
expect 0 "^Orvane $version\$" "" "$editor" --style=Fusion -stylesheet=none.qss --version
expect 2 "" "the option '-style' needs a value" "$editor" -style
expect 2 "" "unknown option '--bogus'" "$editor" --bogus
expect 2 "" "unknown option '-x.orv'" "$editor" -x.orv
# After "--" every argument is a file: the editor reads its command line and only stops at the
# missing display.
expect 1 "" "$nodisplay" "$editor" -- -x.orv
expect 1 "" "$nodisplay" "$editor" -- --version -style
expect 1 "" "$nodisplay" "$editor" -reverse -style Fusion -- -x.orv

expect 0 '^usage: orvane-preview' "" "$preview" --help
expect 0 "^orvane-preview $version\$" "" "$preview" --version
expect 0 "^orvane-preview $version\$" "" "$preview" -style Fusion -reverse --version
expect 2 "" '^usage: orvane-preview' "$preview"
expect 2 "" "unknown option '--bogus'" "$preview" --bogus
expect 2 "" "the option '-platform' needs a value" "$preview" file.orv -platform
expect 2 "" '^usage: orvane-preview' "$preview" a.orv b.orv
# Without a display the previewer says so once its command line is read, as the editor does.
expect 1 "" "$nodisplay" "$preview" -- -x.orv
expect 1 "" "$nodisplay" "$preview" -style Fusion -platform xcb file.orv

# A display that is named but cannot be reached is said as plainly, where Qt would abort: an X
# display number no server listens on, and a Wayland socket that is gone.
unused=150
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done
for program in "$editor" "$preview"; do
  expect 1 "" "$nodisplay (could not connect to display :$unused)" env DISPLAY=":$unused" "$program" file.orv
  expect 1 "" "$nodisplay" env XDG_RUNTIME_DIR="$folder" WAYLAND_DISPLAY=gone-0 "$program" file.orv
  expect 1 "" "under xvfb-run" env DISPLAY=":$unused" "$program" -platform xcb file.orv
  # Named by Qt's own option rather than the environment, it is tried all the same.
  expect 1 "" "$nodisplay (could not connect to display :$unused)" "$program" -display ":$unused" file.orv
done

expect 0 '^usage: orvane-thumbnailer -s SIZE INPUT OUTPUT' "" "$thumbnailer" --help
expect 0 "^orvane-thumbnailer $version\$" "" "$thumbnailer" --version
expect 2 "" '^usage: orvane-thumbnailer -s SIZE INPUT OUTPUT' "$thumbnailer" --bogus
expect 2 "" "unknown option '--bogus'" "$thumbnailer" --bogus
expect 2 "" "the option '-s' needs a value" "$thumbnailer" a.orv b.png -s
# After "--" the document's name may start with a hyphen, and so may the image's.
cp "$document" ./-x.orv
expect 0 "" "" "$thumbnailer" -s 64 -- -x.orv -x.png
test -s ./-x.png || { echo "FAILED: the thumbnailer wrote no -x.png"; failures=$((failures + 1)); }
expect 2 "" "unknown option '-x.orv'" "$thumbnailer" -s 64 -x.orv out.png

# The icon-source programs, which the editor starts: no arguments, and a word when started by hand.
for program in "$@"; do
  name=$(basename "$program")
  expect 0 "^usage: $name \\[--help\\] \\[--version\\]\$" "" "$program" --help
  expect 0 "^$name $version\$" "" "$program" --version
  expect 2 "" "$name: unknown option '--bogus'" "$program" --bogus
  expect 2 "" "$name: takes no arguments, not 1" "$program" -- -x.orv
  expect 2 "" "$name: serves the editor's symbol library and is started by the editor" env -u ORVANE_IPC_FD "$program" --
done

# scripts/run.sh stops at an unknown option before it installs, configures or builds anything.
expect 2 "" 'unknown option "--bogus"' env ORVANE_RUN_BUILD_DIR="$folder/release" "$run_sh" --bogus
test -e "$folder/release" && { echo "FAILED: run.sh --bogus made a build folder"; failures=$((failures + 1)); }
expect 0 '^usage: scripts/run.sh' "" "$run_sh" --help

test "$failures" -eq 0 && echo "command lines checked"
exit "$failures"

#!/usr/bin/env bash
# Drags 1,000 selected stroked icons with the onion skin on in the running editor and reports the
# main thread's CPU time per mouse step and for the drop, read from /proc/<pid>/task/<pid>/schedstat.
#     bench/editor-drag-steps.sh [PROGRAM] [STEPS]
# Needs xwd (x11-apps) for the screenshot that finds an icon. With EDITOR_DRAG_STEPS_NO_PREVIEW=1 it
# closes the preview palette, which the first start shows, with its menu key (Ctrl+Alt+P) before it
# touches the document, so that the palette's rebuilds of the symbol stay out of the figures.
# PROGRAM defaults to build/opt/apps/orvane/orvane (scripts/test.sh's optimised build, or
# `cmake --build build/opt --target orvane` in a build configured as CONTRIBUTING.md's "Running the
# tests" says); STEPS to 30. It runs itself under
#     xvfb-run -a -s "-screen 0 1600x1000x24"
# with a fresh HOME (so the onion skin is on, its factory setting), writes the document with
# bench/make-onion-drag-document.py, selects all with Ctrl+A, and moves the mouse one pixel step at
# a time with the button held (xdotool mousedown / mousemove / mouseup), waiting after each step
# until the main thread is idle. Needs xvfb-run, xdotool and python3. It also reports the main
# thread's CPU time for the Ctrl+A that selects the icons (which makes their onion ghosts), and with
# EDITOR_DRAG_STEPS_LOG=FILE keeps the editor's output (stderr and stdout) in FILE; with
# EDITOR_DRAG_STEPS_SHOTS=DIR it saves screenshots (ImageMagick's import) of the last step and of
# the drop there; with EDITOR_DRAG_STEPS_HOLD=SECONDS it prints "holding <pid>" to stderr before the
# drop and waits that long, so that a profiler can attach for the drop alone.
# With EDITOR_DRAG_STEPS_DISTINCT=1 the document is made of 1,000 distinct public icons
# (make-onion-drag-document.py --distinct) rather than five repeated; with EDITOR_DRAG_STEPS_SHAPES=N
# it holds N icons rather than 1,000, and with EDITOR_DRAG_STEPS_SMALL=1 five icons of few nodes
# repeat (--small), with which 5,000 fit in a document.
# The first step's time is reported on its own too, besides the median of all steps. With
# EDITOR_DRAG_STEPS_PRESS_HOLD=SECONDS the button is held that long before the first step.
# With EDITOR_DRAG_STEPS_SETTLE=SECONDS it also reports the main thread's CPU time
# over that many seconds after the drop: the background compile the drop starts runs off the main
# thread, so the drop's own figure ends before its results are delivered (to the preview palette,
# the sidebar) on the main thread.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-build/opt/apps/orvane/orvane}")
steps=${2:-30}
if [ -z "${EDITOR_DRAG_STEPS_INNER:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" env EDITOR_DRAG_STEPS_INNER=1 QT_QPA_PLATFORM=xcb \
    "$0" "$program" "$steps"
fi

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; [ -n "${EDITOR_DRAG_STEPS_LOG:-}" ] && cp "$work/log" "$EDITOR_DRAG_STEPS_LOG"; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
python3 "$here/make-onion-drag-document.py" "$work/drag.orv" "${EDITOR_DRAG_STEPS_SHAPES:-1000}" \
  ${EDITOR_DRAG_STEPS_DISTINCT:+--distinct} ${EDITOR_DRAG_STEPS_SMALL:+--small}

"$program" "$work/drag.orv" >"$work/log" 2>&1 &
pid=$!

cpu() { cut -d' ' -f1 "/proc/$pid/task/$pid/schedstat"; }
# Waits until the main thread used under 2 ms of CPU over 150 ms.
idle() {
  local before after
  while :; do
    before=$(cpu); sleep 0.15; after=$(cpu)
    [ $((after - before)) -lt 2000000 ] && return
  done
}

# The largest of the editor's windows is the document's; palettes may show before or after it.
largest() {
  local best="" area=0 id WIDTH HEIGHT
  for id in $(xdotool search --pid "$pid" --onlyvisible --name . 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')" || continue
    if [ $((WIDTH * HEIGHT)) -gt "$area" ]; then area=$((WIDTH * HEIGHT)); best=$id; fi
  done
  echo "$best"
}
window=""
for _ in $(seq 1 600); do
  window=$(largest)
  [ -n "$window" ] && break
  sleep 0.1
done
# Let every window of the start-up appear before choosing.
sleep 1
idle
window=$(largest)
[ -n "$window" ] || { echo "no editor window" >&2; cat "$work/log" >&2; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1600 1000
idle
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
idle
if [ -n "${EDITOR_DRAG_STEPS_NO_PREVIEW:-}" ]; then
  preview() { xdotool search --all --pid "$pid" --onlyvisible --name '^Preview$' >/dev/null 2>&1; }
  # The first start arranges the palettes, the preview among them, once the document shows.
  for _ in $(seq 1 100); do preview && break; sleep 0.1; done
  preview || { echo "no preview palette to close" >&2; exit 1; }
  xdotool key ctrl+alt+p
  idle
  ! preview || { echo "the preview palette stayed open" >&2; exit 1; }
fi

# A point on an icon: the canvas shows the grid's upper left; the icons are dark on a light canvas.
read -r x y < <(python3 - "$work" ${EDITOR_DRAG_STEPS_SHOT:-} <<'EOF'
import struct, subprocess, sys
shot = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
fields = struct.unpack(">25I", shot[:100])
header, width, height = fields[0], fields[4], fields[5]
bits, line, ncolours, order = fields[11], fields[12], fields[19], fields[7]
pixels = shot[header + 12 * ncolours:]
step = bits // 8
def dark(px, py):
    i = py * line + px * step
    return sum(pixels[i:i + 3]) < 200
if len(sys.argv) > 2:
    import zlib
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixels[y * line + x * step:y * line + x * step + 3][::-1 if order == 0 else 1]) for y in range(height))
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    open(sys.argv[2], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
best = None
# Leftwards of the inspectors, a dark pixel whose neighbours are dark too: inside an icon's fill.
for y in range(150, height - 150, 3):
    for x in range(250, width - 450, 3):
        if dark(x, y) and dark(x + 1, y) and dark(x, y + 1) and dark(x - 1, y) and dark(x, y - 1):
            best = (x, y)
            break
    if best:
        break
print(*(best or (800, 500)))
EOF
)
echo "dragging from $x,$y" >&2
xdotool mousemove "$x" "$y" click 1
idle
before=$(cpu)
xdotool key ctrl+a
idle
after=$(cpu)
selectall=$(( (after - before) / 1000 ))

xdotool mousemove "$x" "$y"
idle
before=$(cpu)
xdotool mousedown 1
idle
after=$(cpu)
echo "mousedown: $(( (after - before) / 1000 )) us" >&2
# A designer may hold the press a while before moving, as the background work goes on.
[ -n "${EDITOR_DRAG_STEPS_PRESS_HOLD:-}" ] && sleep "$EDITOR_DRAG_STEPS_PRESS_HOLD"
samples=()
for step in $(seq 1 "$steps"); do
  before=$(cpu)
  xdotool mousemove "$((x + step * 2))" "$((y + step))"
  idle
  after=$(cpu)
  samples+=($(( (after - before) / 1000 )))
done
shots=${EDITOR_DRAG_STEPS_SHOTS:-}
[ -n "$shots" ] && import -window root "$shots/during-drag.png"
if [ -n "${EDITOR_DRAG_STEPS_HOLD:-}" ]; then
  echo "holding $pid" >&2
  sleep "$EDITOR_DRAG_STEPS_HOLD"
fi
# What the main thread does after the drop, in 5 ms slices, so that the drop's own work and the
# compile store's refresh it schedules (debounced, a few hundred ms later, which the idle wait
# below may or may not reach) are told apart: busy runs as [start-end ms: CPU ms].
python3 - "$pid" >"$work/timeline" <<'PY' &
import sys, time
path = f"/proc/{sys.argv[1]}/task/{sys.argv[1]}/schedstat"
cpu = lambda: int(open(path).read().split()[0])
start = time.monotonic(); last = cpu(); slices = []
while time.monotonic() - start < 1.8:
    time.sleep(0.005)
    now = cpu(); slices.append((time.monotonic() - start, now - last)); last = now
runs = []
for at, used in slices:
    if used <= 200000:
        continue
    if runs and at - runs[-1][1] <= 0.02:
        runs[-1][1] = at; runs[-1][2] += used
    else:
        runs.append([at, at, used])
print(" ".join(f"[{int(a * 1000)}-{int(b * 1000)} ms: {c / 1e6:.1f}]" for a, b, c in runs))
PY
timeline=$!
sleep 0.3
before=$(cpu)
xdotool mouseup 1
idle
after=$(cpu)
drop=$(( (after - before) / 1000 ))
wait "$timeline"
[ -n "$shots" ] && import -window root "$shots/after-drop.png"
settle=${EDITOR_DRAG_STEPS_SETTLE:-}
if [ -n "$settle" ]; then
  before=$(cpu)
  sleep "$settle"
  after=$(cpu)
  settled=$(( (after - before) / 1000 ))
fi
# The idle wait itself costs the thread nothing when it is idle; each sample includes the
# thread's work on the step and what it drew for it.
printf '%s\n' "${samples[@]}" | sort -n | awk -v drop="$drop" -v n="$steps" '
  { v[NR] = $1; sum += $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "steps %d  median %.1f ms  min %.1f ms  max %.1f ms  total %.1f ms\ndrop %.1f ms\n", n, m / 1000, v[1] / 1000, v[NR] / 1000, sum / 1000, drop / 1000 }'
echo "first step: $(( samples[0] / 1000 )).$(( samples[0] % 1000 / 100 )) ms"
echo "select all: $(( selectall / 1000 )).$(( selectall % 1000 / 100 )) ms"
echo "after the mouse-up (the sampler starts 0.3 s before it): $(cat "$work/timeline")"
if [ -n "$settle" ]; then
  echo "after the drop, ${settle} s: $(( settled / 1000 )).$(( settled % 1000 / 100 )) ms"
fi

#!/usr/bin/env python3
# Writes an .orv document of 1,000 filled icon shapes with a stroke (0.25 at Ultralight, 0.5 at
# Regular, 1 at Black), on a 40 x 25 grid, 11 units apart, as bench/OnionDragBench.cpp builds it:
# the document bench/editor-drag-steps.sh drags in the running editor.
#     bench/make-onion-drag-document.py OUT.orv [COUNT] [--distinct | --small]
# The icons come from tests/fixtures/icons; the SVG path data is read here (arcs become lines, which
# is all the benchmark needs of them). Five icons repeat, or with --distinct each shape is another
# of the vendored public icons, picked as bench/support/IconDragDocument.cpp picks them: the first
# files in path order below tests/fixtures/icons and tests/fixtures/icon-sources (the held-out sets
# left out) whose path data differ. With --small five icons of few nodes repeat, so that 5,000 of
# them stay within the 8 MiB the editor reads of a document's data.
import json
import math
import re
import sys
import uuid
import zipfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ICONS = ["material-symbols-400/settings.svg", "phosphor-bold/gear-bold.svg", "material-symbols-400/pets.svg",
         "adwaita-symbolic/folder-symbolic.svg", "material-symbols-700/face.svg"]
SMALL_ICONS = ["phosphor-regular/user.svg", "adwaita-symbolic/emblem-favorite-symbolic.svg", "lucide/icons/lightbulb.svg",
               "lucide/icons/egg-fried.svg", "lucide/icons/line-squiggle.svg"]
TOKEN = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def subpaths_of(data):
    """Cubic subpaths: each a list of (start, c1, c2, end) and whether it closes."""
    tokens = TOKEN.findall(data)
    position = 0
    result = []
    current = None
    point = (0.0, 0.0)
    start = (0.0, 0.0)
    last_control = None
    command = None

    def number():
        nonlocal position
        value = float(tokens[position])
        position += 1
        return value

    def flags():
        # Arc flags are one digit and may run into what follows ("01", "1.5" for 1 and .5).
        nonlocal position
        token = tokens[position]
        if len(token) > 1 and token[0] in "01":
            tokens[position] = token[1:]
            return float(token[0])
        position += 1
        return float(token)

    while position < len(tokens):
        if re.match(r"[A-Za-z]", tokens[position]):
            command = tokens[position]
            position += 1
        relative = command.islower()
        base = point if relative else (0.0, 0.0)
        upper = command.upper()
        if upper == "Z":
            if current is not None:
                current[1] = True
                result.append(current)
                current = None
            point = start
            last_control = None
            continue
        if upper == "M":
            x, y = number() + base[0], number() + base[1]
            if current is not None:
                result.append(current)
            current = [[], False]
            point = start = (x, y)
            command = "l" if relative else "L"
            last_control = None
            continue
        if current is None:
            current = [[], False]
            start = point
        if upper in "LHV":
            if upper == "L":
                end = (number() + base[0], number() + base[1])
            elif upper == "H":
                end = (number() + base[0], point[1])
            else:
                end = (point[0], number() + base[1])
            current[0].append((point, point, end, end))
            last_control = None
        elif upper in "CS":
            if upper == "C":
                c1 = (number() + base[0], number() + base[1])
            else:
                c1 = point if not last_control or last_control[0] != "C" else (
                    2 * point[0] - last_control[1][0], 2 * point[1] - last_control[1][1])
            c2 = (number() + base[0], number() + base[1])
            end = (number() + base[0], number() + base[1])
            current[0].append((point, c1, c2, end))
            last_control = ("C", c2)
        elif upper in "QT":
            if upper == "Q":
                q = (number() + base[0], number() + base[1])
            else:
                q = point if not last_control or last_control[0] != "Q" else (
                    2 * point[0] - last_control[1][0], 2 * point[1] - last_control[1][1])
            end = (number() + base[0], number() + base[1])
            c1 = (point[0] + 2 / 3 * (q[0] - point[0]), point[1] + 2 / 3 * (q[1] - point[1]))
            c2 = (end[0] + 2 / 3 * (q[0] - end[0]), end[1] + 2 / 3 * (q[1] - end[1]))
            current[0].append((point, c1, c2, end))
            last_control = ("Q", q)
        elif upper == "A":
            number(), number(), number(), flags(), flags()
            end = (number() + base[0], number() + base[1])
            current[0].append((point, point, end, end))
            last_control = None
        point = end
    if current is not None:
        result.append(current)
    return [each for each in result if each[0]]


def distinct_icons(count):
    fixtures = ROOT / "tests/fixtures"
    files = sorted(str(path.relative_to(fixtures)) for folder in ("icons", "icon-sources")
                   for path in (fixtures / folder).rglob("*.svg") if "held-out" not in path.parts)
    names, seen = [], set()
    for file in files:
        text = (fixtures / file).read_bytes()
        data = b"".join(each + b"\n" for each in re.findall(rb' d="([^"]*)"', text))
        if not data or b'viewBox="' not in text or data in seen:
            continue
        seen.add(data)
        names.append(str(Path("..") / file))
        if len(names) == count:
            break
    return names


def icon_subpaths(name):
    root = ElementTree.parse(ROOT / "tests/fixtures/icons" / name).getroot()
    box = [float(v) for v in root.get("viewBox", "0 0 100 100").replace(",", " ").split()]
    scale = 100 / max(box[2], box[3])
    subpaths = []
    for element in root.iter():
        if element.tag.endswith("path") and element.get("d"):
            for segments, closed in subpaths_of(element.get("d")):
                mapped = [tuple(((x - box[0]) * scale, (y - box[1]) * scale) for x, y in segment)
                          for segment in segments]
                subpaths.append((mapped, closed))
    return subpaths


def node(point, control_in, control_out):
    # The id, handle mode and corner radius are left out (a fresh id, corner and 0 when absent)
    # and points kept to a hundredth of a unit, so that 1,000 icons stay within the 8 MB the
    # editor reads of a document's data.
    entry = {"point": [round(point[0], 2), round(point[1], 2)]}
    if control_in is not None and control_in != point:
        entry["controlIn"] = [round(control_in[0], 2), round(control_in[1], 2)]
    if control_out is not None and control_out != point:
        entry["controlOut"] = [round(control_out[0], 2), round(control_out[1], 2)]
    return entry


def geometry(subpaths, transform):
    def place(p):
        return (p[0] * transform[0] + transform[1], p[1] * transform[0] + transform[2])

    encoded = []
    for segments, closed in subpaths:
        segments = [tuple(place(p) for p in segment) for segment in segments]
        points = [segments[0][0]]
        ins = [None]
        outs = []
        for start, c1, c2, end in segments:
            outs.append(c1)
            points.append(end)
            ins.append(c2)
        outs.append(None)
        if closed and math.dist(points[0], points[-1]) < 1e-9 and len(points) > 1:
            ins[0] = ins[-1]
            points.pop(), ins.pop(), outs.pop()
        nodes = [node(p, i, o) for p, i, o in zip(points, ins, outs)]
        # A subpath without an id gets a fresh one as it is read.
        encoded.append({"isClosed": closed, "nodes": nodes})
    return json.dumps({"path": {"_0": {"subpaths": encoded}}}, separators=(",", ":"))


def main():
    arguments = [each for each in sys.argv[1:] if each not in ("--distinct", "--small")]
    out = Path(arguments[0])
    count = int(arguments[1]) if len(arguments) > 1 else 1000
    template = zipfile.ZipFile(ROOT / "tests/fixtures/documents/star.orv")
    data = json.loads(template.read("data.json"))
    shapes = data["objects"]["ShapeModel"]
    frame = next(shape for shape in shapes if shape["name"] == "Frame")
    names = distinct_icons(count) if "--distinct" in sys.argv else SMALL_ICONS if "--small" in sys.argv else ICONS
    icons = [icon_subpaths(name) for name in names]
    icons = [each for each in icons if each]
    stroke = json.loads(frame["strokeJSON"])
    stroke["width"] = {"black": 1.0, "isVariable": True, "regular": 0.5, "ultralight": 0.25}
    fill = next(shape for shape in shapes if shape["name"] == "Dot")["fillJSON"]
    made = []
    for index in range(count):
        shape = dict(frame)
        shape["_id"] = "ShapeModel/" + str(uuid.uuid4()).upper()
        shape["name"] = "Icon %d" % index
        shape["zOrder"] = index
        shape["fillJSON"] = fill
        shape["strokeJSON"] = json.dumps(stroke, separators=(",", ":"))
        shape["geometryJSON"] = geometry(icons[index % len(icons)], (0.1, (index % 40) * 11.0, (index // 40) * 11.0))
        made.append(shape)
    data["objects"]["ShapeModel"] = made
    with zipfile.ZipFile(out, "w") as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), template.read("mimetype"), zipfile.ZIP_STORED)
        archive.writestr("data.json", json.dumps(data, separators=(",", ":")), zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    main()

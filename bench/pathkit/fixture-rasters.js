// Records native Skia's results of the four boolean operations on the logo pairs kept as boolean
// fixtures, and its fills of the two operands, as rasters that the geometry tests compare the
// project's results with: each pixel of a square grid over -5…105 in both axes is empty, full, or
// an edge pixel that Skia's antialiasing covers only in part (which the tests do not judge). Run
// ./install.sh once, then
//   node fixture-rasters.js [folder for PNG pictures of Skia's results]
// which rewrites tests/fixtures/booleans/simple-icons/skia-rasters.txt.
'use strict';
const fs = require('fs');
const path = require('path');

const { createCanvas, Path2D, PathOp } = require(path.join(__dirname, 'node_modules', '@napi-rs', 'canvas'));

const folder = path.join(__dirname, '..', '..', 'tests', 'fixtures', 'booleans', 'simple-icons');
const pairs = ['wykop-xero', 'avianca-axisbank'];
const ops = [['union', PathOp.Union], ['intersection', PathOp.Intersect], ['difference', PathOp.Difference],
    ['exclusion', PathOp.Xor]];
// Keep in step with the test that reads the rasters.
const size = 256;
const origin = -5;
const span = 110;

// The operands of a fixture: the path data of its first two path elements, in either quotes.
function operands(name) {
    const svg = fs.readFileSync(path.join(folder, `${name}.operands.svg`), 'utf8');
    const data = [...svg.matchAll(/ d=(["'])(.*?)\1/gs)].map((match) => match[2]);
    if (data.length < 2)
        throw new Error(`${name}: fewer than two paths`);
    return data.slice(0, 2);
}

// Each pixel's class by its coverage: o (empty), i (full), e (partly covered), as runs of
// "<count><class>" row by row.
function rasterRuns(result, picture) {
    const canvas = createCanvas(size, size);
    const context = canvas.getContext('2d');
    context.setTransform(size / span, 0, 0, size / span, -origin * size / span, -origin * size / span);
    context.fillStyle = '#000';
    context.fill(result, 'nonzero');
    const alpha = context.getImageData(0, 0, size, size).data;
    const runs = [];
    for (let p = 0; p < size * size; ++p) {
        const a = alpha[4 * p + 3];
        const kind = a === 0 ? 'o' : a === 255 ? 'i' : 'e';
        if (runs.length && runs[runs.length - 1][1] === kind)
            ++runs[runs.length - 1][0];
        else
            runs.push([1, kind]);
    }
    if (picture)
        fs.writeFileSync(picture, canvas.toBuffer('image/png'));
    return runs.map(([count, kind]) => `${count}${kind}`).join(',');
}

const pictures = process.argv[2];
const lines = [`# Native Skia's fills of the operands and results (@napi-rs/canvas Path2D.op) on the logo pairs here,`
    + ` as ${size}-pixel rasters of ${origin}…${origin + span} in both axes: pair, operand (first, second) or`
    + ' operation, runs of empty (o), full (i) and partly covered (e) pixels, row by row. Made by'
    + ' bench/pathkit/fixture-rasters.js.'];
for (const name of pairs) {
    const [first, second] = operands(name);
    lines.push(`${name} first ${rasterRuns(new Path2D(first))}`);
    lines.push(`${name} second ${rasterRuns(new Path2D(second))}`);
    for (const [opName, op] of ops) {
        const result = new Path2D(first);
        result.op(new Path2D(second), op);
        // Skia's results do not overlap themselves: under either rule they fill alike.
        const runs = rasterRuns(result, pictures && path.join(pictures, `${name}-${opName}.png`));
        lines.push(`${name} ${opName} ${runs}`);
    }
}
fs.writeFileSync(path.join(folder, 'skia-rasters.txt'), `${lines.join('\n')}\n`);

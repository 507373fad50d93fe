// Times the boolean operations of the peer (pathkit-wasm) on the icon pairs of
// bench/geometry_booleans.cpp, prepared the same way: each icon's viewBox scaled onto 0…100 and the
// second icon moved by (3, 2). Each held-out set is timed as booleansOnHeldOutIcons times it: a
// pass over all its pairs per operation, on paths read afresh (the peer remembers nothing between
// operations) and on paths read once. Run ./install.sh once, then: node booleans-peer.js
'use strict';
const fs = require('fs');
const path = require('path');

const fixtures = path.join(__dirname, '..', '..', 'tests', 'fixtures', 'icons');
const pairs = [
    ['material-symbols-400/favorite.svg', 'material-symbols-700/favorite.svg'],
    ['material-symbols-400/settings.svg', 'material-symbols-700/settings.svg'],
    ['phosphor-regular/gear.svg', 'phosphor-bold/gear-bold.svg'],
    ['phosphor-regular/heart.svg', 'phosphor-bold/smiley-bold.svg'],
];
const opNames = ['union', 'intersection', 'difference', 'exclusion'];

function iconPath(PathKit, name, dx, dy) {
    const svg = fs.readFileSync(path.join(fixtures, name), 'utf8');
    const [minX, minY, width, height] = / viewBox="([^"]*)"/.exec(svg)[1].trim().split(/[\s,]+/).map(Number);
    const scale = 100 / Math.max(width, height);
    const result = PathKit.NewPath();
    for (const match of svg.matchAll(/ d="([^"]*)"/g)) {
        const part = PathKit.FromSVGString(match[1]);
        result.addPath(part);
        part.delete();
    }
    result.transform(scale, 0, -minX * scale + dx, 0, scale, -minY * scale + dy, 0, 0, 1);
    return result;
}

function time(run) {
    for (let i = 0; i < 20; ++i)
        run();
    const samples = [];
    const deadline = process.hrtime.bigint() + 500_000_000n;
    while (process.hrtime.bigint() < deadline) {
        const start = process.hrtime.bigint();
        run();
        samples.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    samples.sort((a, b) => a - b);
    const mean = samples.reduce((sum, s) => sum + s, 0) / samples.length;
    return { mean, median: samples[Math.floor(samples.length / 2)], worst: samples[samples.length - 1] };
}

const bin = path.join(__dirname, 'node_modules', 'pathkit-wasm', 'bin');
// The module is handed its binary: under Node it would otherwise try to fetch a file path as a URL.
require(path.join(bin, 'pathkit.js'))({ wasmBinary: fs.readFileSync(path.join(bin, 'pathkit.wasm')) }).then((PathKit) => {
    const ops = [PathKit.PathOp.UNION, PathKit.PathOp.INTERSECT, PathKit.PathOp.DIFFERENCE, PathKit.PathOp.XOR];
    console.log('pair/op                 mean ms  median ms  worst ms  pair');
    pairs.forEach(([first, second], p) => {
        const a = iconPath(PathKit, first, 0, 0);
        const b = iconPath(PathKit, second, 3, 2);
        ops.forEach((op, o) => {
            const figures = time(() => PathKit.MakeFromOp(a, b, op)?.delete());
            console.log(`pathkit/${p}/${o} ${opNames[o].padEnd(12)} ${figures.mean.toFixed(3).padStart(8)} `
                + `${figures.median.toFixed(3).padStart(9)} ${figures.worst.toFixed(3).padStart(9)}  ${first} ${second}`);
        });
        a.delete();
        b.delete();
    });

    const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
    for (const set of ['bootstrap-icons', 'ionicons', 'remixicon', 'fontawesome-brands', 'fontawesome-solid', 'boxicons-solid',
        'cryptocurrency-icons', 'teenyicons-solid', 'octicons', 'game-icons', 'coreui-brands', 'mingcute-fill']) {
        const heldOut = `held-out/${set}/`;
        const corpus = fs.readFileSync(path.join(fixtures, heldOut, 'pairs.txt'), 'utf8').split('\n')
            .map((line) => line.trim().split(/\s+/)).filter((names) => names.length === 2);
        console.log(`\nheld-out set ${set}, ${corpus.length} pairs: pass ms (median of 5)  slowest op ms  pair`);
        ops.forEach((op, o) => {
            for (const fresh of [true, false]) {
                const read = corpus.map(([first, second]) => fresh ? null
                    : [iconPath(PathKit, heldOut + first, 0, 0), iconPath(PathKit, heldOut + second, 3, 2)]);
                const passes = [];
                let slowest = 0;
                let slowestPair = '';
                for (let repetition = 0; repetition < 5; ++repetition) {
                    let pass = 0;
                    corpus.forEach(([first, second], p) => {
                        const [a, b] = fresh
                            ? [iconPath(PathKit, heldOut + first, 0, 0), iconPath(PathKit, heldOut + second, 3, 2)]
                            : read[p];
                        const start = process.hrtime.bigint();
                        PathKit.MakeFromOp(a, b, op)?.delete();
                        const ms = Number(process.hrtime.bigint() - start) / 1e6;
                        pass += ms;
                        if (ms > slowest) {
                            slowest = ms;
                            slowestPair = `${first} ${second}`;
                        }
                        if (fresh) {
                            a.delete();
                            b.delete();
                        }
                    });
                    passes.push(pass);
                }
                read.forEach((pair) => pair && pair.forEach((p) => p.delete()));
                console.log(`pathkit/heldout/${set}/${o} ${opNames[o].padEnd(12)} ${fresh ? 'fresh ' : 'reused'} `
                    + `${median(passes).toFixed(2).padStart(8)} ${slowest.toFixed(3).padStart(9)}  ${slowestPair}`);
            }
        });
    }
});

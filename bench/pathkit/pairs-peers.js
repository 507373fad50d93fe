// Times one peer's boolean operations per icon pair, as fourOperationsBest in
// bench/geometry_booleans.cpp times the project's: per pair, the sum over the four operations of
// each one's best time out of a few runs, every run on operands read afresh from their SVG (outside
// the timing), so that no run reuses what an earlier one computed on the same path objects. The
// pairs are the named icon pairs and each held-out set, each icon's viewBox scaled onto 0…100 and
// the second icon moved by (3, 2). Run ./install.sh once, then:
//   node pairs-peers.js native    (Skia's path operations as native code, @napi-rs/canvas)
//   node pairs-peers.js pathkit   (the same compiled to WebAssembly, pathkit-wasm)
// Prints one line per pair: peer, set, milliseconds, the four best times, the two icon names.
//   node pairs-peers.js native --results
// times nothing: it prints each operation's result for the project's oracle
// (bench/boolean_peer_judge.cpp), one tab-separated line per operation: set, the two icons, the
// operation's index, the result's fill rule, then both operands and the result as path data, or
// "failed" where Skia gave no result.
'use strict';
const fs = require('fs');
const path = require('path');

const fixtures = path.join(__dirname, '..', '..', 'tests', 'fixtures', 'icons');
const heldOutSets = ['bootstrap-icons', 'ionicons', 'remixicon', 'fontawesome-brands', 'fontawesome-solid', 'boxicons-solid',
    'cryptocurrency-icons', 'teenyicons-solid', 'octicons', 'game-icons', 'coreui-brands', 'mingcute-fill'];
const runsPerOperation = 7;

const namedPairs = [
    ['material-symbols-400/favorite.svg', 'material-symbols-700/favorite.svg'],
    ['material-symbols-400/settings.svg', 'material-symbols-700/settings.svg'],
    ['phosphor-regular/gear.svg', 'phosphor-bold/gear-bold.svg'],
    ['phosphor-regular/heart.svg', 'phosphor-bold/smiley-bold.svg'],
    ['simple-icons-pairs/wykop.svg', 'simple-icons-pairs/xero.svg'],
    ['simple-icons-pairs/safari.svg', 'simple-icons-pairs/samsclub.svg'],
];
const pairList = (folder) => fs.readFileSync(path.join(fixtures, folder, 'pairs.txt'), 'utf8').split('\n')
    .map((line) => line.trim().split(/\s+/)).filter((names) => names.length === 2);

// Path data with every number written apart: the WebAssembly build's reader fails on an arc's two
// flags written together with the number after them ("a.5.5 0 00-.5.5"), as compact icon sets write
// them; arcs' flags are single digits, read one by one.
function spacedPathData(data) {
    const number = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?/;
    const parts = [];
    let command = '';
    let argument = 0;
    let rest = data;
    while ((rest = rest.replace(/^[\s,]+/, '')).length > 0) {
        if (/^[a-zA-Z]/.test(rest)) {
            command = rest[0];
            argument = 0;
            parts.push(command);
            rest = rest.slice(1);
            continue;
        }
        const isFlag = (command === 'a' || command === 'A') && (argument % 7 === 3 || argument % 7 === 4);
        const token = isFlag ? rest[0] : number.exec(rest)?.[0];
        if (!token)
            throw new Error(`unreadable path data at ${rest.slice(0, 20)}`);
        parts.push(token);
        rest = rest.slice(token.length);
        ++argument;
    }
    return parts.join(' ');
}

// The path data and the transform onto 0…100 of an icon, read once; the paths are built from them
// anew for every run.
const sources = new Map();
function iconSource(name, dx, dy) {
    const key = `${name} ${dx} ${dy}`;
    if (!sources.has(key)) {
        const svg = fs.readFileSync(path.join(fixtures, name), 'utf8');
        const [minX, minY, width, height] = / viewBox="([^"]*)"/.exec(svg)[1].trim().split(/[\s,]+/).map(Number);
        const scale = 100 / Math.max(width, height);
        sources.set(key, {
            data: [...svg.matchAll(/ d="([^"]*)"/g)].map((match) => spacedPathData(match[1])),
            matrix: [scale, 0, 0, scale, -minX * scale + dx, -minY * scale + dy],
        });
    }
    return sources.get(key);
}

// Each peer: its four operations in the order union, intersection, difference, exclusion; a way to
// build an icon's path from its source; one operation, which may consume its operands; and how to
// release a path.
function nativePeer() {
    const { Path2D, PathOp } = require(path.join(__dirname, 'node_modules', '@napi-rs', 'canvas'));
    return {
        ops: [PathOp.Union, PathOp.Intersect, PathOp.Difference, PathOp.Xor],
        build({ data, matrix: [a, b, c, d, e, f] }) {
            const result = new Path2D();
            for (const part of data)
                result.addPath(new Path2D(part));
            return result.transform({ a, b, c, d, e, f });
        },
        // The operation changes the first path in place, which is why every run builds its own.
        // Skia gives no path where its operation fails (it does on a few of these pairs).
        run: (first, second, op) => first.op(second, op),
        release() {},
        // The operand or result as path data with its fill rule; null where the operation threw.
        result(first, second, op) {
            try {
                const result = first.op(second, op);
                return result ? { data: result.toSVGString(), fill: result.getFillTypeString() } : null;
            } catch {
                return null;
            }
        },
        data: (p) => p.toSVGString(),
    };
}

async function pathkitPeer() {
    const bin = path.join(__dirname, 'node_modules', 'pathkit-wasm', 'bin');
    // The module is handed its binary: under Node it would otherwise try to fetch a file path as a URL.
    const PathKit = await require(path.join(bin, 'pathkit.js'))({
        wasmBinary: fs.readFileSync(path.join(bin, 'pathkit.wasm')),
    });
    return {
        ops: [PathKit.PathOp.UNION, PathKit.PathOp.INTERSECT, PathKit.PathOp.DIFFERENCE, PathKit.PathOp.XOR],
        build({ data, matrix: [a, b, c, d, e, f] }) {
            const result = PathKit.NewPath();
            for (const part of data) {
                const parsed = PathKit.FromSVGString(part);
                result.addPath(parsed);
                parsed.delete();
            }
            result.transform(a, c, e, b, d, f, 0, 0, 1);
            return result;
        },
        // Skia gives no path where its operation fails (it does on a few of these pairs).
        run: (first, second, op) => PathKit.MakeFromOp(first, second, op)?.delete(),
        release: (p) => p.delete(),
    };
}

function fourOperationsBest(peer, first, second) {
    const a = iconSource(first, 0, 0);
    const b = iconSource(second, 3, 2);
    return peer.ops.map((op) => {
        let best = Infinity;
        for (let run = 0; run < runsPerOperation; ++run) {
            const x = peer.build(a);
            const y = peer.build(b);
            const start = process.hrtime.bigint();
            peer.run(x, y, op);
            best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
            peer.release(x);
            peer.release(y);
        }
        return best;
    });
}

// Each operation once on fresh operands, its result written for the oracle.
function printResults(peer, set, folder, first, second) {
    const a = iconSource(folder + first, 0, 0);
    const b = iconSource(folder + second, 3, 2);
    peer.ops.forEach((op, index) => {
        const x = peer.build(a);
        const y = peer.build(b);
        const operands = [peer.data(x), peer.data(y)];
        const result = peer.result(x, y, op);
        console.log([set, first, second, index, result ? result.fill : '-', ...operands,
            result ? result.data || 'M 0 0' : 'failed'].join('\t'));
    });
}

(async () => {
    const which = process.argv[2];
    const results = process.argv[3] === '--results';
    if ((which !== 'native' && which !== 'pathkit') || (results && which !== 'native')) {
        console.error('usage: node pairs-peers.js native|pathkit | native --results');
        process.exit(2);
    }
    const peer = which === 'native' ? nativePeer() : await pathkitPeer();
    if (results) {
        for (const [set, folder, pairs] of [['icons', '', namedPairs],
            ...heldOutSets.map((set) => [set, `held-out/${set}/`, pairList(`held-out/${set}/`)])])
            for (const [first, second] of pairs)
                printResults(peer, set, folder, first, second);
        return;
    }
    // A first pass over a few pairs, untimed, so that the first figures do not carry the warm-up.
    namedPairs.forEach(([first, second]) => fourOperationsBest(peer, first, second));
    const sets = [['icons', '', namedPairs],
        ...heldOutSets.map((set) => [set, `held-out/${set}/`, pairList(`held-out/${set}/`)])];
    for (const [set, folder, pairs] of sets) {
        for (const [first, second] of pairs) {
            const best = fourOperationsBest(peer, folder + first, folder + second);
            const sum = best.reduce((total, ms) => total + ms, 0);
            console.log(`${which} ${set} ${sum.toFixed(4)} ${best.map((ms) => ms.toFixed(4)).join(' ')} ${first} ${second}`);
        }
    }
})();

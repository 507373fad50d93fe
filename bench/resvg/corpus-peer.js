// Times the peer (resvg through @resvg/resvg-js, no system fonts) reading and drawing every .svg
// under a folder at 256 pixels, beside IconCorpusRasterBench's readAndRasterCorpus: the same
// files, the same size, the whole corpus once per pass, five passes after one warm-up; prints
// the median pass and files per second.
//   node corpus-peer.js [corpus folder] [folder holding node_modules]
//   (defaults: $ORVANE_ICON_CORPUS or /usr/share/icons/Adwaita, and build/resvg-peer)
'use strict';
const fs = require('fs');
const path = require('path');

const root = path.join(__dirname, '..', '..');
const corpus = path.resolve(process.argv[2] || process.env.ORVANE_ICON_CORPUS || '/usr/share/icons/Adwaita');
const peerFolder = path.resolve(process.argv[3] || path.join(root, 'build', 'resvg-peer'));
const { Resvg } = require(path.join(peerFolder, 'node_modules', '@resvg', 'resvg-js'));
const side = 256;
const options = { fitTo: { mode: 'width', value: side }, font: { loadSystemFonts: false } };

function svgFiles(folder) {
    const found = [];
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
        const full = path.join(folder, entry.name);
        if (entry.isDirectory())
            found.push(...svgFiles(full));
        else if (entry.isFile() && entry.name.endsWith('.svg'))
            found.push(full);
    }
    return found.sort();
}

// resvg aborts the whole process on some files (a panic, not an exception): each file is tried
// once in a child process first, and those that bring it down are left out and counted.
const { spawnSync } = require('child_process');
const binding = path.join(peerFolder, 'node_modules', '@resvg', 'resvg-js');
const trial = `const { Resvg } = require(${JSON.stringify(binding)});
for (const file of JSON.parse(process.argv[1])) { try { new Resvg(require('fs').readFileSync(file), ${JSON.stringify(options)}).render(); } catch (e) {} }`;
function survives(files) {
    return spawnSync(process.execPath, ['-e', trial, JSON.stringify(files)], { stdio: 'ignore' }).status === 0;
}
// Halving finds the few files that abort without a child per file.
function screened(files) {
    if (files.length === 0 || survives(files))
        return files;
    if (files.length === 1)
        return [];
    const half = files.length >> 1;
    return screened(files.slice(0, half)).concat(screened(files.slice(half)));
}
const all = svgFiles(corpus);
const kept = screened(all);
if (kept.length < all.length)
    console.log(`resvg aborts on ${all.length - kept.length} of ${all.length} files; they are left out`);
const texts = kept.map((file) => fs.readFileSync(file));
function pass() {
    for (const text of texts) {
        try {
            // render() draws the pixmap; asPng() is left out, as the benchmark encodes nothing.
            new Resvg(text, options).render();
        } catch (error) {
            // A file resvg refuses costs what it took to refuse it.
        }
    }
}
pass();
const times = [];
for (let repetition = 0; repetition < 5; ++repetition) {
    const start = process.hrtime.bigint();
    pass();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
const median = times[2];
console.log(`resvg readAndRasterCorpus: ${texts.length} files, median ${median.toFixed(1)} ms,` +
    ` ${(texts.length / (median / 1000)).toFixed(0)} files/s`);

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

const texts = svgFiles(corpus).map((file) => fs.readFileSync(file));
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

// Times the peer (resvg through @resvg/resvg-js, no system fonts) rendering the icons of
// bench/PNGEncodingBench.cpp to 256-pixel PNG files, so that its figures sit beside
// rasteriseAndEncodeIcon. Per icon: the whole conversion from the SVG text ("svg_to_png"), the
// drawing and encoding of a tree read once ("render_png", what our export does from its own
// outlines) and the encoding alone ("encode"). Each is run as often as fits in 0.2 s, five times;
// the figure is the median of the five means, as --benchmark_repetitions=5 reports it.
//   node png-peer.js [folder holding node_modules]   (default: build/resvg-peer, see install.sh)
'use strict';
const fs = require('fs');
const path = require('path');

const root = path.join(__dirname, '..', '..');
const peerFolder = path.resolve(process.argv[2] || path.join(root, 'build', 'resvg-peer'));
const { Resvg } = require(path.join(peerFolder, 'node_modules', '@resvg', 'resvg-js'));

const icons = ['material-symbols-400/settings.svg', 'phosphor-bold/gear-bold.svg', 'material-symbols-400/pets.svg',
    'adwaita-symbolic/folder-symbolic.svg', 'material-symbols-700/face.svg'];
const side = 256;
const options = { fitTo: { mode: 'width', value: side }, font: { loadSystemFonts: false } };

function medianOfMeans(run) {
    for (let i = 0; i < 20; ++i)
        run();
    const means = [];
    for (let repetition = 0; repetition < 5; ++repetition) {
        let count = 0;
        const start = process.hrtime.bigint();
        const deadline = start + 200_000_000n;
        let now = start;
        while (now < deadline) {
            run();
            ++count;
            now = process.hrtime.bigint();
        }
        means.push(Number(now - start) / 1e6 / count);
    }
    means.sort((a, b) => a - b);
    return means[2];
}

console.log('resvg-js ' + require(path.join(peerFolder, 'node_modules', '@resvg', 'resvg-js', 'package.json')).version
    + `, ${side} px, loadSystemFonts: false; ms, median of 5`);
console.log('icon'.padEnd(40) + 'svg_to_png  render_png      encode   bytes');
for (const icon of icons) {
    const svg = fs.readFileSync(path.join(root, 'tests', 'fixtures', 'icons', icon), 'utf8');
    const whole = medianOfMeans(() => new Resvg(svg, options).render().asPng());
    const tree = new Resvg(svg, options);
    const drawn = medianOfMeans(() => tree.render().asPng());
    const image = tree.render();
    const encode = medianOfMeans(() => image.asPng());
    const bytes = image.asPng().length;
    console.log(icon.padEnd(40) + [whole, drawn, encode].map((ms) => ms.toFixed(4).padStart(10)).join('  ')
        + String(bytes).padStart(8));
}

// Gives the layers of every alternate accent colours spread evenly around the colour wheel.
// Orvane sample script: copy it into your own scripts folder to change it.

function hueToRGB(hue) {
    // Full saturation and value; each channel from 0 to 65535 as scripts give colours.
    const sector = hue * 6;
    const rise = sector - Math.floor(sector);
    const table = [
        [1, rise, 0], [1 - rise, 1, 0], [0, 1, rise],
        [0, 1 - rise, 1], [rise, 0, 1], [1, 0, 1 - rise]
    ][Math.floor(sector) % 6];
    return table.map(function (channel) { return Math.round(channel * 65535); });
}

let coloured = 0;
for (const variant of document.variants)
    for (const alternate of variant.alternates) {
        const layers = alternate.layers.all();
        layers.forEach(function (layer, index) {
            layer.accentColor = hueToRGB(index / layers.length);
            coloured += 1;
        });
    }
"Coloured " + coloured + (coloured === 1 ? " layer." : " layers.");

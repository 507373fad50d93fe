// Rounds the corners of every rectangle by a quarter of its shorter side.
// Orvane sample script: copy it into your own scripts folder to change it.

function eachItem(items, visit) {
    for (const item of items) {
        if ("canvasItems" in item)
            eachItem(item.canvasItems, visit);
        else
            visit(item);
    }
}

let rounded = 0;
for (const variant of document.variants)
    for (const alternate of variant.alternates)
        for (const layer of alternate.layers)
            eachItem(layer.canvasItems, function (item) {
                // Only rectangles have a radius for each corner.
                if (!("cornerRadii" in item))
                    return;
                const side = Math.min(item.width, item.height);
                if (!(side > 0))
                    return;
                item.cornerRadius = side / 4;
                rounded += 1;
            });
"Rounded " + rounded + (rounded === 1 ? " rectangle." : " rectangles.");

// Makes every stroke in the document half as thick again, at every weight.
// Orvane sample script: copy it into your own scripts folder to change it.

function eachShape(items, visit) {
    for (const item of items) {
        if ("canvasItems" in item)
            eachShape(item.canvasItems, visit);
        else if ("strokeWidth" in item && "geometryLinked" in item)
            visit(item);
    }
}

let changed = 0;
for (const variant of document.variants)
    for (const alternate of variant.alternates)
        for (const layer of alternate.layers)
            eachShape(layer.canvasItems, function (shape) {
                if (shape.strokeWidth <= 0)
                    return;
                shape.setProperties({
                    strokeWidthUltralight: shape.strokeWidthUltralight * 1.5,
                    strokeWidth: shape.strokeWidth * 1.5,
                    strokeWidthBlack: shape.strokeWidthBlack * 1.5
                });
                changed += 1;
            });
"Thickened " + changed + (changed === 1 ? " stroke." : " strokes.");

// Describes the document: its variants, their alternates and layers, and how many items each
// layer holds. Changes nothing; the description is the script's result.
// Orvane sample script: copy it into your own scripts folder to change it.

function countItems(items) {
    let count = 0;
    for (const item of items) {
        count += 1;
        if ("canvasItems" in item)
            count += countItems(item.canvasItems);
    }
    return count;
}

const lines = [];
for (const variant of document.variants) {
    lines.push("Variant " + variant.name);
    let number = 0;
    for (const alternate of variant.alternates) {
        number += 1;
        lines.push("  Alternate " + number);
        for (const layer of alternate.layers)
            lines.push("    Layer " + layer.name + ": " + countItems(layer.canvasItems) + " items");
    }
}
lines.join("\n");

// The families of inspector keys, each a table built once on first use; the selection proxy
// merges them in this order.
#pragma once

#include "OrvaneAppKit/Inspection/SelectionFacet.h"

namespace OrvaneAppKit::SelectionFacetTables {

// Symbol name, margins and the synced asset catalog.
const SelectionFacetTable& documentFacets();
// The presentation: weight, size, mode, stand-in colours, sample text, canvas and variable value.
const SelectionFacetTable& previewFacets();
// Fill, stroke, knockout and colour override; the paint part first.
const SelectionFacetTable& colourFacets();
const SelectionFacetTable& colourPaintFacets();
// The dash pattern of the stroke targets.
const SelectionFacetTable& dashFacets();
// Position, size, rotation, shear, the geometry link and the shape option rows.
const SelectionFacetTable& geometryFacets();
// The selected proxy's target, its title and the token of its menu.
const SelectionFacetTable& proxyTargetFacets();
// Polygon sides, star and wave options (or their tools' defaults) and the corner rounding style.
const SelectionFacetTable& shapeOptionFacets();
// The selected texts' horizontal and vertical scale.
const SelectionFacetTable& textScaleFacets();
// The selected nodes of the path being edited.
const SelectionFacetTable& pathNodeFacets();
// The active layer.
const SelectionFacetTable& layerFacets();
// The selected objects' part in the pulse and rotate effects and in variable rendering.
const SelectionFacetTable& animationObjectFacets();
// The document's animation settings.
const SelectionFacetTable& animationFacets();
// The text items: font, size, kerning, tracking, line styles, ligatures and alignment.
const SelectionFacetTable& textFacets();
// The active variant: role, name suffix, direction setting and locale sets.
const SelectionFacetTable& variantFacets();

} // namespace OrvaneAppKit::SelectionFacetTables

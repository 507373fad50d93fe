// What a row of the Layers palette stands for, as every part of the palette asks it: the layer
// that owns the row's node, whether the row has an eye and a lock of its own, whether it may be
// selected, and whether the node is of a given document.
#pragma once

#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <memory>

namespace OrvaneCore {
class LayerModel;
class OrvaneModelController;
} // namespace OrvaneCore

namespace OrvaneAppKitWidgets {

// How deep the rows nest at most; deeper rows are not shown.
inline constexpr int layersNestingDepthLimit = 64;

// The layer the node belongs to, the node itself for a layer; none for a node of no layer.
std::shared_ptr<OrvaneCore::LayerModel> layersOwningLayer(const PaletteNode& node);

// Whether the row shows an eye and a lock of its own: shapes, groups, images and clip masks.
bool layersHasObjectToggles(const PaletteNode& node);

// Layers always; clip slots never; other rows unless they or their layer are locked or hidden.
bool layersNodeIsSelectable(const PaletteNode& node);

// Whether the outline lets the row be chosen: as layersNodeIsSelectable while a document is open;
// without one nothing is locked or hidden, so every row but a clip slot.
bool layersRowIsSelectable(const PaletteNode& node, bool documentOpen);

// Whether a row stands for something of this document: a drag that began in another document's
// rows must not move its objects here.
bool layersNodeBelongsTo(const PaletteNode& node, const OrvaneCore::OrvaneModelController& controller);

} // namespace OrvaneAppKitWidgets

// What the path commands share: the exact-class selection of shape items with live models, the
// weight on screen, a shape's own matrix at a weight, a new shape for a piece split off another,
// and the editor's change notice.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"

#include <memory>
#include <vector>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class OrvaneViewModel;
class ShapeItem;

namespace PathCommandSupport {

inline constexpr OrvaneCore::Weight masterWeights[]
    = {OrvaneCore::Weight::regular, OrvaneCore::Weight::ultralight, OrvaneCore::Weight::black};

struct SelectedShape {
    std::shared_ptr<ShapeItem> item;
    std::shared_ptr<OrvaneCore::ShapeModel> model;
};

// The item when its class is exactly ShapeItem (a subclass does not count).
std::shared_ptr<ShapeItem> exactShapeItem(const KQCanvasCore::LayoutItemRef& item);
// The selected items of exactly that class whose model is alive, in selection order.
std::vector<SelectedShape> selectedShapes(const OrvaneViewModel& viewModel);
// The engine's element host when it is exactly a shape item with a live model.
std::shared_ptr<ShapeItem> elementHostShape(const OrvaneViewModel& viewModel);

OrvaneCore::Weight presentedWeight(const OrvaneViewModel& viewModel);
const KQCanvasPaths::PathGeometry* pathOf(const OrvaneCore::ShapeGeometry& geometry);
// The shape's own rotation and shear at the weight, about its centre there.
platform::AffineTransform ownMatrix(const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight);

// A new shape on top of the view model's document, standing where `source` stands (its layer,
// group and clip) and named and painted as it is, to take a piece split off it; its geometry is
// the caller's to give.
std::shared_ptr<OrvaneCore::ShapeModel> newPieceOf(
    const OrvaneViewModel& viewModel, const OrvaneCore::ShapeModel& source);

void postModelDidChange(const OrvaneViewModel& viewModel);
// For the warnings panel; nothing is announced for an empty list.
void raiseWarnings(const OrvaneViewModel& viewModel, const std::vector<OrvaneWarning>& warnings);
void nameUndoStep(const OrvaneViewModel& viewModel, std::string_view name);

} // namespace PathCommandSupport

} // namespace OrvaneAppKit

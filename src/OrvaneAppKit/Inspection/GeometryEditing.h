// The engines behind the geometry keys: the weight note of the geometry pane, and moving,
// resizing, rotating, shearing and anchoring the selection at the presented weight. Edits of
// shapes reach the other master weights as each shape's link decides, through the shape model's
// own rules (a linked move is the same delta at every weight, a linked resize the same ratio
// about each weight's own bounds); canvas items are written back by the view model's commit of
// finished modifications.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/graphics/Point.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class OrvaneViewModel;

namespace GeometryEditing {

// Whether the item links its geometry across weights; none for items without a link.
std::optional<bool> geometryLinkState(const KQCanvasCore::LayoutItem& item);
// The geometry pane's note on which weights an edit reaches; none when it reaches all alike.
// Worked out once per selection-targets read scope.
std::optional<std::string> weightEditingNote(const OrvaneViewModel& viewModel);
// How many times the note was worked out since launch (for measuring refresh cost).
std::size_t weightEditingNotesWorkedOut();

// Where an item's anchor lies on its frame, as fractions; (0, 0) for items without an anchor.
platform::Point anchorFractions(const KQCanvasCore::LayoutItem& item);
struct AnchorAccessor {
    std::function<std::int64_t()> get;
    std::function<void(std::int64_t)> set;
};
std::vector<AnchorAccessor> anchorPointAccessors(const OrvaneViewModel& viewModel);
// The anchor points of the items anchorPointAccessors() reaches, read directly, in its order, and
// whether there is any: the inspector reads them over every selected item at each refresh.
std::vector<std::int64_t> anchorPoints(const OrvaneViewModel& viewModel);
bool hasAnchorPoints(const OrvaneViewModel& viewModel);

// Extents at or below this are refused: a zero or negative extent would collapse shapes for
// good, since later resizes skip zero extents.
constexpr double minimumExtent = 1e-9;

// Moves every selected item so that its own anchor point lies at the coordinate.
void moveSelection(OrvaneViewModel& viewModel, double coordinate, bool vertical);
// A refused extent changes nothing.
void setSelectionSize(OrvaneViewModel& viewModel, double extent, bool vertical);
void setSelectionRotation(OrvaneViewModel& viewModel, double degrees);
void setSelectionShear(OrvaneViewModel& viewModel, double factor, bool vertical);
void setAnchorPoint(OrvaneViewModel& viewModel, std::int64_t anchor);

} // namespace GeometryEditing

} // namespace OrvaneAppKit

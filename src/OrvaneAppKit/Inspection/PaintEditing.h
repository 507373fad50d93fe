// Changing the paints the colour pane shows: the fill or stroke paint of the targeted shapes (or
// the drawing attributes), or of the child-colour override of selected groups and clip masks, and
// the active layer's composite paint; each as one inspector edit without a name of its own.
#pragma once

#include "OrvaneCore/Values/Paint.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class OrvaneViewModel;

namespace PaintEditing {

enum class Side { fill, stroke };

// The paints the pane shows for the side, in selection order.
std::vector<OrvaneCore::Paint> shownPaints(const OrvaneViewModel& viewModel, Side side);
void changeShownPaints(
    OrvaneViewModel& viewModel, Side side, const std::function<OrvaneCore::Paint(OrvaneCore::Paint)>& change);
// The multicolour assignment put into the paint, every none or erase of it made the drawn default
// of its family.
OrvaneCore::Paint withMulticolour(OrvaneCore::Paint paint, const OrvaneCore::MultiAssignment& assignment);
// "layer" changes the active layer's composite paint (when it has one), "stroke" the stroke
// paints, anything else the fill paints.
void changePaint(OrvaneViewModel& viewModel, const std::string& target,
    const std::function<OrvaneCore::Paint(OrvaneCore::Paint)>& change);
// The first paint the target shows; none without one.
std::optional<OrvaneCore::Paint> firstPaint(const OrvaneViewModel& viewModel, const std::string& target);
void applyMulticolour(
    OrvaneViewModel& viewModel, const OrvaneCore::MultiAssignment& assignment, const std::string& target);

} // namespace PaintEditing

} // namespace OrvaneAppKit

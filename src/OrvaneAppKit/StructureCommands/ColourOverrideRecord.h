// Which shapes under a moved object already take a colour override from their containers, taken
// before a structural move, so that afterwards only the shapes that newly receive one have their
// participation seeded from the paints shown in the rendering mode on screen; the others keep
// their settings.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <unordered_set>
#include <vector>

namespace OrvaneAppKit {

struct ColourOverrideRecord {
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    std::unordered_set<const OrvaneCore::ShapeModel*> overridden;

    // A shape item's shape, every shape inside a group or clip mask item; nothing for other items.
    static std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapesUnder(
        const KQCanvasCore::LayoutItem& item);
    static ColourOverrideRecord colourOverriddenShapes(const KQCanvasCore::LayoutItem& item);
    static bool receivesOverride(const OrvaneCore::ShapeModel& shape);

    // Runs inside the moving command's change group.
    void seedNewColourOverrides(const OrvaneViewModel& viewModel) const;
};

} // namespace OrvaneAppKit

// Make Sides Equal: selected polygons and stars whose horizontal and vertical radii differ at the
// weight on screen take the mean of the two, as one undo step. The shape's link setting decides
// which weights change.
#pragma once

#include <memory>
#include <vector>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

class PolygonSidesCommands {
public:
    explicit PolygonSidesCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // In selection order.
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> selectedStretchedPolygons() const;
    bool canMakeSidesEqual() const { return !selectedStretchedPolygons().empty(); }
    // Named "Make Sides Equal".
    void makeSelectedPolygonSidesEqual();

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit

// Subpaths leaving their shape, moving within it or into another path shape, and whole shapes
// poured into a path shape as further subpaths. Every weight's geometry travels: each subpath is
// carried weight by weight into the target's coordinates, so the three master weights of both
// shapes stay point-compatible. Only what was actually carried is removed from its source.
#pragma once

#include "KQCanvasPaths/PathSubpath.h"
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/foundation/UUID.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class OrvaneViewModel;
class ShapeItem;

class SubpathMoveCommands {
public:
    using CarriedSubpath = OrvaneCore::Weighted<KQCanvasPaths::PathSubpath>;

    explicit SubpathMoveCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // Some, but not all, subpaths of the path being edited are selected.
    bool canBreakOutSelectedSubpaths() const;
    std::string breakOutSubpathsTitle() const;
    // Named "Break Out Subpath" or "Break Out Subpaths"; the new shape is selected.
    void breakOutSelectedSubpaths();
    // A new shape holding those subpaths at every weight, stacked directly in front of the source;
    // nothing when the set names none or every subpath of the source.
    std::shared_ptr<OrvaneCore::ShapeModel> breakOutSubpaths(
        const OrvaneCore::SubpathIDSet& subpaths, const std::shared_ptr<OrvaneCore::ShapeModel>& source);
    // Within one shape the subpaths keep their identifiers; into another they take fresh ones.
    // The answer is the identifiers at the new place, in order.
    std::vector<platform::UUID> moveSubpaths(const OrvaneCore::SubpathIDSet& subpaths,
        const std::shared_ptr<OrvaneCore::ShapeModel>& source,
        const std::shared_ptr<OrvaneCore::ShapeModel>& target, std::optional<int> at);
    // The subpaths at those indices carried into the target's coordinates, weight by weight; an
    // index whose Regular subpath cannot be read is left out. Nothing without both canvas items.
    std::optional<std::vector<CarriedSubpath>> convertedSubpaths(const std::vector<int>& indices,
        const OrvaneCore::ShapeModel& source, const OrvaneCore::ShapeModel& target) const;
    // Each source becomes subpaths of the target and is deleted once all of it was carried.
    // The answer is the inserted subpaths' identifiers.
    std::vector<platform::UUID> mergeShapes(
        const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>& sources,
        const std::shared_ptr<OrvaneCore::ShapeModel>& target, std::optional<int> at);

private:
    struct BreakOutTarget {
        std::shared_ptr<ShapeItem> item;
        std::shared_ptr<OrvaneCore::ShapeModel> model;
        std::vector<platform::UUID> subpaths;
    };
    struct Carried {
        std::vector<int> indices;
        std::vector<CarriedSubpath> subpaths;
    };

    std::optional<BreakOutTarget> breakOutTarget() const;
    std::optional<Carried> carry(const std::vector<int>& indices, const OrvaneCore::ShapeModel& source,
        const OrvaneCore::ShapeModel& target) const;
    bool isAttached(const OrvaneCore::ShapeModel& shape) const;
    // Takes what was carried out of the source: the whole shape when nothing else is left.
    void removeCarried(
        const std::shared_ptr<OrvaneCore::ShapeModel>& source, const std::vector<int>& indices);

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit

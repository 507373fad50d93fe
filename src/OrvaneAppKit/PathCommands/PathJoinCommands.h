// Join Paths and Close Path: two open ends of one path, the nearest ends of two path shapes (the
// lower absorbed into the upper), a line with a path or another line, and the open subpaths of
// the selected paths. Every master weight is joined or closed the same way, and the whole plan is
// checked at every weight before anything changes, so a join either happens everywhere or not at
// all. Each command is one undo step.
#pragma once

#include "KQCanvasPaths/PathJoinPlanner.h"
#include "KQCanvasPaths/PathJoinSeam.h"
#include "platform/foundation/UUID.h"

#include <memory>
#include <optional>
#include <vector>

namespace OrvaneAppKit {

class OrvaneViewModel;
class ShapeItem;

class PathJoinCommands {
public:
    static constexpr double coincidenceTolerance = 0.001;

    explicit PathJoinCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    bool canJoinSelection() const;
    // Named "Join Paths", or "Close Path" when the plan closes a subpath.
    void joinSelection();
    bool canCloseSelectedPaths() const;
    // Named "Close Path"; the selection stays.
    void closeSelectedPaths();

private:
    struct LinePair {
        std::shared_ptr<ShapeItem> first;
        std::shared_ptr<ShapeItem> second;
    };

    std::optional<LinePair> lineJoinPair() const;
    // A plan the selection would give with its lines shown as paths; the canvas is put back and
    // the model is not touched.
    bool linePairWouldJoin(const LinePair& pair) const;
    // Converts the lines of the pair to paths and asks whether the plan they then give can be
    // carried out at every weight; the lines are put back, and no undo step is recorded.
    bool linePairJoinsEverywhere(const LinePair& pair);
    // Each answers whether the plan succeeds at every weight; a trial changes nothing.
    enum class Mode { trial, apply };
    bool carryOut(const KQCanvasPaths::PathJoinPlan& plan, Mode mode);
    bool joinNodes(ShapeItem& host, const platform::UUID& a, const platform::UUID& b, Mode mode);
    bool mergeItems(const std::shared_ptr<ShapeItem>& itemA, const platform::UUID& endA,
        const std::shared_ptr<ShapeItem>& itemB, const platform::UUID& endB, Mode mode);
    bool closeSubpaths(ShapeItem& host, const std::vector<platform::UUID>& subpaths, Mode mode);

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit

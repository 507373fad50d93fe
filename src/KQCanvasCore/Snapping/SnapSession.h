// One gesture's snapping state: what is being moved, the targets gathered for it and the geometry
// generation they were gathered at, and the last result. It applies the grid before object
// snapping and also snaps rotation angles. Its host (the layout engine's snapping) creates it and
// holds the current one; the session refers to the host without owning it.
#pragma once

#include "KQCanvasCore/Snapping/ConstructionLine.h"
#include "KQCanvasCore/Snapping/MovingSnapFeatures.h"
#include "KQCanvasCore/Snapping/RotationSnap.h"
#include "KQCanvasCore/Snapping/SnapFeature.h"
#include "KQCanvasCore/Snapping/SnapResult.h"
#include "KQCanvasCore/Snapping/SnapTargetIndex.h"
#include "KQCanvasCore/Values/SelectionID.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace KQCanvasCore {

class SnapSessionHost;

class SnapSession {
public:
    SnapSession(SnapSessionHost& host, std::unordered_set<SelectionID> movingIDs);
    SnapSession(const SnapSession&) = delete;
    SnapSession& operator=(const SnapSession&) = delete;

    SnapSessionHost& engine() const { return m_host; }
    const std::unordered_set<SelectionID>& movingIDs() const { return m_movingIDs; }
    const std::vector<SnapFeature>& cachedTargets() const { return m_cachedTargets; }
    const std::optional<std::int64_t>& cachedGeneration() const { return m_cachedGeneration; }
    const SnapResult& lastResult() const { return m_lastResult; }
    void setLastResult(SnapResult result) { m_lastResult = std::move(result); }

    // The targets, gathered again from the host when its snap geometry generation differs from the
    // one they were gathered at.
    const std::vector<SnapFeature>& targets();
    // Gathers the targets now when a resolve would ask for them: before a drag, so that its first
    // step does not.
    void readyTargets();

    // The grid first (final under hardQuantize), then object snapping when the host has it on;
    // suppressed switches both off. The moving features are already at their proposed place; the
    // result's translation is to be added to the proposed move. Kept as lastResult.
    const SnapResult& resolve(std::span<const SnapFeature> movingFeatures, double threshold, bool suppressed,
        bool pointAxisAlignment);
    // The same for features captured at the start of a move and moved by the offset.
    const SnapResult& resolve(const MovingSnapFeatures& moving, platform::Point offset, double threshold,
        bool suppressed, bool pointAxisAlignment);

    // The nearest increment of the angle, or the rotation that makes an item edge parallel to a
    // target line passing within proximity of the centre, whichever is strictly nearer within
    // the angular reach; none with snapping off or suppressed. Edges are in canvas coordinates,
    // measured at the reference rotation.
    std::optional<RotationSnap> resolveRotation(double proposed, double referenceRotation,
        std::span<const ConstructionLine> itemEdges, platform::Point itemCenter, double increment,
        double threshold, double proximity, bool suppressed);

private:
    SnapSessionHost& m_host;
    std::unordered_set<SelectionID> m_movingIDs;
    std::vector<SnapFeature> m_cachedTargets;
    SnapTargetIndex m_targetIndex;
    std::optional<std::int64_t> m_cachedGeneration;
    SnapResult m_lastResult = SnapResult::none();
};

} // namespace KQCanvasCore

// What snapping needs of the canvas it works on: the view scale, the snapping settings, the
// targets of a gesture and the current session. The layout engine's snapping part implements it,
// so snapping sits below the engine and knows none of its classes.
#pragma once

#include "KQCanvasCore/Snapping/GridSnap.h"
#include "KQCanvasCore/Snapping/SnapFeature.h"
#include "KQCanvasCore/Values/SelectionID.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace KQCanvasCore {

class SnapSession;

class SnapSessionHost {
public:
    virtual ~SnapSessionHost() = default;

    virtual double viewScale() const = 0;
    virtual bool snappingEnabled() const = 0;
    virtual const std::optional<GridSnap>& grid() const = 0;
    virtual bool snapsToGrid() const = 0;
    // Changes whenever the geometry that targets are gathered from may have changed.
    virtual std::int64_t snapGeometryGeneration() const = 0;
    // Appends the targets of a gesture moving these things, leaving out features they own.
    virtual void gatherSnapTargets(
        const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets) const = 0;

    virtual const std::shared_ptr<SnapSession>& snapSession() const = 0;
    // Replaces the current session with a new one for the moving things.
    virtual std::shared_ptr<SnapSession> beginSnapSession(std::unordered_set<SelectionID> moving) = 0;
    virtual void endSnapSession() = 0;
    // Puts back a session that was current before a temporary one replaced it (none clears).
    virtual void restoreSnapSession(std::shared_ptr<SnapSession> session) = 0;
};

} // namespace KQCanvasCore

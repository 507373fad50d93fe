// One engine's snapping: the switches and grid it snaps with, the generation that tells sessions
// when to gather targets again, the registered target providers and the current session. It is
// the host that snap sessions and the creation snapper work on; setting changes are reported
// through the engine, its own host.
#pragma once

#include "KQCanvasCore/Geometry/EventModifiers.h"
#include "KQCanvasCore/Layout/SnapTargetProvider.h"
#include "KQCanvasCore/Layout/SnappingHost.h"
#include "KQCanvasCore/Snapping/GridSnap.h"
#include "KQCanvasCore/Snapping/SnapSession.h"
#include "KQCanvasCore/Snapping/SnapSessionHost.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace KQCanvasCore {

class EngineSnapping final : public SnapSessionHost {
public:
    explicit EngineSnapping(SnappingHost& host)
        : m_host(host)
    {
    }
    EngineSnapping(const EngineSnapping&) = delete;
    EngineSnapping& operator=(const EngineSnapping&) = delete;

    // The engine's view scale: snapping thresholds are in view points.
    double viewScale() const override;

    // The switches and the grid report their changes; the generation only stores.
    bool snappingEnabled() const override { return m_snappingEnabled; }
    void setSnappingEnabled(bool enabled);
    const std::optional<GridSnap>& grid() const override { return m_grid; }
    void setGrid(std::optional<GridSnap> grid);
    bool snapsToGrid() const override { return m_snapsToGrid; }
    void setSnapsToGrid(bool snaps);
    // Where a new item is created: rounded to the grid when grid snapping is on and control is
    // not held.
    platform::Point gridSnappedCreationPoint(platform::Point point, EventModifiers modifiers) const;

    std::int64_t snapGeometryGeneration() const override { return m_snapGeometryGeneration; }
    void setSnapGeometryGeneration(std::int64_t generation) { m_snapGeometryGeneration = generation; }
    // Makes every session gather its targets again; the engine calls it whenever geometry,
    // the item set or the canvas bounds change.
    void invalidateSnapTargets();

    const std::vector<SnapTargetProviderRef>& snapTargetProviders() const { return m_snapTargetProviderRefs; }
    // No check for duplicates: a provider registered twice is listed twice.
    void registerSnapTargetProvider(const SnapTargetProviderRef& provider);
    // Removes every entry that is this object.
    void unregisterSnapTargetProvider(const SnapTargetProviderRef& provider);
    void removeAllSnapTargetProviders();
    // The snap features of the engine's visible items that are not being moved, then those of
    // every registered target provider.
    void gatherSnapTargets(
        const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets) const override;

    const std::shared_ptr<SnapSession>& snapSession() const override { return m_snapSession; }
    std::shared_ptr<SnapSession> beginSnapSession(std::unordered_set<SelectionID> moving) override;
    void endSnapSession() override;
    void restoreSnapSession(std::shared_ptr<SnapSession> session) override
    {
        m_snapSession = std::move(session);
    }

private:
    SnappingHost& m_host;
    bool m_snappingEnabled = true;
    std::optional<GridSnap> m_grid;
    bool m_snapsToGrid = false;
    std::int64_t m_snapGeometryGeneration = 0;
    std::vector<SnapTargetProviderRef> m_snapTargetProviderRefs;
    std::shared_ptr<SnapSession> m_snapSession;
};

} // namespace KQCanvasCore

// Helpers shared by the interaction context tests: items that adopt the capabilities with
// switchable refusals, a snapshot of the whole item state for checking that a cancelled gesture
// left nothing behind, and a duplicator for option-drags.
#pragma once

#include "../../Layout/tests/LayoutTestSupport.h"

#include "KQCanvasCore/Geometry/EventModifiers.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"
#include "KQCanvasCore/Layout/VertexCornerRoundable.h"

#include <algorithm>
#include <map>

namespace InteractionTestSupport {

using namespace LayoutTestSupport;

// A gesture with no modifier keys held.
inline constexpr KQCanvasCore::EventModifiers none {};

// A movable, resizable, rotatable, shearable item that snaps by its bounding box.
class TestItem : public LayoutItem,
                 public Movable,
                 public Resizable,
                 public Rotatable,
                 public Shearable,
                 public SnapFeatureProviding {
public:
    TestItem(const Rect& frame, const UUID& parent)
        : LayoutItem(UUID::random(), frame, parent)
    {
    }
    SelectionID selectionID() const override { return LayoutItem::selectionID(); }
    std::vector<SnapFeature> snapFeatures(const BaseLayoutEngine& engine) const override
    {
        const Rect box = frame();
        return SnapFeature::boundingBoxFeatures(box,
            platform::AffineTransform::translation(box.minX(), box.minY())
                .concatenating(engine.effectiveTransform(*this)),
            selectionID());
    }
    bool commitMove(BaseLayoutEngine&) override { return acceptsCommit; }
    bool commitResize(BaseLayoutEngine&) override { return acceptsCommit; }
    bool commitRotation(BaseLayoutEngine&) override { return acceptsCommit; }
    bool commitShear(BaseLayoutEngine&) override { return acceptsCommit; }
    std::optional<Point> proposeMove(Point offset, BaseLayoutEngine& engine) override
    {
        if (refusesMoves)
            return std::nullopt;
        return Movable::proposeMove(offset, engine);
    }

    bool acceptsCommit = true;
    bool refusesMoves = false;
};

inline std::shared_ptr<TestItem> addItem(BaseLayoutEngine& engine, const Rect& frame)
{
    auto item = std::make_shared<TestItem>(frame, engine.defaultLayer()->id());
    item->setZIndex(engine.nextZIndex(engine.defaultLayer()->id()));
    engine.add({item});
    return item;
}

// Three corners: the first points down into the shape and is capped at 6, the second is straight
// and the third points up; the last two are capped at 20.
class RoundedItem : public LayoutItem, public VertexCornerRoundable {
public:
    explicit RoundedItem(const UUID& parent)
        : LayoutItem(UUID::random(), rect(0, 0, 100, 100), parent)
    {
    }
    std::vector<RoundableVertex> roundableVertices() const override
    {
        return {{CornerID::index(0), {0, 0}, {0, 1}}, {CornerID::index(1), {100, 0}, {0, 0}},
            {CornerID::index(2), {100, 100}, {0, -1}}};
    }
    double cornerRadius(const CornerID& corner) const override
    {
        return radii.at(std::get<std::int64_t>(corner.value));
    }
    void setCornerRadius(double radius, const CornerID& corner) override
    {
        radii[std::get<std::int64_t>(corner.value)] = radius;
    }
    double maxCornerRadius(const CornerID& corner) const override
    {
        return std::get<std::int64_t>(corner.value) == 0 ? 6 : 20;
    }
    bool cornersLinked() const override { return linked; }
    void setCornersLinked(bool value) override { linked = value; }
    bool commitCornerRadius(BaseLayoutEngine&) override { return acceptsCommit; }

    std::map<std::int64_t, double> radii {{0, 1}, {1, 2}, {2, 3}};
    bool linked = false;
    bool acceptsCommit = true;
};

// Everything a gesture could change on the items and the selection.
struct ItemState {
    Placement placement;
    Rect localBounds;
    UUID parent;
    std::int64_t zIndex = 0;
    bool provisional = false;

    bool operator==(const ItemState&) const = default;
};

struct EngineState {
    std::map<std::string, ItemState> items;
    std::vector<SelectionID> selection;
    std::optional<Rect> selectionRect;
    bool hasSnapSession = false;

    bool operator==(const EngineState&) const = default;
};

inline EngineState capture(const BaseLayoutEngine& engine)
{
    EngineState state;
    for (const auto& [id, item] : engine.itemsByID())
        state.items[id.uuidString()] = {item->placement(), item->localBounds(), item->parentContainerID(),
            item->zIndex(), item->isProvisional()};
    state.selection = engine.selection().selectedSelectionIDs();
    state.selectionRect = engine.selectionRect();
    state.hasSnapSession = engine.snapping().snapSession() != nullptr;
    return state;
}

// Copies items as plain test items at the same place, added to the engine.
class CopyingDuplicator : public LayoutItemDuplicator {
public:
    LayoutItems duplicate(const LayoutItems& items, BaseLayoutEngine& engine) override
    {
        LayoutItems copies;
        for (const LayoutItemRef& item : items) {
            auto copy = std::make_shared<TestItem>(item->frame(), item->parentContainerID());
            copy->setProvisional(true);
            copy->acceptsCommit = copiesAcceptCommit;
            copies.push_back(copy);
        }
        engine.add(copies);
        return copies;
    }
    bool copiesAcceptCommit = true;
};

inline void expectNear(Point actual, Point expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace InteractionTestSupport

#include "LayoutTestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

class OutsetItem : public LayoutItem {
public:
    OutsetItem(const Rect& frame, const UUID& parent, double outset)
        : LayoutItem(UUID::random(), frame, parent)
        , m_outset(outset)
    {
    }
    double renderOutset(const BaseLayoutEngine&) const override { return m_outset; }

private:
    double m_outset;
};

// An outset that can change, and counts how often it is asked for.
class ChangingOutsetItem : public LayoutItem {
public:
    ChangingOutsetItem(const Rect& frame, const UUID& parent, double outset)
        : LayoutItem(UUID::random(), frame, parent)
        , m_outset(outset)
    {
    }
    double renderOutset(const BaseLayoutEngine&) const override
    {
        ++asked;
        return m_outset;
    }
    void setOutset(double outset) { m_outset = outset; }

    mutable int asked = 0;

private:
    double m_outset;
};

TEST(PointLookup, StackingAndLayersDecide)
{
    Fixture f;
    auto back = makeItem(rect(0, 0, 10, 10), f.layerID(), 5);
    auto front = makeItem(rect(0, 0, 10, 10), f.layerID(), 6);
    f.engine.add({back, front});
    EXPECT_EQ(f.engine.item({5, 5}), front);
    auto top = std::make_shared<CanvasLayer>(
        UUID::random(), "Top", true, false, AffineCoordinateSpace::identity());
    f.engine.addLayer(top);
    auto onTop = makeItem(rect(0, 0, 10, 10), top->id(), -100);
    f.engine.add({onTop});
    EXPECT_EQ(f.engine.item({5, 5}), onTop);
    EXPECT_FALSE(f.engine.item({50, 5}));

    onTop->setLocked(true);
    f.engine.itemsDidChange();
    EXPECT_EQ(f.engine.item({5, 5}), front);
    EXPECT_EQ(f.engine.item({5, 5}, true), onTop);
    top->setLocked(true);
    EXPECT_EQ(f.engine.item({5, 5}, true), front) << "a locked layer is passed over even with locked items";
    front->setHidden(true);
    EXPECT_EQ(f.engine.item({5, 5}), back);
}

// A filled box or, with a band, a ring like a stroke round the frame's edge, reaching the band
// beyond it; it tells that reach to the hit test only while the shared switch says so.
class BandedItem : public LayoutItem {
public:
    BandedItem(const Rect& frame, const UUID& parent, std::int64_t zIndex, double band,
        std::shared_ptr<const bool> tellsReach)
        : LayoutItem(UUID::random(), frame, parent)
        , m_band(band)
        , m_tellsReach(std::move(tellsReach))
    {
        setZIndex(zIndex);
    }
    bool contains(Point point, const BaseLayoutEngine&) const override
    {
        const Rect outer = frame().insetBy(-m_band, -m_band);
        if (m_band == 0)
            return outer.contains(point);
        return outer.contains(point) && !frame().insetBy(m_band, m_band).contains(point);
    }
    std::optional<double> hitReach(const BaseLayoutEngine&) const override
    {
        return *m_tellsReach ? std::optional<double>(m_band) : std::nullopt;
    }

private:
    double m_band;
    std::shared_ptr<const bool> m_tellsReach;
};

// Items that tell their reach are asked only near the point, and the item found is the one a test
// of every item finds: over overlapping, stroked, rotated, grouped, hidden and locked items, in
// a scaled layer and a hidden one, and inside an entered group.
TEST(PointLookup, ItemsThatTellTheirReachAreFoundAsWhenEveryItemIsTested)
{
    Fixture f;
    const auto tells = std::make_shared<bool>(false);
    const auto banded = [&](const Rect& frame, const UUID& parent, std::int64_t zIndex, double band) {
        return std::make_shared<BandedItem>(frame, parent, zIndex, band, tells);
    };
    auto filled = banded(rect(0, 0, 20, 20), f.layerID(), 1, 0);
    auto ring = banded(rect(10, 10, 20, 20), f.layerID(), 2, 3);
    auto diamond = banded(rect(40, 0, 10, 10), f.layerID(), 3, 2);
    diamond->setRotation(std::numbers::pi / 4);
    auto sheared = banded(rect(40, 30, 10, 10), f.layerID(), 4, 1);
    sheared->setShear({0.8, 0});
    auto group = makeGroup(f.layerID(), 5);
    auto groupedRing = banded(rect(60, 30, 10, 10), group->id(), 0, 2);
    auto groupedBox = banded(rect(66, 34, 10, 10), group->id(), 1, 0);
    auto hidden = banded(rect(5, 5, 10, 10), f.layerID(), 6, 0);
    hidden->setHidden(true);
    auto locked = banded(rect(0, 0, 40, 40), f.layerID(), 7, 1);
    locked->setLocked(true);
    auto untold = makeItem(rect(28, 28, 5, 5), f.layerID(), 8);
    f.engine.add({filled, ring, diamond, sheared, group, groupedRing, groupedBox, hidden, locked, untold});
    auto scaledLayer = std::make_shared<CanvasLayer>(
        UUID::random(), "Scaled", true, false, AffineCoordinateSpace::scaled(2));
    f.engine.addLayer(scaledLayer);
    auto enlarged = banded(rect(20, 0, 5, 5), scaledLayer->id(), 0, 1);
    auto hiddenLayer = std::make_shared<CanvasLayer>(
        UUID::random(), "Hidden", false, false, AffineCoordinateSpace::identity());
    f.engine.addLayer(hiddenLayer);
    auto everywhere = banded(rect(-100, -100, 400, 400), hiddenLayer->id(), 0, 0);
    f.engine.add({enlarged, everywhere});
    f.engine.itemsDidChange();

    const auto found = [&] {
        std::vector<LayoutItemRef> hits;
        for (double y = -8; y <= 60; y += 0.5)
            for (double x = -8; x <= 90; x += 0.5) {
                hits.push_back(f.engine.item({x, y}));
                hits.push_back(f.engine.item({x, y}, true));
            }
        return hits;
    };
    const auto everyItemTested = found();
    *tells = true;
    EXPECT_EQ(found(), everyItemTested);
    // The answers are not all the same one.
    for (const auto& each : {filled, ring, diamond, sheared, locked, enlarged})
        EXPECT_NE(std::find(everyItemTested.begin(), everyItemTested.end(), each), everyItemTested.end());
    EXPECT_NE(std::find(everyItemTested.begin(), everyItemTested.end(), group), everyItemTested.end());

    f.engine.scopes().enterEditingScope(group);
    *tells = false;
    const auto inGroupEveryItemTested = found();
    *tells = true;
    EXPECT_EQ(found(), inGroupEveryItemTested);
    EXPECT_NE(std::find(inGroupEveryItemTested.begin(), inGroupEveryItemTested.end(), groupedRing),
        inGroupEveryItemTested.end());
}

// Hovering over one of a hundred items that tell their reach asks only that one whether it holds
// the point, and a point between them asks none.
TEST(PointLookup, APointNearOneOfManyItemsAsksOnlyThoseNearIt)
{
    Fixture f;
    const auto tells = std::make_shared<bool>(true);
    std::vector<std::shared_ptr<LayoutItem>> row;
    for (int index = 0; index < 100; ++index)
        row.push_back(
            std::make_shared<BandedItem>(rect(index * 20, 0, 10, 10), f.layerID(), index, 1, tells));
    f.engine.add(LayoutItems(row.begin(), row.end()));
    f.engine.itemsDidChange();
    const std::size_t before = f.engine.itemsAskedForHits();
    // On the ring of the bottom one, which every item above it would be asked about otherwise.
    EXPECT_EQ(f.engine.item({0.5, 5}), row.front());
    EXPECT_EQ(f.engine.itemsAskedForHits() - before, 1U);
    EXPECT_FALSE(f.engine.item({15, 5}));
    EXPECT_EQ(f.engine.itemsAskedForHits() - before, 1U);
}

TEST(PointLookup, GroupsAreFoundWholeUntilEntered)
{
    Fixture f;
    auto group = makeGroup(f.layerID());
    auto child = makeItem(rect(0, 0, 10, 10), group->id(), 0);
    auto other = makeItem(rect(20, 0, 10, 10), group->id(), 1);
    f.engine.add({group, child, other});
    f.engine.itemsDidChange();
    EXPECT_EQ(f.engine.item({5, 5}), group);
    EXPECT_FALSE(f.engine.item({15, 5})) << "between the children";
    f.engine.scopes().enterEditingScope(group);
    EXPECT_EQ(f.engine.item({5, 5}), child);
    EXPECT_EQ(f.engine.items(rect(0, 0, 100, 100)), (LayoutItems {child, other}));

    group->setLocked(true);
    EXPECT_FALSE(f.engine.item({5, 5}));
    EXPECT_EQ(f.engine.items(rect(0, 0, 100, 100)).size(), 2u) << "a locked scope still answers rectangles";
    group->setLocked(false);
    group->setHidden(true);
    EXPECT_FALSE(f.engine.item({5, 5}));
    EXPECT_TRUE(f.engine.items(rect(0, 0, 100, 100)).empty());
}

TEST(RectangleLookup, LocksHidingRotationAndLayerSpaces)
{
    Fixture f;
    auto locked = makeItem(rect(0, 0, 10, 10), f.layerID(), 1);
    locked->setLocked(true);
    auto hidden = makeItem(rect(0, 0, 10, 10), f.layerID(), 2);
    hidden->setHidden(true);
    auto group = makeGroup(f.layerID(), 3);
    group->setHidden(true);
    auto inHidden = makeItem(rect(0, 0, 10, 10), group->id());
    f.engine.add({locked, hidden, group, inHidden});
    f.engine.itemsDidChange();
    EXPECT_EQ(f.engine.items(rect(0, 0, 5, 5)), LayoutItems {locked});

    auto diamond = makeItem(rect(100, 100, 10, 10), f.layerID());
    diamond->setRotation(std::numbers::pi / 4);
    f.engine.add({diamond});
    const Rect corner = rect(100, 100, 1, 1);
    EXPECT_TRUE(f.engine.items(corner).empty());
    diamond->setRotation(0);
    EXPECT_EQ(f.engine.items(corner), LayoutItems {diamond});

    auto shifted = std::make_shared<CanvasLayer>(
        UUID::random(), "S", true, true, AffineCoordinateSpace::translated({100, 0}));
    f.engine.addLayer(shifted);
    auto onShifted = makeItem(rect(0, 0, 10, 10), shifted->id());
    f.engine.add({onShifted});
    const LayoutItems found = f.engine.items(rect(100, 0, 5, 5));
    EXPECT_NE(std::find(found.begin(), found.end(), onShifted), found.end()) << "locked layers are searched";
}

TEST(RectangleLookup, PolygonTest)
{
    const std::vector<Point> square {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(BaseLayoutEngine::polygonIntersectsRect(square, rect(1, 1, 1, 1)));
    EXPECT_FALSE(BaseLayoutEngine::polygonIntersectsRect(square, rect(1.5, 1.5, 1, 1)));
    EXPECT_FALSE(BaseLayoutEngine::polygonIntersectsRect({}, rect(0, 0, 1, 1)));
    const std::vector<Point> diamond {{1, 0}, {2, 1}, {1, 2}, {0, 1}};
    EXPECT_FALSE(BaseLayoutEngine::polygonIntersectsRect(diamond, rect(0, 0, 0.4, 0.4)));
}

TEST(SpatialQueries, CacheIndexAndOrder)
{
    Fixture f;
    auto a = makeItem(rect(0, 0, 10, 10), f.layerID(), 2);
    auto b = makeItem(rect(5, 5, 10, 10), f.layerID(), 1);
    b->setHidden(true);
    b->setProvisional(true);
    auto group = makeGroup(f.layerID(), 3);
    auto glowing = std::make_shared<OutsetItem>(rect(100, 100, 10, 10), group->id(), 5);
    f.engine.add({a, b, group, glowing});
    f.engine.itemsDidChange();

    EXPECT_EQ(f.engine.visibleChildren(f.layerID(), rect(0, 0, 12, 12)), (LayoutItems {b, a}));
    const auto first = f.engine.itemIDsIntersecting(rect(0, 0, 12, 12));
    EXPECT_EQ(f.engine.itemIDsIntersecting(rect(0, 0, 12, 12)), first);
    EXPECT_TRUE(f.engine.visibleChildren(a->id(), rect(0, 0, 12, 12)).empty());
    EXPECT_TRUE(f.engine.visibleChildren(UUID::random(), rect(0, 0, 12, 12)).empty());

    // The group is indexed with the outset of its content: 95…115 around the shape.
    const LayoutItems nearGlow = f.engine.visibleChildren(f.layerID(), rect(96, 96, 1, 1));
    EXPECT_EQ(nearGlow, LayoutItems {group});
    EXPECT_EQ(f.engine.visibleChildren(group->id(), rect(96, 96, 1, 1)), LayoutItems {glowing});

    f.engine.remove({a});
    const auto after = f.engine.itemIDsIntersecting(rect(0, 0, 12, 12));
    EXPECT_EQ(std::find(after.begin(), after.end(), a->id()), after.end());
}

// The steps of a rigid move rebuild the index with the outsets the last rebuild found; any other
// change to the items asks them again, so a rebuild during a later move reaches a stroke widened
// before it.
TEST(SpatialQueries, RigidStepsReuseOutsetsThatOtherChangesAskAgain)
{
    Fixture f;
    auto item = std::make_shared<ChangingOutsetItem>(rect(0, 0, 10, 10), f.layerID(), 2);
    f.engine.add({item});
    // Many specks far away make the index's cells one unit wide, so that a query one cell beyond
    // the item's reach misses it.
    LayoutItems specks;
    for (int index = 0; index < 100; ++index)
        specks.push_back(makeItem(rect(1000 + index, 1000, 0.5, 0.5), f.layerID()));
    f.engine.add(specks);
    const auto found = [&](double x) {
        const auto ids = f.engine.itemIDsIntersecting(rect(x, 5, 0.1, 0.1));
        return std::find(ids.begin(), ids.end(), item->id()) != ids.end();
    };
    const auto rigidStepTo = [&](double x) {
        const BaseLayoutEngine::RigidMoveStep step(f.engine);
        item->setFrame(rect(x, 0, 10, 10));
        f.engine.itemsDidChange();
    };
    // The item reaches from x - outset to x + 10 + outset.
    EXPECT_TRUE(found(11.5));
    EXPECT_FALSE(found(13.5));
    const int asked = item->asked;

    rigidStepTo(1);
    EXPECT_TRUE(found(12.5)) << "moved with its outset";
    EXPECT_FALSE(found(14.5));
    // The selection and the pointer change no outset either.
    f.engine.selection().select(LayoutItems {item}, false);
    f.engine.invalidateCursor();
    rigidStepTo(2);
    EXPECT_TRUE(found(13.5));
    EXPECT_FALSE(found(15.5));
    EXPECT_EQ(item->asked, asked) << "a rigid step asked the outsets again";

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] {
        {"modified", [&] { f.engine.modified(LayoutItems {item}); }},
        {"an edit", [&] { f.engine.itemsDidChange(); }},
        {"an item added", [&] { f.engine.add({makeItem(rect(2000, 2000, 0.5, 0.5), f.layerID())}); }},
    };
    double outset = 2;
    for (const Change& change : changes) {
        outset += 2;
        item->setOutset(outset);
        change.make();
        rigidStepTo(0);
        EXPECT_TRUE(found(10 + outset - 0.5)) << change.name;
        EXPECT_FALSE(found(10 + outset + 1.5)) << change.name;
    }
}

TEST(SpatialQueries, EqualZIndexKeepsQueryOrder)
{
    Fixture f;
    auto a = makeItem(rect(0, 0, 10, 10), f.layerID());
    auto b = makeItem(rect(0, 0, 10, 10), f.layerID());
    f.engine.add({a, b});
    const auto ids = f.engine.itemIDsIntersecting(rect(0, 0, 1, 1));
    const LayoutItems children = f.engine.visibleChildren(f.layerID(), rect(0, 0, 1, 1));
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->id(), ids[0]);
    EXPECT_EQ(children[1]->id(), ids[1]);
}

} // namespace
} // namespace KQCanvasCore

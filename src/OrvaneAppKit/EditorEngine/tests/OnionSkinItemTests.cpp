#include "OrvaneAppKit/CanvasItems/OnionSkinItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using namespace OrvaneAppKit;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;

class OnionSkinItemTest : public Testing::EditorTest {
protected:
    std::shared_ptr<ShapeModel> shape(const Rect& regular, const Rect& black)
    {
        return controller->shapes()->newObject(std::nullopt, [&](ShapeModel& model) {
            model.setGeometry(ShapeGeometry::rectangle(regular));
            OrvaneCore::setGeometryAcrossWeights(model,
                {{Weight::ultralight, ShapeGeometry::rectangle(regular)},
                    {Weight::regular, ShapeGeometry::rectangle(regular)},
                    {Weight::black, ShapeGeometry::rectangle(black)}});
        });
    }

    std::shared_ptr<OnionSkinItem> ghost(const std::shared_ptr<ShapeModel>& model, platform::UUID target,
        std::function<void(OnionSkinItem::Setup&)> adjust = {},
        OnionSkinItem::InkTiming timing = OnionSkinItem::InkTiming::now)
    {
        OnionSkinItem::Setup setup;
        setup.tint = platform::Color::sRGB(1, 0.5, 0);
        setup.targetID = target;
        setup.weight = Weight::black;
        setup.currentWeight = Weight::regular;
        setup.model = model;
        setup.fillColour = setup.tint.withAlpha(0.1);
        setup.parentContainerID = layerID();
        if (adjust)
            adjust(setup);
        auto item = std::make_shared<OnionSkinItem>(setup);
        engine->add({item});
        apply(*item, *model, timing);
        return item;
    }

    static void apply(OnionSkinItem& item, const ShapeModel& model, OnionSkinItem::InkTiming timing)
    {
        item.apply(model.geometry(item.geometryWeight()), model.transform(item.geometryWeight()),
            model.geometry(Weight::regular), model.transform(Weight::regular), timing);
    }
};

TEST_F(OnionSkinItemTest, MatchingGeometryHidesTheGhostUnlessTheStrokeDiffers)
{
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(0, 0, 10.0005, 10));
    auto same = ghost(model, platform::UUID::random());
    EXPECT_TRUE(same->isHidden());
    EXPECT_FALSE(same->persistentOutlineAlpha(*engine));
    EXPECT_TRUE(same->localOutline().isEmpty());

    auto thicker
        = ghost(model, platform::UUID::random(), [](auto& setup) { setup.nonGeometricDifference = true; });
    EXPECT_FALSE(thicker->isHidden());
    EXPECT_EQ(thicker->persistentOutlineAlpha(*engine), 0.6);

    auto differs
        = ghost(shape(Rect::make(0, 0, 10, 10), Rect::make(-2, -2, 14, 14)), platform::UUID::random());
    EXPECT_FALSE(differs->isHidden());
    EXPECT_EQ(differs->frame(), Rect::make(-2, -2, 14, 14));
}

TEST_F(OnionSkinItemTest, DivergingContainersAreBakedIntoTheOutline)
{
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(0, 0, 10, 10));
    auto item = ghost(model, platform::UUID::random(), [](auto& setup) {
        setup.ancestorByWeight[Weight::black] = platform::AffineTransform::rotation(0.5);
        setup.ancestorDiverges = true;
    });
    EXPECT_FALSE(item->isHidden());
    EXPECT_EQ(item->rotation(), 0);
    EXPECT_EQ(item->shear(), KQCanvasCore::ShearFactors {});
    const Rect expected = Rect::make(0, 0, 10, 10).applying(platform::AffineTransform::rotation(0.5));
    EXPECT_NEAR(item->frame().minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(item->frame().width(), expected.width(), 1e-9);
}

// Every edge of a ghost's outline has ink on one side and none on the other: a thick stroke's band
// loops back on itself at the corners, and those loops must not be drawn as outline.
TEST_F(OnionSkinItemTest, TheOutlineOfAStrokedGhostIsOnlyTheEdgeOfItsInk)
{
    for (const auto join :
        {platform::LineJoin::miter, platform::LineJoin::round, platform::LineJoin::bevel}) {
        for (const bool filled : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "join " << static_cast<int>(join) << ", filled " << filled);
            auto model = shape(Rect::make(0, 0, 40, 40), Rect::make(-6, -6, 52, 52));
            auto item = ghost(model, platform::UUID::random(), [&](auto& setup) {
                if (!filled)
                    setup.fillColour.reset();
                setup.strokeColour = setup.tint;
                setup.strokeWidth = 30;
                setup.lineJoin = join;
            });
            const auto outline = item->selectionGeometryPath(*engine);
            ASSERT_TRUE(outline);
            ASSERT_FALSE(outline->subpaths.empty());
            EXPECT_EQ(outline->subpaths.size(), filled ? 1u : 2u)
                << "the outer edge, and the hole without a fill";
            for (const auto& subpath : outline->subpaths) {
                for (const auto& segment : subpath.segments) {
                    const platform::Point a = segment.point(0.49);
                    const platform::Point b = segment.point(0.51);
                    const double length = std::hypot(b.x - a.x, b.y - a.y);
                    if (length < 1e-9)
                        continue;
                    const platform::Point middle = segment.point(0.5);
                    const platform::Point normal {-(b.y - a.y) / length * 0.05, (b.x - a.x) / length * 0.05};
                    const bool left = outline->contains({middle.x + normal.x, middle.y + normal.y});
                    const bool right = outline->contains({middle.x - normal.x, middle.y - normal.y});
                    EXPECT_NE(left, right)
                        << "an edge inside the ink at (" << middle.x << ", " << middle.y << ")";
                }
            }
        }
    }
}

TEST_F(OnionSkinItemTest, OutsetFollowsCapAndJoin)
{
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(0, 0, 10, 10));
    auto square = ghost(model, platform::UUID::random(), [](auto& setup) {
        setup.strokeWidth = 4;
        setup.lineCap = platform::LineCap::square;
    });
    EXPECT_NEAR(square->renderOutset(*engine), 2 * std::sqrt(2.0), 1e-12);
    auto mitred = ghost(model, platform::UUID::random(), [](auto& setup) {
        setup.strokeWidth = 4;
        setup.lineJoin = platform::LineJoin::miter;
    });
    EXPECT_EQ(mitred->renderOutset(*engine), 20);
}

TEST_F(OnionSkinItemTest, DragsCarryOverAsTheWeightsOwnDelta)
{
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(-5, -5, 20, 20));
    auto target = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
    engine->add({target});
    auto item = ghost(model, target->id());
    ASSERT_EQ(item->frame(), Rect::make(-5, -5, 20, 20));

    target->applyMove({10, 0});
    engine->finishedModifying({target});
    EXPECT_EQ(item->frame(), Rect::make(5, -5, 20, 20));

    target->setFrame(Rect::make(10, 0, 20, 10));
    engine->finishedModifying({target});
    EXPECT_NEAR(item->frame().width(), 40, 1e-9);
    EXPECT_NEAR(item->frame().height(), 20, 1e-9);
}

// A drag only moves a ghost's outline, so its inked area (the fill united with the stroke band)
// is the old one moved, not worked out again; any other change works it out afresh, and a ghost
// that replaces another starts from its predecessor's.
TEST_F(OnionSkinItemTest, AMovedGhostMovesItsInkedAreaInsteadOfUnitingAgain)
{
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(-5, -5, 20, 20));
    auto target = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
    engine->add({target});
    const auto stroked = [](OnionSkinItem::Setup& setup) {
        setup.strokeColour = setup.tint;
        setup.strokeWidth = 3;
        setup.lineJoin = platform::LineJoin::miter;
    };
    auto item = ghost(model, target->id(), stroked);
    ASSERT_TRUE(item->inkMemo());
    const platform::GraphicsPath firstSource = item->inkMemo()->source;
    const auto inkedBox
        = [&](const OnionSkinItem& ghost) { return ghost.selectionGeometryPath(*engine)->bounds(); };
    ASSERT_NEAR(inkedBox(*item).width(), 23, 1e-6);

    target->applyMove({10.25, -3.5});
    engine->finishedModifying({target});
    EXPECT_EQ(item->inkMemo()->source, firstSource) << "worked out again for a move";
    auto fresh = ghost(model, target->id(), stroked);
    fresh->adoptInkMemo(std::nullopt);
    fresh->layoutDependenciesDidUpdate(*engine);
    const Rect moved = inkedBox(*item);
    const Rect expected = inkedBox(*fresh);
    EXPECT_NEAR(moved.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(moved.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(moved.width(), expected.width(), 1e-9);
    EXPECT_NEAR(moved.minX(), -5 - 1.5 + 10.25, 1e-9);
    EXPECT_TRUE(item->selectionGeometryPath(*engine)->contains({moved.minX() + 0.5, moved.midY()}));

    target->setFrame(Rect::make(10, 0, 20, 10));
    engine->finishedModifying({target});
    EXPECT_NE(item->inkMemo()->source, firstSource);
    EXPECT_NEAR(inkedBox(*item).width(), 43, 1e-6) << "a resize must unite again";

    auto successor = std::make_shared<OnionSkinItem>([&] {
        OnionSkinItem::Setup setup;
        setup.tint = platform::Color::sRGB(1, 0.5, 0);
        setup.targetID = target->id();
        setup.weight = Weight::black;
        setup.model = model;
        setup.fillColour = setup.tint.withAlpha(0.1);
        setup.parentContainerID = layerID();
        stroked(setup);
        return setup;
    }());
    successor->adoptInkMemo(item->inkMemo());
    const platform::GraphicsPath adopted = item->inkMemo()->source;
    engine->add({successor});
    successor->layoutDependenciesDidUpdate(*engine);
    EXPECT_EQ(successor->inkMemo()->source, adopted);
    EXPECT_EQ(inkedBox(*successor), inkedBox(*item));

    // A memo made for another style is not used: without the stroke the area is the fill alone.
    auto unstroked = ghost(model, target->id());
    unstroked->adoptInkMemo(item->inkMemo());
    unstroked->layoutDependenciesDidUpdate(*engine);
    EXPECT_NEAR(inkedBox(*unstroked).width(), 40, 1e-6);
}

// While its target only moves, a ghost moves as a whole instead of being worked out again; it
// must end where a ghost worked out afresh would be, and a change of the target's own geometry
// that keeps its frame must still reach it.
TEST_F(OnionSkinItemTest, AGhostFollowingAMoveMatchesOneWorkedOutAfresh)
{
    const auto stroked = [](OnionSkinItem::Setup& setup) {
        setup.strokeColour = setup.tint;
        setup.strokeWidth = 2;
    };
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(-5, -5, 20, 20));
    auto target = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
    engine->add({target});
    auto item = ghost(model, target->id(), stroked);
    item->layoutDependenciesDidUpdate(*engine);
    for (const platform::Point step :
        {platform::Point {3.25, -1}, platform::Point {0, 0}, platform::Point {-0.125, 7}}) {
        target->applyMove(step);
        engine->finishedModifying({target});
        auto fresh = ghost(model, target->id(), stroked);
        fresh->adoptInkMemo(std::nullopt);
        fresh->layoutDependenciesDidUpdate(*engine);
        EXPECT_EQ(item->placement(), fresh->placement());
        EXPECT_EQ(item->localOutline(), fresh->localOutline());
        const auto edge = item->edgePath();
        const auto expected = fresh->edgePath();
        ASSERT_TRUE(edge && expected);
        const Rect box = edge->bounds();
        const Rect expectedBox = expected->bounds();
        EXPECT_NEAR(box.minX(), expectedBox.minX(), 1e-9);
        EXPECT_NEAR(box.minY(), expectedBox.minY(), 1e-9);
        EXPECT_NEAR(box.width(), expectedBox.width(), 1e-9);
        EXPECT_NEAR(box.height(), expectedBox.height(), 1e-9);
        engine->remove({fresh});
    }

    // Same geometry at both weights hides the ghost; moving a notch node inside the target's box
    // keeps its frame but shows the ghost's own notch again.
    const auto notched = [](double depth, double shift = 0) {
        KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, true};
        for (const platform::Point point : {platform::Point {0, 0}, {10, 0}, {10, 10}, {5, depth}, {0, 10}}) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            node.point = {point.x + shift, point.y + shift};
            subpath.nodes.push_back(node);
        }
        return KQCanvasPaths::PathGeometry {{subpath}};
    };
    auto same = controller->shapes()->newObject(
        std::nullopt, [&](ShapeModel& shape) { shape.setGeometry(ShapeGeometry::path(notched(5))); });
    auto path = std::make_shared<ShapeItem>(same, layerID(), Weight::regular);
    engine->add({path});
    auto hidden = ghost(same, path->id());
    hidden->layoutDependenciesDidUpdate(*engine);
    path->applyMove({4, 4});
    engine->finishedModifying({path});
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(hidden->frame(), Rect::make(4, 4, 10, 10));
    path->replacePathGeometry(notched(6, 4));
    engine->finishedModifying({path});
    ASSERT_EQ(path->frame(), Rect::make(4, 4, 10, 10));
    EXPECT_FALSE(hidden->isHidden()) << "a change of the target's own geometry was taken for a move";
}

// An area worked out away from the ghost shows only if the ghost still has the outline it was made
// for, or that outline moved; until then the outline stands in for it.
TEST_F(OnionSkinItemTest, AnAreaWorkedOutLaterShowsOnlyForTheOutlineItWasMadeFor)
{
    const auto stroked = [](OnionSkinItem::Setup& setup) {
        setup.strokeColour = setup.tint;
        setup.strokeWidth = 3;
        setup.lineJoin = platform::LineJoin::miter;
    };
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(-5, -5, 20, 20));
    auto target = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
    engine->add({target});
    const auto later = OnionSkinItem::InkTiming::later;
    auto item = ghost(model, target->id(), stroked, later);
    ASSERT_TRUE(item->awaitsInk());
    EXPECT_FALSE(item->isHidden());
    EXPECT_EQ(item->edgePath()->bounds(), Rect::make(-5, -5, 20, 20)) << "the stand-in is not the outline";
    const auto first = item->takeInkJob();
    ASSERT_TRUE(first);
    EXPECT_FALSE(item->takeInkJob()) << "a job was handed out twice";
    const auto workedOut = [](const OnionSkinItem::InkJob& job) {
        return std::make_shared<const KQCanvasCore::Path>(
            OnionSkinItem::inkedArea(job.source, job.filled, job.stroke));
    };

    // The target is reshaped before the area arrives: the area of the old outline is refused.
    const auto setBlack = [&](const Rect& black) {
        OrvaneCore::setGeometryAcrossWeights(*model,
            {{Weight::ultralight, model->geometry(Weight::ultralight)},
                {Weight::regular, model->geometry(Weight::regular)},
                {Weight::black, ShapeGeometry::rectangle(black)}});
        apply(*item, *model, later);
    };
    setBlack(Rect::make(-8, -8, 26, 26));
    EXPECT_TRUE(first->stale->load());
    const auto second = item->takeInkJob();
    ASSERT_TRUE(second);
    EXPECT_NE(second->revision, first->revision);
    EXPECT_FALSE(item->acceptInkedArea(first->revision, workedOut(*first)));
    EXPECT_TRUE(item->awaitsInk());
    EXPECT_EQ(item->edgePath()->bounds(), Rect::make(-8, -8, 26, 26));

    // A move while it is worked out keeps it coming, placed by the move once it arrives.
    setBlack(Rect::make(-4.75, -2, 26, 26));
    EXPECT_FALSE(second->stale->load());
    EXPECT_FALSE(item->takeInkJob()) << "a move started the work again";
    EXPECT_TRUE(item->acceptInkedArea(second->revision, workedOut(*second)));
    EXPECT_FALSE(item->awaitsInk());
    EXPECT_FALSE(item->acceptInkedArea(second->revision, workedOut(*second))) << "taken twice";

    auto fresh = ghost(model, target->id(), stroked);
    const Rect shown = item->edgePath()->bounds();
    const Rect expected = fresh->edgePath()->bounds();
    EXPECT_NEAR(shown.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(shown.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(shown.width(), expected.width(), 1e-9);
    EXPECT_NEAR(shown.height(), expected.height(), 1e-9);
    EXPECT_NEAR(expected.width(), 26 + 3, 1e-6);

    // A ghost that goes tells the work it no longer wants it.
    setBlack(Rect::make(0, 0, 30, 30));
    const auto unwanted = item->takeInkJob();
    ASSERT_TRUE(unwanted);
    engine->remove({item});
    item.reset();
    EXPECT_TRUE(unwanted->stale->load());
}

// The lanes that work out areas make their drawing elements too; the ghost draws those, placed by
// any move since, and does not make them again on the main thread.
TEST_F(OnionSkinItemTest, AnAreaArrivingWithItsDrawingElementsIsDrawnWithThem)
{
    const auto stroked = [](OnionSkinItem::Setup& setup) {
        setup.strokeColour = setup.tint;
        setup.strokeWidth = 3;
    };
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(-5, -5, 20, 20));
    auto target = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
    engine->add({target});
    auto item = ghost(model, target->id(), stroked, OnionSkinItem::InkTiming::later);
    const auto job = item->takeInkJob();
    ASSERT_TRUE(job);
    const auto area = std::make_shared<const KQCanvasCore::Path>(
        OnionSkinItem::inkedArea(job->source, job->filled, job->stroke));
    const platform::GraphicsPath elements = area->graphicsPath();
    ASSERT_TRUE(item->acceptInkedArea(job->revision, area, elements));
    const auto drawn = item->placedSelectionOutline(*engine);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->elements.elements().data(), elements.elements().data())
        << "the elements were made again";
    EXPECT_TRUE(drawn->placement.isIdentity());

    target->applyMove({4, 2});
    engine->finishedModifying({target});
    const auto moved = item->placedSelectionOutline(*engine);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->elements.elements().data(), elements.elements().data()) << "a move copied the elements";
    EXPECT_EQ(moved->placement, platform::AffineTransform::translation(4, 2));
    EXPECT_EQ(item->selectionGeometryOutline(*engine), elements.transformed(moved->placement));
}

TEST_F(OnionSkinItemTest, UnlinkedShapesKeepTheirGhostStill)
{
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(-5, -5, 20, 20));
    model->setLinkGeometryAcrossWeightsFlag(false);
    auto target = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
    engine->add({target});
    auto item = ghost(model, target->id());
    // Asked to follow from the start, it still does not move with its target.
    item->followTarget(target, engine->parentTransform(*target));
    target->applyMove({10, 0});
    engine->finishedModifying({target});
    EXPECT_EQ(item->frame(), Rect::make(-5, -5, 20, 20));
}

// A ghost that follows a move reads the item it followed without looking it up while no item came
// or went: once its target's item is replaced by another under the same id, it follows the new one.
TEST_F(OnionSkinItemTest, AGhostFollowsTheItemThatReplacedItsTarget)
{
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(-5, -5, 20, 20));
    auto first = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
    engine->add({first});
    auto item = ghost(model, first->id());
    item->followTarget(first, engine->parentTransform(*first));
    first->applyMove({2, 0});
    engine->finishedModifying({first});
    ASSERT_EQ(item->frame(), Rect::make(-3, -5, 20, 20));

    // The old item lives on, as an undo step may keep it, and moves no more ghosts.
    auto second = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
    ASSERT_EQ(second->id(), first->id());
    engine->remove({first});
    engine->add({second});
    first->applyMove({100, 0});
    second->applyMove({0, 3});
    engine->finishedModifying({second});
    EXPECT_EQ(item->frame(), Rect::make(-5, -2, 20, 20));
    second->applyMove({1, 0});
    engine->finishedModifying({second});
    EXPECT_EQ(item->frame(), Rect::make(-4, -2, 20, 20));
}

// A ghost tells "the target only moved" by the target's geometry revision alone, so every way
// the working geometry changes must move it on, and no move may.
TEST_F(OnionSkinItemTest, EveryGeometryChangeButAMoveRevisesTheTarget)
{
    const auto square = [] {
        KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, true};
        for (const platform::Point point : {platform::Point {0, 0}, {10, 0}, {10, 10}, {0, 10}}) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            node.point = point;
            subpath.nodes.push_back(node);
        }
        return KQCanvasPaths::PathGeometry {{subpath}};
    };
    const auto model = controller->shapes()->newObject(
        std::nullopt, [&](ShapeModel& shape) { shape.setGeometry(ShapeGeometry::path(square())); });
    const auto firstNode
        = [&] { return model->geometry().as<KQCanvasPaths::PathGeometry>()->subpaths[0].nodes[0].id; };
    struct Case {
        const char* name;
        bool revises;
        std::function<void(ShapeItem&)> change;
    };
    const std::vector<Case> cases {
        {"move", false,
            [](ShapeItem& item) {
                item.applyMove({3, -2});
            }},
        {"move back", false,
            [&](ShapeItem& item) {
                item.revertMove({-7, 1}, *engine);
            }},
        {"node moved inside the frame", true,
            [&](ShapeItem& item) {
                auto path = square();
                path.subpaths[0].nodes[1].point = {10, 4};
                path.subpaths[0].nodes[2].point = {6, 10};
                item.replacePathGeometry(path);
            }},
        {"corner rounded", true,
            [&](ShapeItem& item) { item.setCornerRadius(2, KQCanvasCore::CornerID::node(firstNode())); }},
        {"geometry replaced", true,
            [](ShapeItem& item) {
                item.setBaseGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)));
            }},
        {"corner radii", true,
            [](ShapeItem& item) { item.setCornerRadii(OrvaneCore::CornerRadii::uniform(1)); }},
        {"reloaded from the model", true, [&](ShapeItem& item) { item.update(*model, Weight::regular); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto item = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
        engine->add({item});
        const auto before = item->geometryRevision();
        each.change(*item);
        EXPECT_EQ(item->geometryRevision() != before, each.revises);
        engine->remove({item});
    }
    // Two items of one model never share a revision, so a ghost cannot mistake one for the other.
    const ShapeItem one(model, layerID(), Weight::regular);
    const ShapeItem other(model, layerID(), Weight::regular);
    EXPECT_NE(one.geometryRevision(), other.geometryRevision());
}

// The ghost of a shape follows a move as a whole, and is worked out again when an edit of the
// target's geometry that keeps its frame is undone and the target reloaded from the model.
TEST_F(OnionSkinItemTest, AnUndoneEditReachesTheGhostAndAMoveOnlyMovesIt)
{
    const auto stroked = [](OnionSkinItem::Setup& setup) {
        setup.strokeColour = setup.tint;
        setup.strokeWidth = 2;
    };
    auto model = shape(Rect::make(0, 0, 10, 10), Rect::make(-5, -5, 20, 20));
    auto target = std::make_shared<ShapeItem>(model, layerID(), Weight::regular);
    engine->add({target});
    auto item = ghost(model, target->id(), stroked);
    item->layoutDependenciesDidUpdate(*engine);
    const platform::GraphicsPath outline = item->localOutline();
    const platform::GraphicsPath source = item->inkMemo()->source;

    target->applyMove({2.5, 1});
    engine->finishedModifying({target});
    EXPECT_EQ(item->localOutline(), outline);
    EXPECT_EQ(item->inkMemo()->source, source) << "a move worked the ghost out again";
    EXPECT_EQ(item->frame().origin, (platform::Point {-2.5, -4}));
    target->revertMove({0, 0}, *engine);
    engine->finishedModifying({target});

    // Rounding the corners of every weight keeps the frame but changes what the ghost shows.
    undo.beginUndoGrouping();
    std::map<Weight, ShapeGeometry> rounded;
    for (const Weight weight : OrvaneCore::allWeights)
        rounded.emplace(weight,
            ShapeGeometry::roundedRectangle(
                model->geometry(weight).bounds(), OrvaneCore::CornerRadii::uniform(4)));
    OrvaneCore::setGeometryAcrossWeights(*model, rounded);
    undo.endUndoGrouping();
    target->update(*model, Weight::regular);
    engine->finishedModifying({target});
    EXPECT_NE(item->localOutline(), outline) << "the edit did not reach the ghost";
    undo.undo();
    target->update(*model, Weight::regular);
    engine->finishedModifying({target});
    EXPECT_EQ(item->localOutline(), outline) << "the undone edit did not reach the ghost";
}

} // namespace

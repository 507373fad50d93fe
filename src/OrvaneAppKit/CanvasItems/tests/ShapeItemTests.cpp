/*
 * Follows a shape item through its life: built from a model at one weight, edited on the canvas,
 * written back, undone and duplicated. Edits change the item alone; writeBack then stores them,
 * and for a shape linked across weights it carries the change to the other masters, or unlinks or
 * replaces them if it cannot. The engine's presentation and the item must be at the same weight,
 * which the fixture's present takes care of. Most tests compare stored geometry per weight, using
 * rectangles whose numbers show which master was touched.
 */
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UndoManager.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;

// Holds a document with one layer, an undo manager wired to its controller, and an engine to
// present items in.
class ShapeItemTest : public ::testing::Test {
protected:
    // Installs the manual queue before the controller and engine are built, then creates the layer
    // that addShape puts every shape into.
    ShapeItemTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
        layer = controller->layers()->newObject();
    }
    ~ShapeItemTest() override { platform::MainQueue::install(previousQueue); }

    std::shared_ptr<ShapeModel> addShape(const ShapeGeometry& geometry)
    {
        return controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(geometry);
            shape.setParentLayerID(layer->id());
        });
    }

    // A linked shape whose three masters differ: the regular geometry grown by one unit per weight
    // step on every side.
    std::shared_ptr<ShapeModel> addMasters(
        const ShapeGeometry& ultralight, const ShapeGeometry& regular, const ShapeGeometry& black)
    {
        // The shape starts with the regular geometry, then receives all three. Mind the order:
        // setMasterGeometries takes regular first, while this helper takes ultralight first.
        auto shape = addShape(regular);
        shape->setMasterGeometries(regular, ultralight, black);
        return shape;
    }

    // Switches the engine to the weight before building the item at that same weight, so that what
    // the item shows and what writeBack stores concern one master.
    std::shared_ptr<ShapeItem> present(const std::shared_ptr<ShapeModel>& shape, Weight weight)
    {
        auto presentation = engine->presentation();
        presentation.weight = weight;
        engine->setPresentation(presentation);
        auto item = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), weight);
        engine->add({item});
        return item;
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    // Declared before the controller, which keeps a pointer to it, so it is destroyed after it.
    // Grouping by event is off, so tests that look at undo open and close their groups themselves.
    platform::UndoManager undo {platform::UndoManager::GroupsByEvent::No};
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create(&undo);
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
};

// The three share the centre (20, 20) and differ in size: 20, 22 and 24 on a side. Their left
// edges at 10, 9 and 8 tell the weights apart in the checks.
const ShapeGeometry thinRect = ShapeGeometry::rectangle(Rect::make(10, 10, 20, 20));
const ShapeGeometry regularRect = ShapeGeometry::rectangle(Rect::make(9, 9, 22, 22));
const ShapeGeometry boldRect = ShapeGeometry::rectangle(Rect::make(8, 8, 24, 24));

TEST_F(ShapeItemTest, ShowsEachMasterWeightAndTheModelsFlags)
{
    auto shape = addMasters(thinRect, regularRect, boldRect);
    shape->setZOrder(7);
    shape->setLocked(true);
    shape->setVisible(false);
    for (const auto& [weight, geometry] : {std::pair {Weight::ultralight, thinRect},
             std::pair {Weight::regular, regularRect}, std::pair {Weight::black, boldRect}}) {
        // Built straight from the model and not added to the engine; what is checked here needs
        // nothing but the model and a weight.
        ShapeItem item(shape, engine->defaultLayer()->id(), weight);
        EXPECT_EQ(item.id(), shape->id().uuid);
        EXPECT_EQ(item.frame(), geometry.bounds());
        EXPECT_EQ(item.resolvedGeometry(), geometry);
        EXPECT_EQ(item.zIndex(), 7);
        EXPECT_TRUE(item.isLocked());
        EXPECT_TRUE(item.isHidden());
    }
}

TEST_F(ShapeItemTest, RoundedRectangleKeepsItsRadiiApartAndZeroRadiiStoreARectangle)
{
    auto shape = addShape(
        ShapeGeometry::roundedRectangle(Rect::make(0, 0, 40, 20), OrvaneCore::CornerRadii::uniform(4)));
    auto item = present(shape, Weight::regular);
    EXPECT_EQ(item->cornerRadii(), OrvaneCore::CornerRadii::uniform(4));
    // With all radii at zero the item resolves to the plain rectangle kind, not to a rounded
    // rectangle with zero radii, and that is also what gets stored.
    item->setCornerRadii(OrvaneCore::CornerRadii::zero());
    EXPECT_EQ(item->resolvedGeometry(), ShapeGeometry::rectangle(Rect::make(0, 0, 40, 20)));
    item->writeBack(*engine);
    EXPECT_EQ(shape->geometry(), ShapeGeometry::rectangle(Rect::make(0, 0, 40, 20)));
}

TEST_F(ShapeItemTest, ResizedShapeMapsItsBaseGeometryOntoTheFrame)
{
    auto shape = addShape(ShapeGeometry::ellipse(Rect::make(0, 0, 10, 10)));
    auto item = present(shape, Weight::regular);
    // The base circle stays 10 by 10 and is mapped onto the new frame, 2 times wider and 4 times
    // taller.
    item->setFrame(Rect::make(5, 5, 20, 40));
    EXPECT_EQ(item->resolvedGeometry(), ShapeGeometry::ellipse(Rect::make(5, 5, 20, 40)));
    EXPECT_EQ(item->supportedResizeHandles().size(), 8u);
    EXPECT_FALSE(item->proposeShear({1, 1}, *engine));
    EXPECT_TRUE(item->proposeShear({0.5, 0.5}, *engine));
}

// After writing back, the outline an item draws is the one an item made afresh from the model
// draws: the outline kept from before the write may serve only when the write changed nothing
// but the item's place.
TEST_F(ShapeItemTest, AWrittenBackShapeDrawsTheOutlineTheModelNowGives)
{
    const auto rounded
        = ShapeGeometry::roundedRectangle(Rect::make(0, 0, 40, 20), OrvaneCore::CornerRadii::uniform(4));
    const auto star = ShapeGeometry::star(OrvaneCore::StarGeometry::make({15, 15}, {15, 15}, 5, 0.5));
    struct Case {
        const char* name;
        ShapeGeometry geometry;
        std::function<void(ShapeItem&)> edit;
    };
    // The first two cases just move the item, so the kept outline may be shifted along. The others
    // change its form, and there an outline from before the edit would be wrong.
    const std::vector<Case> cases {
        {"moved", rounded,
            [](ShapeItem& item) {
                item.applyMove({3.25, -1.5});
            }},
        {"moved star", star,
            [](ShapeItem& item) {
                item.applyMove({0.1, 7});
            }},
        {"rounder", rounded,
            [](ShapeItem& item) { item.setCornerRadii(OrvaneCore::CornerRadii::uniform(9)); }},
        {"resized", star, [](ShapeItem& item) { item.setFrame(Rect::make(4, 4, 60, 12)); }},
        {"moved, then resized", rounded,
            [](ShapeItem& item) {
                // Asking for the path between the two edits makes the item build an outline for
                // the moved shape, which the resize must then discard.
                item.applyMove({5, 5});
                (void)item.path();
                item.setFrame(Rect::make(5, 5, 10, 30));
            }},
    };
    // Compares two outlines element by element with a small tolerance, since a shifted outline and
    // one built anew may differ by rounding. The checks on size and type come first so that the
    // indexes into b stay in range.
    const auto expectNear = [](const platform::GraphicsPath& drawn, const platform::GraphicsPath& fresh,
                                const std::string& when) {
        const auto a = drawn.elements();
        const auto b = fresh.elements();
        ASSERT_EQ(a.size(), b.size()) << when;
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i].type, b[i].type) << when;
            for (std::size_t p = 0; p < a[i].usedPoints().size(); ++p) {
                EXPECT_NEAR(a[i].usedPoints()[p].x, b[i].usedPoints()[p].x, 1e-9) << when;
                EXPECT_NEAR(a[i].usedPoints()[p].y, b[i].usedPoints()[p].y, 1e-9) << when;
            }
        }
    };
    for (const Case& test : cases) {
        auto shape = addShape(test.geometry);
        // The path is requested once before the edit, so that there is an older outline which
        // could wrongly be reused.
        auto item = present(shape, Weight::regular);
        (void)item->path();
        test.edit(*item);
        item->writeBack(*engine);
        // Has no earlier outline to fall back on, so it shows what the model gives now.
        const ShapeItem fresh(shape, engine->defaultLayer()->id(), Weight::regular);
        expectNear(item->path().graphicsPath(), fresh.path().graphicsPath(), test.name);
        // An edit after the write draws the edit.
        item->setFrame(Rect::make(1, 2, 13, 17));
        // A copy taken before the second write, so it can be compared with what the model yields
        // after it.
        const platform::GraphicsPath edited = item->path().graphicsPath();
        item->writeBack(*engine);
        const ShapeItem again(shape, engine->defaultLayer()->id(), Weight::regular);
        expectNear(edited, again.path().graphicsPath(), std::string(test.name) + ", edited after");
        expectNear(item->path().graphicsPath(), again.path().graphicsPath(),
            std::string(test.name) + ", written again");
    }
}

TEST_F(ShapeItemTest, LineFollowsItsEndpointsAndRestoresThemWhenATransformIsCancelled)
{
    auto shape = addShape(ShapeGeometry::line({0, 0}, {10, 5}));
    auto item = present(shape, Weight::regular);
    // A line is handled by its two ends: it has no selection outline or resize handles and is
    // changed through selection transforms.
    EXPECT_FALSE(item->drawsSelectionOutline());
    EXPECT_TRUE(item->supportedResizeHandles().empty());
    EXPECT_TRUE(item->prefersSelectionTransform());

    item->applyMove({2, 3});
    EXPECT_EQ(item->resolvedGeometry(), ShapeGeometry::line({2, 3}, {12, 8}));

    // Without a beginSelectionTransform there are no captured endpoints to work from, so the
    // scaling is ignored. Had it applied, the line would run from (4, 6) to (24, 16).
    item->applySelectionTransform(platform::AffineTransform::scale(2, 2), *engine);
    EXPECT_EQ(item->resolvedGeometry(), ShapeGeometry::line({2, 3}, {12, 8})) << "no capture, no change";

    // Captures the endpoints. The transform moves (2, 3) and (12, 8) by 5 to (7, 3) and (17, 8),
    // and the frame follows.
    item->beginSelectionTransform(*engine);
    item->applySelectionTransform(platform::AffineTransform::translation(5, 0), *engine);
    EXPECT_EQ(item->resolvedGeometry(), ShapeGeometry::line({7, 3}, {17, 8}));
    EXPECT_EQ(item->frame(), Rect::make(7, 3, 10, 5));
    // Passing false cancels the transform, which brings back both the endpoints and the frame as
    // captured.
    item->endSelectionTransform(false, *engine);
    EXPECT_EQ(item->resolvedGeometry(), ShapeGeometry::line({2, 3}, {12, 8}));
    EXPECT_EQ(item->frame(), Rect::make(2, 3, 10, 5));
}

TEST_F(ShapeItemTest, PinnedPivotMovesWithTheShapeOnlyWhenTheModelHasACentre)
{
    auto plain = addShape(regularRect);
    auto plainItem = present(plain, Weight::regular);
    plainItem->applyMove({10, 0});
    EXPECT_FALSE(plainItem->placement().pinnedPivot);

    auto turned = addShape(regularRect);
    // The last value is an explicit centre at (20, 20). Moving the item by 10 has to carry it to
    // (30, 20), or the shape would turn about the place it came from.
    turned->setBaseTransform({0.5, 0, 0, platform::Point {20, 20}});
    auto turnedItem = present(turned, Weight::regular);
    turnedItem->applyMove({10, 0});
    EXPECT_EQ(turnedItem->placement().pinnedPivot, (platform::Point {30, 20}));
}

TEST_F(ShapeItemTest, WritingBackWithoutRotationOrShearStoresNoCentre)
{
    auto shape = addShape(regularRect);
    shape->setBaseTransform({0.5, 0, 0, platform::Point {20, 20}});
    auto item = present(shape, Weight::regular);
    // With the rotation gone the centre has no effect, so the stored transform must equal a
    // default one. A leftover (20, 20) would make the comparison fail.
    item->setRotation(0);
    item->writeBack(*engine);
    EXPECT_EQ(shape->transform(Weight::regular), OrvaneCore::ObjectTransform {});
}

TEST_F(ShapeItemTest, UnlinkedShapeWritesOnlyThePresentedWeight)
{
    auto shape = addMasters(thinRect, regularRect, boldRect);
    // Without the link, the move may reach just the black master: its left edge goes from 8 to 18
    // while the others keep 9 and 10.
    shape->setLinkGeometryAcrossWeights(false);
    auto item = present(shape, Weight::black);
    item->applyMove({10, 0});
    item->writeBack(*engine);
    EXPECT_EQ(shape->geometry(Weight::black), ShapeGeometry::rectangle(Rect::make(18, 8, 24, 24)));
    EXPECT_EQ(shape->geometry(Weight::regular), regularRect);
    EXPECT_EQ(shape->geometry(Weight::ultralight), thinRect);
    // After the write the base geometry is the stored one, so a following edit starts from there
    // and does not apply the move twice.
    EXPECT_EQ(item->baseBounds(), item->frame()) << "the item rebases on what it wrote";
}

TEST_F(ShapeItemTest, LinkedMoveReachesEveryWeightAsOneUndoStep)
{
    auto shape = addMasters(thinRect, regularRect, boldRect);
    auto item = present(shape, Weight::black);
    item->applyMove({10, 0});
    // Opened by hand because the undo manager does not group by event. The change group inside it
    // gathers the writes to the three masters, so that a single undo reverts them all.
    undo.beginUndoGrouping();
    controller->performChangeGroup([&] { item->writeBack(*engine); });
    undo.endUndoGrouping();
    // Each master moves by the same 10 from its own place: 8 to 18, 9 to 19 and 10 to 20.
    EXPECT_EQ(shape->geometry(Weight::black), ShapeGeometry::rectangle(Rect::make(18, 8, 24, 24)));
    EXPECT_EQ(shape->geometry(Weight::regular), ShapeGeometry::rectangle(Rect::make(19, 9, 22, 22)));
    EXPECT_EQ(shape->geometry(Weight::ultralight), ShapeGeometry::rectangle(Rect::make(20, 10, 20, 20)));
    undo.undo();
    EXPECT_EQ(shape->geometry(Weight::black), boldRect);
    EXPECT_EQ(shape->geometry(Weight::regular), regularRect);
    EXPECT_EQ(shape->geometry(Weight::ultralight), thinRect);
}

TEST_F(ShapeItemTest, LinkedRoundingChangeKeepsEachWeightsPlace)
{
    // Rounds a plain rectangle and keeps its frame. It reads the frame through as, so it must be
    // given a geometry of the Rectangle kind.
    auto rounded = [](const ShapeGeometry& rect, double radius) {
        return ShapeGeometry::roundedRectangle(
            rect.as<ShapeGeometry::Rectangle>()->frame, OrvaneCore::CornerRadii::uniform(radius));
    };
    auto shape = addMasters(rounded(thinRect, 2), rounded(regularRect, 2), rounded(boldRect, 2));
    auto item = present(shape, Weight::regular);
    // Just the radius changes from 2 to 5 in every weight; each keeps its own frame.
    item->setCornerRadii(OrvaneCore::CornerRadii::uniform(5));
    item->writeBack(*engine);
    EXPECT_EQ(shape->geometry(Weight::ultralight), rounded(thinRect, 5));
    EXPECT_EQ(shape->geometry(Weight::regular), rounded(regularRect, 5));
    EXPECT_EQ(shape->geometry(Weight::black), rounded(boldRect, 5));

    // Here the masters begin as plain rectangles and the edit is made at ultralight, so rounding
    // has to turn the other weights into rounded rectangles too.
    auto square = addMasters(thinRect, regularRect, boldRect);
    auto squareItem = present(square, Weight::ultralight);
    squareItem->setCornerRadii(OrvaneCore::CornerRadii::uniform(3));
    squareItem->writeBack(*engine);
    EXPECT_EQ(square->geometry(Weight::ultralight), rounded(thinRect, 3));
    EXPECT_EQ(square->geometry(Weight::black), rounded(boldRect, 3));
}

TEST_F(ShapeItemTest, LinkedStarParameterEditReachesEveryWeightAndKeepsTheirSizes)
{
    // The radius is what sets the three masters apart, at 20, 25 and 30; the other parameters are
    // equal.
    auto star = [](double radius) {
        return ShapeGeometry::star(OrvaneCore::StarGeometry::make({50, 50}, {radius, radius}, 5, 0.45));
    };
    auto shape = addMasters(star(20), star(25), star(30));
    auto item = present(shape, Weight::black);
    // Copies the star out before the temporary geometry ends with this statement.
    auto edited = *star(30).as<OrvaneCore::StarGeometry>();
    edited.innerRatio = 0.7;
    edited.points = 7;
    item->setBaseGeometry(ShapeGeometry::star(edited));
    item->writeBack(*engine);

    EXPECT_TRUE(shape->linkGeometryAcrossWeights());
    for (const auto& [weight, radius] : {std::pair {Weight::ultralight, 20.0},
             std::pair {Weight::regular, 25.0}, std::pair {Weight::black, 30.0}}) {
        const auto geometry = shape->geometry(weight);
        const auto* stored = geometry.as<OrvaneCore::StarGeometry>();
        ASSERT_NE(stored, nullptr);
        EXPECT_DOUBLE_EQ(stored->innerRatio, 0.7);
        EXPECT_EQ(stored->points, 7);
        // The ratio and point count travel to all weights, but the sizes do not: ultralight still
        // measures 20, not the 30 of the edited master.
        EXPECT_DOUBLE_EQ(stored->radii.width, radius);
    }
}

TEST_F(ShapeItemTest, LinkedPathEditNoMapExplainsUnlinksAndKeepsTheOtherWeights)
{
    const auto thin = *thinRect.asEditablePath(OrvaneCore::CornerStyle::circular);
    const auto regular = *regularRect.asEditablePath(OrvaneCore::CornerStyle::circular);
    const auto bold = *boldRect.asEditablePath(OrvaneCore::CornerStyle::circular);
    auto shape = addMasters(thin, regular, bold);
    // Read back from the model, so the final checks compare stored geometry with stored geometry.
    const auto thinStored = shape->geometry(Weight::ultralight);
    const auto regularStored = shape->geometry(Weight::regular);
    auto item = present(shape, Weight::black);
    auto edited = shape->geometry(Weight::black);
    // Moves one node of a copy; the model sees nothing until the write. A single displaced node
    // matches no mapping that could be applied to the other weights, so the shape is unlinked and
    // they keep their paths.
    edited.as<OrvaneCore::PathGeometry>()->subpaths[0].nodes[1].point = {40, 2};
    item->setBaseGeometry(edited);

    undo.beginUndoGrouping();
    item->writeBack(*engine);
    undo.endUndoGrouping();
    // The action name tells the user that the write did more than store the edit.
    EXPECT_EQ(undo.undoActionName(), ShapeItem::unlinkedWeightsActionName);
    EXPECT_FALSE(shape->linkGeometryAcrossWeights());
    EXPECT_EQ(shape->geometry(Weight::black), edited);
    EXPECT_EQ(shape->geometry(Weight::ultralight), thinStored);
    EXPECT_EQ(shape->geometry(Weight::regular), regularStored);
}

TEST_F(ShapeItemTest, LinkedChangeOfKindReplacesEveryWeightAndSaysSo)
{
    auto shape = addMasters(thinRect, regularRect, boldRect);
    auto item = present(shape, Weight::regular);
    // An ellipse cannot be worked into rectangle masters. The shape drops its per-weight geometry,
    // and every weight then shows the new ellipse.
    item->setBaseGeometry(ShapeGeometry::ellipse(Rect::make(0, 0, 10, 10)));
    undo.beginUndoGrouping();
    item->writeBack(*engine);
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), ShapeItem::replacedWeightsActionName);
    EXPECT_FALSE(shape->hasPerWeightGeometry());
    EXPECT_EQ(shape->geometry(Weight::black), ShapeGeometry::ellipse(Rect::make(0, 0, 10, 10)));
}

TEST_F(ShapeItemTest, DuplicateIsBuiltAtThePresentedWeightAndOwnsItsClone)
{
    auto shape = addMasters(thinRect, regularRect, boldRect);
    auto item = present(shape, Weight::black);
    // Read before duplicating, because the copy takes this index and the engine's next one may
    // then differ.
    const auto expectedZ = engine->nextZIndex(item->parentContainerID());
    auto copy = std::dynamic_pointer_cast<ShapeItem>(item->duplicate(*engine));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isProvisional());
    EXPECT_EQ(copy->frame(), boldRect.bounds());
    EXPECT_EQ(copy->zIndex(), expectedZ);
    // The copy holds on to its cloned model itself, as the document does not contain it yet.
    ASSERT_TRUE(copy->ownedClone());
    EXPECT_EQ(copy->model(), copy->ownedClone());
    EXPECT_NE(copy->ownedClone()->id(), shape->id());
    EXPECT_EQ(controller->shapes()->count(), 1u) << "the clone is not in the document yet";
    EXPECT_EQ(engine->findItem(copy->id()), copy);

    // The clone is linked like its source, so the move by 5 takes black from 8 to 13 and
    // ultralight from 10 to 15.
    copy->applyMove({5, 0});
    copy->writeBack(*engine);
    EXPECT_EQ(
        copy->ownedClone()->geometry(Weight::black), ShapeGeometry::rectangle(Rect::make(13, 8, 24, 24)));
    EXPECT_EQ(copy->ownedClone()->geometry(Weight::ultralight),
        ShapeGeometry::rectangle(Rect::make(15, 10, 20, 20)));
}

TEST_F(ShapeItemTest, ItemWhoseModelIsGoneNeitherWritesNorDuplicates)
{
    std::shared_ptr<ShapeItem> item;
    {
        // Made without the controller, so this local pointer is the only thing that keeps the
        // model alive. When the block ends the model is gone and the item is left without one.
        auto shape = std::make_shared<ShapeModel>(KQFile::ModelID::random(ShapeModel::modelType()));
        shape->setGeometry(regularRect);
        item = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), Weight::regular);
    }
    // The edit still works on the item; writing back must do nothing, without failing, and
    // duplicating returns null.
    item->applyMove({1, 1});
    item->writeBack(*engine);
    EXPECT_EQ(item->duplicate(*engine), nullptr);
}

TEST_F(ShapeItemTest, ContainerTransformAppliesTheInnermostGroupFirstAndSurvivesACycle)
{
    auto outer = controller->groups()->newObject(std::nullopt, [](OrvaneCore::GroupModel& group) {
        group.setOffset({100, 0});
    });
    auto inner = controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& group) {
        group.setScale({2, 2});
        group.setParentGroupID(outer->id());
    });
    auto shape = addShape(regularRect);
    shape->setParentGroupID(inner->id());
    const auto transform = ShapeItem::containerTransform(*shape, Weight::regular);
    // The inner scale comes first: (1, 1) becomes (2, 2), and the outer offset makes it (102, 2).
    // The other order would give (202, 2).
    EXPECT_EQ(transform.apply(platform::Point {1, 1}), (platform::Point {102, 2}));

    // Makes the two groups each other's parent. The walk up the parents has to end by itself and
    // still return finite numbers.
    outer->setParentGroupID(inner->id());
    const auto looped = ShapeItem::containerTransform(*shape, Weight::regular);
    EXPECT_TRUE(std::isfinite(looped.a) && std::isfinite(looped.tx));
}

} // namespace
} // namespace OrvaneAppKit

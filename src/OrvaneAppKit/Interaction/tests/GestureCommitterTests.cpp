#include "OrvaneAppKit/CanvasItems/FrozenContainers.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneAppKit/Interaction/GestureCommitter.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/ValueJSON.h"
#include "platform/foundation/TaskPool.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace OrvaneAppKit {
namespace {

TEST(GestureCommitterTest, ToolsNameWhatTheyCreate)
{
    const std::pair<ToolKind, const char*> cases[] = {
        {ToolKind::select, "Shape"},
        {ToolKind::pen, "Path"},
        {ToolKind::pencil, "Freehand Stroke"},
        {ToolKind::cut, "Shape"},
        {ToolKind::rectangle, "Rectangle"},
        {ToolKind::roundedRectangle, "Rounded Rectangle"},
        {ToolKind::ellipse, "Ellipse"},
        {ToolKind::line, "Line"},
        {ToolKind::polygon, "Polygon"},
        {ToolKind::star, "Star"},
        {ToolKind::wave, "Wave"},
        {ToolKind::text, "Text"},
    };
    for (const auto& [tool, name] : cases)
        EXPECT_EQ(creationName(tool), name);
}

struct CommitSample {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();
    Testing::PostedNames posted {viewModel.get()};

    std::shared_ptr<ShapeItem> item(const std::string& name) const
    {
        for (const auto& each : document.controller->shapes()->all()) {
            if (each->name() == name)
                return viewModel->items().item(*each);
        }
        return nullptr;
    }
};

TEST(GestureCommitterTest, AMoveWithoutAGestureIsOneStepNamedMove)
{
    CommitSample sample;
    const auto dot = sample.item("Dot");
    ASSERT_TRUE(dot);
    const auto before = dot->frame();
    auto& undo = *sample.document.undo;
    undo.beginUndoGrouping();
    dot->applyMove(platform::Point {7, 3});
    sample.viewModel->commitModifiedItems({dot});
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Move");
    EXPECT_EQ(sample.posted.without(Testing::PostedNames::canvasSelectionDidChange),
        std::vector<std::string> {Testing::PostedNames::modelDidChange});
    undo.undo();
    EXPECT_EQ(sample.item("Dot")->frame(), before) << "the move is undone as one step";
}

TEST(GestureCommitterTest, NothingModelBackedCommitsNothing)
{
    CommitSample sample;
    sample.viewModel->commitModifiedItems({});
    EXPECT_TRUE(sample.posted.names.empty());
}

TEST(GestureCommitterTest, ProvisionalCopiesNameTheStepDuplicate)
{
    CommitSample sample;
    auto& engine = *sample.viewModel->engine();
    const auto copy = std::dynamic_pointer_cast<ShapeItem>(sample.item("Dot")->duplicate(engine));
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->isProvisional());
    EXPECT_EQ(copy->provisionalActionName(), "Duplicate");
    const auto frame = sample.item("Frame");
    EXPECT_EQ(GestureCommitter::undoActionName(engine, {{copy, frame}, std::nullopt}), "Duplicate");
    EXPECT_EQ(GestureCommitter::undoActionName(engine, {{frame}, std::nullopt}), "Move")
        << "no gesture current";
}

// What the user sees in the Edit menu: the gesture's own name, "Move" for a report outside any
// gesture, and the provisional items' name over both.
TEST(GestureCommitterTest, TheStepTakesTheEditsName)
{
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"Round Corners", "Round Corners"},
        {"Resize", "Resize"},
        {std::nullopt, "Move"},
    };
    for (const auto& [edit, shown] : cases) {
        CommitSample sample;
        const auto dot = sample.item("Dot");
        auto& undo = *sample.document.undo;
        undo.beginUndoGrouping();
        dot->applyMove(platform::Point {7, 3});
        sample.viewModel->engine()->finish({{dot}, edit});
        undo.endUndoGrouping();
        EXPECT_EQ(undo.undoActionName(), shown);
    }
    CommitSample sample;
    auto& engine = *sample.viewModel->engine();
    const auto copy = sample.item("Dot")->duplicate(engine);
    EXPECT_EQ(GestureCommitter::undoActionName(engine, {{copy}, "Move"}), "Duplicate");
}

// An item whose write-back fails part way through a commit.
class FailingWriter : public KQCanvasCore::LayoutItem, public ModelWritingItem {
public:
    FailingWriter()
        : LayoutItem(platform::UUID::random(), platform::Rect::make(0, 0, 1, 1), platform::UUID::random())
    {
    }
    void writeBack(KQCanvasCore::BaseLayoutEngine&) override { throw std::runtime_error("write failed"); }
};

TEST(GestureCommitterTest, AThrowingWriteClosesTheGroupAndGivesTheMutatingFlagBack)
{
    for (const bool wasMutating : {false, true}) {
        CommitSample sample;
        int batches = 0;
        const auto token = sample.document.controller->shapes()->changePublisher().subscribe(
            [&](const auto&) { ++batches; });
        const auto dot = sample.item("Dot");
        sample.viewModel->setMutating(wasMutating);
        dot->applyMove(platform::Point {7, 3});
        EXPECT_THROW(sample.viewModel->commitModifiedItems({dot, std::make_shared<FailingWriter>()}),
            std::runtime_error);
        EXPECT_EQ(sample.viewModel->isMutating(), wasMutating);
        EXPECT_EQ(batches, 1) << "the dot's write reached the observers: the group closed";
        dot->applyMove(platform::Point {1, 1});
        sample.viewModel->commitModifiedItems({dot});
        EXPECT_EQ(batches, 2) << "the next commit is a group of its own";
    }
}

TEST(GestureCommitterTest, AGestureNeverChangesALockedOrHiddenObject)
{
    const std::pair<const char*, std::function<void(OrvaneCore::ShapeModel&)>> cases[] = {
        {"locked shape", [](OrvaneCore::ShapeModel& shape) { shape.setLocked(true); }},
        {"hidden layer", [](OrvaneCore::ShapeModel& shape) { shape.parentLayer()->setVisible(false); }},
        {"locked layer", [](OrvaneCore::ShapeModel& shape) { shape.parentLayer()->setLocked(true); }},
    };
    for (const auto& [what, freeze] : cases) {
        CommitSample sample;
        freeze(*sample.item("Dot")->model());
        const auto dot = sample.item("Dot");
        sample.posted.names.clear();
        sample.document.undo->removeAllActions();
        const auto before = dot->frame();
        dot->applyMove(platform::Point {7, 3});
        sample.viewModel->commitModifiedItems({dot});
        EXPECT_EQ(dot->frame(), before) << what << ": put back from the model";
        EXPECT_FALSE(sample.document.undo->canUndo()) << what;
        EXPECT_TRUE(sample.posted.without(Testing::PostedNames::canvasSelectionDidChange).empty()) << what;
    }
}

// The containers above an object freeze it as well, whatever their kind: here the dot sits in a
// group in the content slot of a clip mask.
TEST(GestureCommitterTest, AGestureNeverChangesAnObjectInALockedOrHiddenContainer)
{
    using OrvaneCore::ClipMaskModel;
    using OrvaneCore::GroupModel;
    const std::pair<const char*, std::function<void(GroupModel&, ClipMaskModel&)>> cases[] = {
        {"locked group", [](GroupModel& group, ClipMaskModel&) { group.setLocked(true); }},
        {"hidden group", [](GroupModel& group, ClipMaskModel&) { group.setVisible(false); }},
        {"locked clip mask", [](GroupModel&, ClipMaskModel& clip) { clip.setLocked(true); }},
        {"hidden clip mask", [](GroupModel&, ClipMaskModel& clip) { clip.setVisible(false); }},
    };
    for (const auto& [what, freeze] : cases) {
        CommitSample sample;
        const auto model = sample.item("Dot")->model();
        const auto clip = sample.document.controller->clipMasks()->newObject(
            std::nullopt, [&](ClipMaskModel& made) { made.setParentLayerID(model->parentLayerID()); });
        const auto group
            = sample.document.controller->groups()->newObject(std::nullopt, [&](GroupModel& made) {
                  made.setClipMaskID(clip->id());
                  made.setClipRole(1);
              });
        ASSERT_TRUE(model->home(group)) << what;
        freeze(*group, *clip);
        const auto dot = sample.item("Dot");
        ASSERT_TRUE(dot) << what;
        sample.posted.names.clear();
        sample.document.undo->removeAllActions();
        const auto before = dot->frame();
        dot->applyMove(platform::Point {7, 3});
        sample.viewModel->commitModifiedItems({dot});
        EXPECT_EQ(dot->frame(), before) << what << ": put back from the model";
        EXPECT_FALSE(sample.document.undo->canUndo()) << what;
    }
}

TEST(GestureCommitterTest, ADraggedGuideIsOneMoveGuideStepWithoutAModelNotice)
{
    CommitSample sample;
    const auto alternate = sample.viewModel->activeAlternate();
    const auto id = platform::UUID::random();
    alternate->setCustomGuides({OrvaneCore::GuideLine(
        id, OrvaneCore::GuideLine::Axis::vertical, OrvaneCore::Weighted<double>(100.0), true)});
    const auto sync = std::dynamic_pointer_cast<IncrementalSync>(sample.viewModel->modelChangeHandler());
    const auto item = sync->guideItems()->guideItemsByID().at(id);
    sample.posted.names.clear();
    auto& undo = *sample.document.undo;
    undo.beginUndoGrouping();
    item->setLineValue(110);
    sample.viewModel->commitModifiedItems({item});
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Move Guide");
    EXPECT_EQ(alternate->customGuides().front().positions, OrvaneCore::Weighted<double>(110.0));
    EXPECT_TRUE(sample.posted.without(Testing::PostedNames::canvasSelectionDidChange).empty());
}

// Many paths, each with handles and an inner radius on some nodes so that every kind of member is
// written, at positions whose numbers take long texts.
std::vector<OrvaneCore::ShapeGeometry> dropPaths(std::size_t count)
{
    std::vector<OrvaneCore::ShapeGeometry> paths;
    for (std::size_t index = 0; index < count; ++index) {
        const double x = 3.1 * double(index) + 0.1;
        KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, index % 3 != 0};
        for (int corner = 0; corner < 5; ++corner) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            node.point = {x + corner * 1.7, (corner % 2) * 2.3 + 1e-7};
            if (corner % 2 == 0) {
                node.controlIn = platform::Point {node.point.x - 1.0 / 3, node.point.y};
                node.controlOut = platform::Point {node.point.x + 1.0 / 3, node.point.y + 0.5};
                node.handleMode = KQCanvasPaths::PathHandleMode::smooth;
            }
            if (corner == 3) {
                node.cornerRadius = 0.25;
                node.minimumInnerRadius = 0.125;
            }
            subpath.nodes.push_back(node);
        }
        paths.push_back(OrvaneCore::ShapeGeometry::path(KQCanvasPaths::PathGeometry {{subpath}}));
    }
    return paths;
}

// A document of the paths on one layer, every one shown as a canvas item.
struct DropDocument {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    std::vector<std::shared_ptr<ShapeItem>> items;

    // Read back from their records as a file loads them, when asked, before the canvas shows them.
    explicit DropDocument(const std::vector<OrvaneCore::ShapeGeometry>& paths, bool readBack = false)
    {
        const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "drop");
        for (std::size_t index = 0; index < paths.size(); ++index) {
            shapes.push_back(
                document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                    shape.setName("Path " + std::to_string(index));
                    shape.setParentLayerID(skeleton.layer->id());
                    shape.setZOrder(std::int64_t(index));
                    shape.setGeometry(paths[index]);
                }));
        }
        if (readBack) {
            for (const auto& shape : shapes) {
                EXPECT_TRUE(shape->decode(*shape->encode()).has_value());
            }
        }
        document.undo->removeAllActions();
        viewModel = document.open();
        document.queue->runUntilIdle();
        for (const auto& shape : shapes)
            items.push_back(viewModel->items().item(*shape));
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> texts;
        for (const auto& shape : shapes)
            texts.push_back(shape->geometryJSON().text());
        return texts;
    }
};

// Dropped together, the moved shapes' texts are encoded side by side ahead of the write-back; one
// by one, each is encoded as it is written. Either way the texts stored, undone and redone are
// the same bytes, the general encoder's, and read back as the geometry each item wrote.
TEST(GestureCommitterTest, ADropOfManyShapesStoresTheTextsOneByOneWritesAndUndoesThem)
{
    const auto paths = dropPaths(40);
    DropDocument together(paths);
    DropDocument oneByOne(paths);
    const auto before = together.texts();
    ASSERT_EQ(before, oneByOne.texts());

    const platform::Point move {0.3, -1.7};
    std::vector<std::string> expected;
    for (const auto& item : together.items) {
        item->applyMove(move);
        const auto place = item->placeToWriteBack();
        ASSERT_TRUE(place);
        expected.push_back(OrvaneCore::encodeValueJSON(item->geometryToWriteBack(*place)));
    }
    auto& undo = *together.document.undo;
    undo.beginUndoGrouping();
    together.viewModel->engine()->finish(
        {KQCanvasCore::LayoutItems(together.items.begin(), together.items.end()), std::string("Move")});
    undo.endUndoGrouping();
    for (const auto& item : oneByOne.items) {
        item->applyMove(move);
        oneByOne.viewModel->commitModifiedItems({item});
    }

    const auto moved = together.texts();
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(moved, oneByOne.texts());
    for (std::size_t index = 0; index < together.shapes.size(); ++index) {
        EXPECT_EQ(together.shapes[index]->geometry(),
            OrvaneCore::decodeValueJSON<OrvaneCore::ShapeGeometry>(expected[index]))
            << index;
    }

    EXPECT_EQ(undo.undoActionName(), "Move");
    undo.undo();
    EXPECT_EQ(together.texts(), before);
    for (std::size_t index = 0; index < together.shapes.size(); ++index)
        EXPECT_EQ(together.shapes[index]->geometry(), paths[index]) << index;
    undo.redo();
    EXPECT_EQ(together.texts(), moved);
    for (std::size_t index = 0; index < together.shapes.size(); ++index) {
        EXPECT_EQ(together.shapes[index]->geometry(),
            OrvaneCore::decodeValueJSON<OrvaneCore::ShapeGeometry>(expected[index]))
            << index;
    }
}

// Shapes whose texts were read as a file loads them, with nothing decoded kept: a drop of enough
// of them to encode side by side tells each moved geometry apart from the stored one by what the item read,
// not by decoding the stored text again, and stores what a drop of freshly decoded shapes stores.
TEST(GestureCommitterTest, ADropOfShapesReadFromTheirTextsDecodesNoStoredTextAgain)
{
    const auto paths = dropPaths(40);
    DropDocument loaded(paths, true);
    DropDocument decoded(paths);
    std::vector<OrvaneCore::JSONText> read;
    for (const auto& shape : loaded.shapes)
        read.push_back(shape->geometryJSON());
    ASSERT_EQ(loaded.texts(), decoded.texts());
    OrvaneCore::DecodeCache::shared().removeAll();
    OrvaneCore::DecodeCache::forgetRecentValuesEverywhere();

    const platform::Point move {0.3, -1.7};
    for (auto* document : {&loaded, &decoded}) {
        for (const auto& item : document->items)
            item->applyMove(move);
        document->viewModel->engine()->finish(
            {KQCanvasCore::LayoutItems(document->items.begin(), document->items.end()), std::string("Move")});
    }
    for (std::size_t index = 0; index < read.size(); ++index) {
        EXPECT_FALSE(OrvaneCore::DecodeCache::recentValue(typeid(OrvaneCore::ShapeGeometry), read[index]))
            << index;
        std::lock_guard guard(OrvaneCore::DecodeCache::shared().lock);
        EXPECT_FALSE(
            OrvaneCore::DecodeCache::shared().cachedValue(typeid(OrvaneCore::ShapeGeometry), read[index]))
            << index;
    }
    EXPECT_EQ(loaded.texts(), decoded.texts());
    EXPECT_NE(loaded.texts(), std::vector<std::string>(read.size())) << "moved";
    for (std::size_t index = 0; index < read.size(); ++index)
        EXPECT_NE(loaded.shapes[index]->geometryJSON().text(), read[index].text()) << index;
}

// Holds every thread of the shared pool until released, so that what a drop hands the pool waits.
class HeldTaskPool {
public:
    HeldTaskPool()
    {
        auto& pool = platform::TaskPool::shared();
        std::latch started(std::ptrdiff_t(pool.width()));
        for (std::size_t thread = 0; thread < pool.width(); ++thread) {
            pool.post(platform::TaskPriority::UserInitiated, [this, &started] {
                started.count_down();
                m_release.wait();
            });
        }
        started.wait();
    }
    ~HeldTaskPool() { release(); }
    void release()
    {
        if (!m_released.exchange(true))
            m_release.count_down();
    }

private:
    std::latch m_release {1};
    std::atomic<bool> m_released {false};
};

// A drop writes its moved shapes back in order as their batches are encoded, taking on this thread
// the batches no pool thread took, so that it neither waits for a busy pool nor for every shape to
// be encoded before the first write. Whether the pool helps or not, the texts stored are those of
// shapes written one by one, and undo gives every shape its geometry and text back.
TEST(GestureCommitterTest, ADropWritesBackBatchByBatchAndStoresWhatOneByOneStores)
{
    const auto paths = dropPaths(100);
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "pool held" : "pool free");
        DropDocument dropped(paths);
        DropDocument oneByOne(paths);
        const auto before = dropped.texts();
        const platform::Point move {-2.9, 0.61};
        std::optional<HeldTaskPool> pool;
        if (held)
            pool.emplace();
        for (const auto& item : dropped.items)
            item->applyMove(move);
        auto& undo = *dropped.document.undo;
        undo.beginUndoGrouping();
        dropped.viewModel->engine()->finish(
            {KQCanvasCore::LayoutItems(dropped.items.begin(), dropped.items.end()), std::string("Move")});
        undo.endUndoGrouping();
        if (held) {
            EXPECT_EQ(GestureCommitter::encodedWhenWriteBackBegan(), 32u);
        }
        pool.reset();
        for (const auto& item : oneByOne.items) {
            item->applyMove(move);
            oneByOne.viewModel->commitModifiedItems({item});
        }
        EXPECT_EQ(dropped.texts(), oneByOne.texts());
        EXPECT_NE(dropped.texts(), before);
        for (std::size_t index = 0; index < paths.size(); ++index)
            EXPECT_EQ(dropped.shapes[index]->geometry(), oneByOne.shapes[index]->geometry()) << index;
        undo.undo();
        EXPECT_EQ(dropped.texts(), before);
        for (std::size_t index = 0; index < paths.size(); ++index)
            EXPECT_EQ(dropped.shapes[index]->geometry(), paths[index]) << index;
    }
}

// A drop reads what each shape's store asks of its model (the stroke, the kind of geometry it
// replaces) on the pool beside the encoding, so that no store on this thread reads its shape for
// it, and leaves this thread's recently decoded values to what is read here: each model keeps its
// path as its text's decoded form. Strokes centred and not, on open and closed paths, are stored
// as the one-by-one write-back stores them, which reads every shape itself.
TEST(GestureCommitterTest, ADropReadsWhatItsStoresAskOfTheShapesAhead)
{
    const auto paths = dropPaths(100);
    DropDocument dropped(paths);
    DropDocument oneByOne(paths);
    OrvaneCore::StrokeStyle outside = OrvaneCore::ShapeModel::defaultStroke();
    outside.alignment = OrvaneCore::StrokeAlignment::outside;
    for (auto* document : {&dropped, &oneByOne}) {
        for (std::size_t index = 0; index < paths.size(); index += 2)
            document->shapes[index]->setStroke(outside);
        document->document.queue->runUntilIdle();
        document->document.undo->removeAllActions();
    }
    const auto strokes = [](const DropDocument& document) {
        std::vector<std::string> texts;
        for (const auto& shape : document.shapes)
            texts.push_back(shape->strokeJSON().text());
        return texts;
    };
    ASSERT_EQ(strokes(dropped), strokes(oneByOne));

    const platform::Point move {1.3, -0.4};
    const std::size_t readingBefore = OrvaneCore::ShapeModel::geometryStoresReadingTheShape();
    for (const auto& item : dropped.items)
        item->applyMove(move);
    dropped.viewModel->engine()->finish(
        {KQCanvasCore::LayoutItems(dropped.items.begin(), dropped.items.end()), std::string("Move")});
    EXPECT_EQ(OrvaneCore::ShapeModel::geometryStoresReadingTheShape(), readingBefore);
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const auto& shape = *dropped.shapes[index];
        EXPECT_FALSE(
            OrvaneCore::DecodeCache::recentValue(typeid(OrvaneCore::ShapeGeometry), shape.geometryJSON()))
            << index;
        EXPECT_EQ(shape.geometry(),
            OrvaneCore::decodeValueJSON<OrvaneCore::ShapeGeometry>(shape.geometryJSON().text()))
            << index;
    }

    for (const auto& item : oneByOne.items) {
        item->applyMove(move);
        oneByOne.viewModel->commitModifiedItems({item});
    }
    EXPECT_EQ(OrvaneCore::ShapeModel::geometryStoresReadingTheShape(), readingBefore + paths.size());
    EXPECT_EQ(dropped.texts(), oneByOne.texts());
    EXPECT_EQ(strokes(dropped), strokes(oneByOne));
    EXPECT_NE(strokes(dropped), std::vector<std::string>(paths.size(), strokes(oneByOne).front()));
}

// A drop asks whether each shape may change of the chain above it only when the shape names other
// links than the one before: shapes on one layer ask once, shapes that alternate between a locked
// group and the layer ask at each change, and each is put back or written as asked one by one.
TEST(GestureCommitterTest, ADropAsksTheContainersAboveItsShapesOncePerRunOfTheSameLinks)
{
    const auto paths = dropPaths(60);
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "every third shape in a locked group" : "every shape on the layer");
        DropDocument dropped(paths);
        std::vector<bool> frozen(paths.size(), false);
        if (grouped) {
            const auto group = dropped.document.controller->groups()->newObject(
                std::nullopt, [&](OrvaneCore::GroupModel& made) {
                    made.setParentLayerID(dropped.shapes[0]->parentLayerID());
                });
            for (std::size_t index = 0; index < paths.size(); index += 3) {
                ASSERT_TRUE(dropped.shapes[index]->home(group));
                frozen[index] = true;
            }
            group->setLocked(true);
            dropped.document.queue->runUntilIdle();
            dropped.items.clear();
            for (const auto& shape : dropped.shapes)
                dropped.items.push_back(dropped.viewModel->items().item(*shape));
        }
        const auto before = dropped.texts();
        const std::size_t walkedBefore = FrozenContainers::chainsWalked();
        for (const auto& item : dropped.items)
            item->applyMove({2.5, 1});
        dropped.viewModel->engine()->finish(
            {KQCanvasCore::LayoutItems(dropped.items.begin(), dropped.items.end()), std::string("Move")});
        EXPECT_EQ(FrozenContainers::chainsWalked() - walkedBefore, grouped ? 40u : 1u);
        const auto after = dropped.texts();
        for (std::size_t index = 0; index < paths.size(); ++index)
            EXPECT_EQ(after[index] == before[index], frozen[index]) << index;
    }
}

} // namespace
} // namespace OrvaneAppKit

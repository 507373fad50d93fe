// The background compile through the editor's view model compiles what the exports compile: the
// same layers for the same alternate, with the canvas's container placements, the fillets of
// placed strokes and the glyphs of text shapes, and no advisory about a missing text outliner.

#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Export/ExportEntryPoints.h"
#include "OrvaneAppKit/Export/PreparedSymbolExport.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::CompiledLayer;
using OrvaneCore::CompiledSFLayer;
using OrvaneCore::CompositeLayer;
using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;
using platform::Rect;

// The font size is the same in every text here, so the texts differ only in their characters and
// baseline.
OrvaneCore::TextGeometry compiledText(std::string string, platform::Point baseline)
{
    OrvaneCore::TextGeometry text;
    text.string = std::move(string);
    text.fontSize = 24;
    text.baseline = baseline;
    return text;
}

StrokeStyle filletedStarStroke()
{
    // A mitred stroke with a minimum inner radius: the inner corners get fillet wedges.
    return StrokeStyle(Paint::defaultPaint(), StrokeStyle::rampWidths(3), OrvaneCore::StrokeCap::butt,
        OrvaneCore::StrokeJoin::miter, 10, std::nullopt, OrvaneCore::StrokeAlignment::center,
        OrvaneCore::Weighted<double>(true, 1, 2, 3), true);
}

// A five-pointed star: five inner corners for the fillets.
ShapeGeometry filletedStar(double x, double y)
{
    // The centre is 12 in from the given point and the radii are 12, so the star fits in a 24 by
    // 24 square starting at that point: filletedStar(40, 40) has its centre at (52, 52).
    OrvaneCore::StarGeometry star;
    star.center = {x + 12, y + 12};
    star.radii = {12, 12};
    return ShapeGeometry::star(star);
}

// The name appears in the failure messages. `populate` expects an empty controller and must run
// before a view model is opened on it.
struct CompileFixture {
    const char* name;
    std::function<void(OrvaneCore::OrvaneModelController&)> populate;
};

// The sample symbol, then shapes placed by rotated and scaled containers with filleted strokes,
// then text on the layer, inside a moved group and as a clipping mask.
const std::vector<CompileFixture>& compileFixtures()
{
    // Built once, on the first call, and shared by the tests. The functions capture nothing and
    // write only to the model they are given, so each can fill any number of controllers. The
    // order matters: a test below takes the text fixture by its index, 2.
    static const std::vector<CompileFixture> all {
        {"sample", [](auto& model) { OrvaneCore::SampleSymbol::populate(model, "star"); }},
        {"placed and filleted",
            [](auto& model) {
                const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(model, "placed");
                auto outer = model.groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& group) {
                    group.setParentLayerID(skeleton.layer->id());
                    group.setOffset({20, 5});
                    group.setScale({1.5, 1.25});
                    group.setRotation(15);
                });
                // The chevron sits two groups deep, so a compile that applied only the nearest
                // container's placement would give different outlines.
                auto inner = model.groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& group) {
                    group.setParentGroupID(outer->id());
                    group.setOffset({-4, 10});
                });
                model.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
                    shape.setName("Chevron");
                    shape.setGeometry(filletedStar(0, 0));
                    // With no fill, what is compared for this shape is the outline of its stroke,
                    // where the fillets are.
                    shape.setFill(Paint::noneEverywhere());
                    shape.setStroke(filletedStarStroke());
                    shape.setParentGroupID(inner->id());
                });
                model.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
                    shape.setName("Tilted");
                    // The third star has its centre at (50, 50) and the first two at (52, 52), so
                    // the shape moves between the weights. A compile that used one master for all
                    // of them would not match.
                    shape.setMasterGeometries(
                        filletedStar(40, 40), filletedStar(40, 40), filletedStar(38, 38));
                    shape.setRotation(30);
                    shape.setFill(Paint::defaultPaint());
                    shape.setStroke(filletedStarStroke());
                    shape.setParentLayerID(skeleton.layer->id());
                    shape.setZOrder(1);
                });
            }},
        {"text",
            [](auto& model) {
                const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(model, "text");
                model.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
                    shape.setName("Label");
                    shape.setGeometry(ShapeGeometry::text(compiledText("Ab", {10, 40})));
                    shape.setFill(Paint::defaultPaint());
                    // Without a stroke the ink is that of the glyphs alone, so nothing widens the
                    // bounds measured later.
                    shape.setHasStroke(false);
                    shape.setParentLayerID(skeleton.layer->id());
                });
                auto group = model.groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
                    made.setParentLayerID(skeleton.layer->id());
                    // Moves the baseline of the text inside from (0, 30) to (30, 50).
                    made.setOffset({30, 20});
                    made.setZOrder(1);
                });
                model.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
                    shape.setName("Moved label");
                    shape.setGeometry(ShapeGeometry::text(compiledText("Cd", {0, 30})));
                    shape.setFill(Paint::defaultPaint());
                    shape.setHasStroke(false);
                    shape.setParentGroupID(group->id());
                });
                // The mask holds both shapes that follow. The clip role tells them apart: 0 for
                // the text that cuts, 1 for the rectangle that is cut.
                auto clip = model.clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& made) {
                    made.setParentLayerID(skeleton.layer->id());
                    made.setZOrder(2);
                });
                model.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
                    shape.setName("Mask text");
                    shape.setGeometry(ShapeGeometry::text(compiledText("O", {50, 90})));
                    shape.setClipMaskID(clip->id());
                    shape.setClipRole(0);
                    shape.setFill(Paint::defaultPaint());
                    shape.setHasStroke(false);
                });
                model.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
                    shape.setName("Clipped");
                    // Covers 45 to 75 across and 60 to 100 down. Its height of 40 is well above
                    // that of a glyph at font size 24, so clipping must shorten it.
                    shape.setGeometry(ShapeGeometry::rectangle(Rect::make(45, 60, 30, 40)));
                    shape.setClipMaskID(clip->id());
                    shape.setClipRole(1);
                    shape.setFill(Paint::defaultPaint());
                    shape.setHasStroke(false);
                });
            }},
    };
    return all;
}

// Joins a view model, its editor and the compiled symbol store on the manual queue. The order is
// fixed: fill `controller`, call open(), then settledStore(); only then is there a compiled symbol
// to look up.
class ViewModelEditorCompileTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    ~ViewModelEditorCompileTest() override
    {
        // Either may be missing: the editor when open() was never called, the store when nothing
        // asked for one. Closing happens here, while the queue and the other members still exist.
        if (editor && editor->compiledSymbolStore())
            editor->compiledSymbolStore()->close();
    }

    // Binds a new view model and editor to whatever `controller` holds now. After replacing the
    // controller, call this again, or the tests go on looking at the old document.
    void open()
    {
        OrvaneViewModel::Services services;
        services.engine = std::make_shared<OrvaneLayoutEngine>();
        services.preferences = std::make_shared<FixedCanvasPreferences>();
        viewModel = OrvaneViewModel::make(controller, services);
        editor = std::make_shared<ViewModelEditor>(viewModel);
    }

    // Lets the debounce run out and waits for the pass it starts to end.
    std::shared_ptr<CompiledSymbolStore> settledStore()
    {
        // The store is fetched before the clock is moved, so that it exists when the wait for
        // further changes runs out. Later calls use the same steps to let a recompile run after an
        // edit.
        auto store = CompiledSymbolStore::of(editor);
        queue->advance(CompiledSymbolStore::debounceSeconds);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(pumpUntil([&] { return !store->isBusy(); }));
        return store;
    }

    // Needs open() first, as there is no view model before it.
    std::shared_ptr<OrvaneCore::AlternateModel> alternate() const { return viewModel->activeAlternate(); }

    OutputPreferences::SuiteOverride suite {"view-model-editor-compile-test"};
    // Made with the fixture, so a test can fill it before open() and needs no controller of its
    // own.
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::shared_ptr<ViewModelEditor> editor;
};

// The layers compiled from a prepared export on their own (no shared shape products).
std::vector<CompiledSFLayer> compiledAlone(const PreparedSymbolExport& prepared)
{
    auto compiler = prepared.exporter.compiler;
    // Done on a copy, so the prepared export keeps its cache. Products shared with the background
    // compile could otherwise be handed back here, and the comparison would partly set a result
    // against itself.
    compiler.productCache.reset();
    std::vector<std::string> warnings;
    return OrvaneCore::compile(compiler, *prepared.snapshot, warnings);
}

// Equal sizes, together with every exported weight being found in the live outlines, mean that
// both have the same weights. Paths are compared exactly, with no tolerance. A failed ASSERT
// leaves only this function, so the caller goes on to the next layer or step.
void expectSameOutlines(const OrvaneCore::OutlinesByWeight& live,
    const OrvaneCore::OutlinesByWeight& exported, const std::string& where)
{
    ASSERT_EQ(live.size(), exported.size()) << where;
    for (const auto& [weight, path] : exported) {
        const auto found = live.find(weight);
        ASSERT_NE(found, live.end()) << where;
        EXPECT_EQ(found->second, path) << where << " at weight " << static_cast<int>(weight);
    }
}

// Layers are compared by position, so the same layers in another order count as a difference. The
// size check comes first because both lists are then read with one index.
void expectSameLayers(const std::vector<CompiledSFLayer>& live, const std::vector<CompiledSFLayer>& exported,
    const std::string& fixture)
{
    ASSERT_EQ(live.size(), exported.size()) << fixture;
    for (std::size_t index = 0; index < live.size(); ++index) {
        const std::string where = fixture + ", layer " + std::to_string(index);
        // Compares which kind of layer each variant holds. It must stop here on a mismatch, as
        // std::get below would throw when the live layer is of the other kind.
        ASSERT_EQ(live[index].index(), exported[index].index()) << where;
        if (const auto* simple = std::get_if<CompiledLayer>(&exported[index])) {
            const auto& other = std::get<CompiledLayer>(live[index]);
            EXPECT_EQ(other.paint, simple->paint) << where;
            EXPECT_EQ(other.sourceShapeID, simple->sourceShapeID) << where;
            EXPECT_EQ(other.clearBehind, simple->clearBehind) << where;
            EXPECT_EQ(other.hiddenForErase, simple->hiddenForErase) << where;
            expectSameOutlines(other.pathsByWeight, simple->pathsByWeight, where);
        } else {
            const auto& composite = std::get<CompositeLayer>(exported[index]);
            const auto& other = std::get<CompositeLayer>(live[index]);
            EXPECT_EQ(other.paint, composite.paint) << where;
            // Must stop on a difference too, since the loop reads both lists of steps by the same
            // index.
            ASSERT_EQ(other.steps.size(), composite.steps.size()) << where;
            for (std::size_t step = 0; step < composite.steps.size(); ++step) {
                EXPECT_EQ(other.steps[step].action, composite.steps[step].action) << where;
                // Each step has its own outlines, so the step number is added to the message to
                // show where in the composite they part.
                expectSameOutlines(other.steps[step].pathsByWeight, composite.steps[step].pathsByWeight,
                    where + ", step " + std::to_string(step));
            }
        }
    }
}

// The bounds of the ink of the shape's layers at the weight; empty when it drew nothing.
Rect compiledInkOf(const std::vector<CompiledSFLayer>& layers, const KQFile::ModelID& shape, Weight weight)
{
    // Starts as null, which stands for no ink found so far, and stays so when no layer matches.
    // Callers check isNull before they read any bounds.
    Rect box = Rect::null();
    for (const auto& layer : layers) {
        // Composite layers are passed over, so a shape that was compiled into one counts here as
        // having drawn nothing.
        const auto* simple = std::get_if<CompiledLayer>(&layer);
        if (!simple || simple->sourceShapeID != shape)
            continue;
        if (const auto found = simple->pathsByWeight.find(weight);
            found != simple->pathsByWeight.end() && !found->second.isEmpty())
            box = box.unionWith(found->second.pathBoundingBox());
    }
    return box;
}

// Gives the first shape with the name, or null. The tests use the result without checking it, so
// the names they pass must match those in the fixtures.
std::shared_ptr<ShapeModel> compiledShapeNamed(
    const OrvaneCore::OrvaneModelController& model, const std::string& name)
{
    for (const auto& shape : model.shapes()->all()) {
        if (shape->name() == name)
            return shape;
    }
    return nullptr;
}

} // namespace

TEST_F(ViewModelEditorCompileTest, BackgroundCompileGivesTheLayersOfEveryExport)
{
    for (const auto& fixture : compileFixtures()) {
        SCOPED_TRACE(fixture.name);
        // Each fixture gets an empty controller, filled before open() builds the view model on it;
        // otherwise the shapes of the previous round would be compiled too.
        controller = OrvaneCore::OrvaneModelController::create();
        fixture.populate(*controller);
        open();
        const auto store = settledStore();
        const auto symbol = store->symbol(alternate()->id());
        ASSERT_TRUE(symbol);
        for (const auto& advisory : symbol->advisories())
            EXPECT_EQ(advisory.find("outliner"), std::string::npos) << advisory;

        // The live layers are compared with two separate routes to an export: this one starts from
        // the editor, the next from the view model through the entry points. Both are compiled
        // alone, so neither borrows from the store.
        const auto fileExport = compiledAlone(prepareSymbolExport(*editor, alternate()));
        expectSameLayers(symbol->layers(), fileExport, std::string(fixture.name) + " (file export)");
        ExportEntryPoints entryPoints(*viewModel, [](std::string_view) { return std::nullopt; });
        const auto editorExport
            = compiledAlone(entryPoints.prepareSymbolExport(alternate(), std::nullopt, std::nullopt, false));
        expectSameLayers(symbol->layers(), editorExport, std::string(fixture.name) + " (editor export)");
        // The next round replaces `editor`, and the destructor closes only the store of the last
        // one, so each store is closed here.
        store->close();
    }
}

TEST_F(ViewModelEditorCompileTest, PlacementsAndTextReachTheBackgroundCompile)
{
    // Index 2 is the text fixture. The shapes are looked up before the compile because the ink is
    // found by their identifiers.
    compileFixtures()[2].populate(*controller);
    const auto label = compiledShapeNamed(*controller, "Label");
    const auto moved = compiledShapeNamed(*controller, "Moved label");
    open();
    const auto symbol = settledStore()->symbol(alternate()->id());
    ASSERT_TRUE(symbol);
    for (const Weight weight : {Weight::ultralight, Weight::regular, Weight::black}) {
        // Glyphs at every master weight, not only the one the canvas shows.
        const Rect labelInk = compiledInkOf(symbol->layers(), label->id(), weight);
        // Stops the test when a weight has no glyphs, as bounds taken from a null rectangle would
        // mean nothing.
        ASSERT_FALSE(labelInk.isNull()) << static_cast<int>(weight);
        const Rect movedInk = compiledInkOf(symbol->layers(), moved->id(), weight);
        ASSERT_FALSE(movedInk.isNull()) << static_cast<int>(weight);
        // The group's offset of (30, 20) places the second label.
        EXPECT_GT(movedInk.minX(), 25);
        // The baseline lies at 30 + 20 = 50 and the text starts at 0 + 30 = 30, so the limits of
        // 45 and 25 each leave 5 for the shape of the glyphs and hold whatever the exact font
        // outlines are.
        EXPECT_GT(movedInk.maxY(), 45);
    }
    // The clipped rectangle keeps only what lies inside the glyph of its mask.
    const auto clipped = compiledShapeNamed(*controller, "Clipped");
    const Rect clippedInk = compiledInkOf(symbol->layers(), clipped->id(), Weight::regular);
    ASSERT_FALSE(clippedInk.isNull());
    // Unclipped, the rectangle would be 40 high, so a height below 39 shows that the mask has cut
    // it.
    EXPECT_LT(clippedInk.height(), 39);
}

TEST_F(ViewModelEditorCompileTest, TextWarningGoesWithItsText)
{
    const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "warned");
    // Different strings at two weights: outlines of different structure, which cannot interpolate,
    // so the compile advises about the text.
    const auto text = controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setName("Label");
        // The first two masters read "Ab" and the third "Xyz", so only the last one breaks the
        // match.
        shape.setMasterGeometries(ShapeGeometry::text(compiledText("Ab", {10, 40})),
            ShapeGeometry::text(compiledText("Ab", {10, 40})),
            ShapeGeometry::text(compiledText("Xyz", {10, 40})));
        shape.setFill(Paint::defaultPaint());
        shape.setHasStroke(false);
        shape.setParentLayerID(skeleton.layer->id());
    });
    open();
    // Created before the first pass is let run, so it is in place when the results arrive.
    const auto monitor = CompatibilityMonitor::create(editor);
    settledStore();
    // Looks the alternate up afresh on each call and treats a missing entry as an empty list, so
    // it does not matter whether the monitor drops the entry or keeps it empty. The result is a
    // copy, and `before` keeps its content when the monitor changes.
    const auto warningsNow = [&] {
        const auto found = monitor->warningsByAlternateID().find(alternate()->id());
        return found == monitor->warningsByAlternateID().end() ? std::vector<OrvaneWarning> {}
                                                               : found->second;
    };
    const auto before = warningsNow();
    // Exactly one warning, though the text has three masters. It has to be an ASSERT, since
    // front() on an empty list is undefined.
    ASSERT_EQ(before.size(), 1u);
    // The advisory names the text whose weights cannot interpolate.
    EXPECT_NE(before.front().detail.find("Text \u201CLabel\u201D"), std::string::npos)
        << before.front().detail;
    for (const auto& warning : before)
        EXPECT_EQ(warning.detail.find("outliner"), std::string::npos) << warning.detail;

    // Only the text goes; its layer and alternate stay. The second settledStore() lets the
    // debounce run out again, and the warning of the earlier pass must not outlast the shape it
    // was about.
    controller->shapes()->deleteObject(text);
    settledStore();
    EXPECT_TRUE(warningsNow().empty());
}

} // namespace OrvaneAppKit

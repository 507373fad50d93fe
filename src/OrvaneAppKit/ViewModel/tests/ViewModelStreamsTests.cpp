/*
 * Follows changes of the document's settings through the view model into the table of thresholds
 * that the layout engine uses to shade shapes by value. Tests set properties on the document
 * object, and the view model made by start() answers once the outermost change group closes. The
 * result is read from the engine through table() and alphaAt(), while the preview generation tells
 * whether a change was acted on at all. The same change groups also decide when a group left empty
 * is removed.
 */
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/EmptyGroupPruning.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::VariableDefaultStyle;
using platform::Rect;

// A document with one value-driven step shape, open in the editor's own engine, whose shading by
// value is switched on and off through the document object.
class ViewModelStreamsTest : public Testing::EditCommandTest {
protected:
    // The fixture shares ownership of the engine, so its table can still be read after the view
    // model is gone.
    std::shared_ptr<OrvaneLayoutEngine> editorEngine = std::make_shared<OrvaneLayoutEngine>();
    // Runs when the fixture is built, so this shape is in the document before a test calls
    // start().
    std::shared_ptr<OrvaneCore::ShapeModel> step
        = addShape(Rect::make(0, 0, 10, 10), 0, [](OrvaneCore::ShapeModel& shape) {
              shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
                  OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
              shape.setValueDrivenShadingStep(true);
          });

    // Tests call this themselves, because some need the document set up before the view model
    // exists and others need to change it afterwards. viewModel is not to be used before this.
    void start()
    {
        OrvaneViewModel::Services services;
        services.engine = editorEngine;
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
    }
    OrvaneCore::DocumentModel& documentObject() { return *controller().document(); }
    // Returns the engine's live map and not a snapshot, so each call sees the current thresholds.
    const std::unordered_map<KQFile::ModelID, double>& table() const
    {
        return editorEngine->variableThresholdsByShape;
    }
    double alphaAt(double value) const
    {
        // The value is set on a copy of the presentation, so asking for an alpha leaves the
        // engine's own state alone.
        auto context = editorEngine->presentation();
        context.vdsValue = value;
        return editorEngine->variablePreviewAlpha(step->id(), context);
    }
};

TEST_F(ViewModelStreamsTest, ShadingByValueFillsTheThresholdsAndOtherStylesClearThem)
{
    start();
    EXPECT_TRUE(table().empty());
    const auto before = viewModel->variablePreviewGeneration();

    documentObject().setValueDrivenShadingEnabled(true);
    ASSERT_EQ(table().size(), 1u) << "compiled at once without a background compile";
    EXPECT_EQ(table().at(step->id()), 0);
    EXPECT_EQ(viewModel->variablePreviewAlternate(), viewModel->activeAlternate());
    EXPECT_GT(viewModel->variablePreviewGeneration(), before);
    // The comparison is strict: 0 is not above the threshold 0 and gives the dimmed 0.3, while
    // 0.01 is above it and gives full alpha.
    EXPECT_EQ(alphaAt(0), 0.3) << "a threshold of 0 wants a value above 0";
    EXPECT_EQ(alphaAt(0.01), 1);

    documentObject().setVariableDefaultStyle(VariableDefaultStyle::draw);
    EXPECT_TRUE(table().empty());
    EXPECT_FALSE(viewModel->variablePreviewAlternate());
    documentObject().setVariableDefaultStyle(VariableDefaultStyle::colour);
    EXPECT_EQ(table().size(), 1u) << "the colour style brings the thresholds back";
    documentObject().setVariableDefaultStyle(VariableDefaultStyle::draw);

    // Read after the last style change, so only the rename that follows could move it.
    const auto settled = viewModel->variablePreviewGeneration();
    documentObject().setSymbolName("other");
    EXPECT_EQ(viewModel->variablePreviewGeneration(), settled) << "a key the preview does not read";
}

TEST_F(ViewModelStreamsTest, DocumentChangesArriveWhenTheOutermostGroupClosesAndNotWhileMutating)
{
    start();
    // Two nested groups are opened: the first pop closes the inner one and must not deliver the
    // change, the second must.
    controller().pushChangeGroup();
    controller().pushChangeGroup();
    documentObject().setValueDrivenShadingEnabled(true);
    controller().popChangeGroup();
    EXPECT_TRUE(table().empty()) << "an inner group closing sends nothing";
    controller().popChangeGroup();
    EXPECT_EQ(table().size(), 1u);

    const auto before = viewModel->variablePreviewGeneration();
    // The group closes while the flag is set, so the change is dropped and not kept for later. The
    // table still holds its entry after the flag is cleared, although the style is now draw.
    viewModel->setMutating(true);
    controller().pushChangeGroup();
    documentObject().setVariableDefaultStyle(VariableDefaultStyle::draw);
    controller().popChangeGroup();
    viewModel->setMutating(false);
    EXPECT_EQ(table().size(), 1u) << "the mutating command refreshes the canvas itself";
    EXPECT_EQ(viewModel->variablePreviewGeneration(), before);
}

TEST_F(ViewModelStreamsTest, OnlyTheCurrentGenerationAndThePreviewAlternatesCompileAreApplied)
{
    documentObject().setValueDrivenShadingEnabled(true);
    start();
    viewModel->requestVariableThresholds();
    ASSERT_EQ(table().size(), 1u);
    const auto generation = viewModel->variablePreviewGeneration();
    // A result carrying an older generation is turned down with false, and the empty table it
    // brings does not replace the current one.
    EXPECT_FALSE(viewModel->applyVariableThresholds({}, generation - 1)) << "a newer request came in between";
    EXPECT_EQ(table().size(), 1u);

    std::vector<OrvaneCore::CompiledSFLayer> none;
    // The random alternate id cannot match the alternate being previewed, so this result must
    // leave the table as it is.
    viewModel->updateVariableThresholds(
        CompiledSymbol(KQFile::ModelID::random(OrvaneCore::AlternateModel::modelType()), nullptr, none, {},
            false, std::nullopt, {}));
    EXPECT_EQ(table().size(), 1u) << "another alternate's result is ignored";
    int engineReports = 0;
    const auto token = editorEngine->didChange().connect([&](const auto&) { ++engineReports; });
    // Compiled for the active alternate but without layers, so it carries no thresholds and
    // applying it empties the table.
    const auto current
        = CompiledSymbol(viewModel->activeAlternate()->id(), nullptr, none, {}, false, std::nullopt, {});
    viewModel->updateVariableThresholds(current);
    EXPECT_TRUE(table().empty()) << "the preview alternate's result replaces the table";
    EXPECT_GT(viewModel->variablePreviewGeneration(), generation);
    EXPECT_GT(engineReports, 0) << "a new table redraws the items";
    const int reports = engineReports;
    // The table is already empty and the result is the same, so the engine must not report a
    // change a second time.
    viewModel->updateVariableThresholds(current);
    EXPECT_EQ(engineReports, reports) << "the same thresholds redraw nothing";
}

TEST_F(ViewModelStreamsTest, AStepGroupCountsOnlyWhenItPaintsItsChildrenInItsOwnColour)
{
    // The fixture's own step shape is switched off, which leaves the group as the only possible
    // step in the document.
    step->setValueDrivenShadingStep(false);
    const auto group = addGroup();
    group->setValueDrivenShadingStep(true);
    documentObject().setValueDrivenShadingEnabled(true);
    start();
    EXPECT_FALSE(viewModel->variablePreviewAlternate()) << "a step group that keeps its children's colours";
    EXPECT_TRUE(table().empty());

    // Once the group overrides its children's colours it counts as a step, and the open view model
    // reports the preview alternate without being started again.
    group->setOverridesChildColours(true);
    group->setColourOverride(
        OrvaneCore::ColorOverride {OrvaneCore::Paint::defaultPaint(), OrvaneCore::Paint::defaultPaint()});
    EXPECT_EQ(viewModel->variablePreviewAlternate(), viewModel->activeAlternate());

    documentObject().setValueDrivenShadingEnabled(false);
    EXPECT_FALSE(viewModel->variablePreviewAlternate()) << "shading by value is off";
}

// Needs no document: the decision rests on the kind of change and the key, so the changes carry
// null objects. Insertion and deletion count, a property change counts by its key, and a batch
// counts if something inside it does, at whatever depth. In the nested case the symbol name alone
// would give false, but the switch in the inner batch makes the whole true.
TEST(ViewModelDocumentChangeTest, OnlyTheDocumentsShadingByValueSettingsMatter)
{
    using Change = KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>;
    struct Case {
        const char* name;
        Change change;
        bool affects;
    };
    const Case cases[] = {
        {"inserted", Change::inserted(nullptr), true},
        {"deleted", Change::deleted(nullptr), true},
        {"default style", Change::changed(nullptr, "variableDefaultStyleRaw"), true},
        {"shading switch", Change::changed(nullptr, "valueDrivenShadingEnabled"), true},
        {"symbol name", Change::changed(nullptr, "symbolName"), false},
        {"nested switch",
            Change::group({Change::changed(nullptr, "symbolName"),
                Change::group({Change::changed(nullptr, "valueDrivenShadingEnabled")})}),
            true},
        {"empty batch", Change::group({}), false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(OrvaneViewModel::changeAffectsVariablePreview(each.change), each.affects) << each.name;
}

TEST_F(ViewModelStreamsTest, AGroupLeftEmptyGoesOnlyOnceTheOutermostChangeGroupCloses)
{
    const auto group = addGroup();
    // The adornment is the group's only content, so deleting it is what leaves the group empty.
    const auto badge = controller().adornments()->newObject(std::nullopt, [&](OrvaneCore::AdornmentModel& a) {
        a.setParentLayerID(layer->id());
        a.setParentGroupID(group->id());
    });
    start();
    ASSERT_TRUE(viewModel->emptyGroupPruning());

    controller().pushChangeGroup();
    controller().pushChangeGroup();
    controller().adornments()->deleteObject(badge);
    controller().popChangeGroup();
    // Pruning waits for the outer group, so a command may empty a group and fill it again before
    // closing without losing it.
    EXPECT_TRUE(controller().groups()->objectWithID(group->id())) << "the outer group is still open";
    controller().popChangeGroup();
    EXPECT_FALSE(controller().groups()->objectWithID(group->id()));
}

TEST_F(ViewModelStreamsTest, SubscriptionsEndWithTheViewModel)
{
    start();
    // An expired weak pointer after the reset shows that no subscription keeps the view model
    // alive. Document and engine live on in the fixture, so a connection left behind would show up
    // as an entry in the table.
    std::weak_ptr<OrvaneViewModel> gone = viewModel;
    viewModel.reset();
    EXPECT_TRUE(gone.expired());
    documentObject().setValueDrivenShadingEnabled(true);
    controller().performChangeGroup([&] { documentObject().setSymbolName("after"); });
    EXPECT_TRUE(table().empty());
}

} // namespace
} // namespace OrvaneAppKit

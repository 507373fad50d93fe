/*
 * Checks the table of thresholds that decides when shapes marked as steps are dimmed in the
 * preview of variable colour. The threshold object works out the table for the preview alternate
 * and puts it in the layout engine, from which the tests read it back. A generation number ties a
 * result to the request it was made for, so late results can be turned away. The engine's change
 * notifications are counted to see when a new table leads to a redraw. One further test needs no
 * document and asks which document changes matter to the preview at all.
 */
#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/StructureCommands/VariablePreviewThresholds.h"
#include "OrvaneAppKit/StructureCommands/tests/StructureCommandsTestSupport.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::VariableDefaultStyle;
using platform::Rect;

class VariablePreviewThresholdsTest : public Testing::StructureCommandTest {
protected:
    std::shared_ptr<OrvaneLayoutEngine> editorEngine = std::make_shared<OrvaneLayoutEngine>();
    std::shared_ptr<OrvaneCore::ShapeModel> step;
    std::unique_ptr<VariablePreviewThresholds> thresholds;
    int engineReports = 0;
    // Declared last, so the tokens are destroyed before the counter and the engine that the
    // observer deals with.
    std::vector<platform::Cancellable> tokens;

    // The base fixture is complete at this point, so the document can be changed here. Variable
    // colour is on and one box is a step before start() runs, and tests may alter either of them
    // first.
    VariablePreviewThresholdsTest()
    {
        document.controller->document()->setValueDrivenShadingEnabled(true);
        step = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
        step->setValueDrivenShadingStep(true);
    }
    // Takes the place of open(): the view model is made with the fixture's own layout engine, so
    // the tests can look at the very table that the thresholds write to. The threshold object
    // comes after the view model it works on.
    void start()
    {
        OrvaneViewModel::Services services;
        services.engine = editorEngine;
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
        thresholds = std::make_unique<VariablePreviewThresholds>(*viewModel);
        // Listens to this engine alone, and counting starts once the set-up is done. Tests compare
        // counts before and after a call instead of expecting fixed totals.
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            KQCanvasCore::LayoutEngineNotifications::didChange, editorEngine.get(),
            [this](const platform::Notification&) { ++engineReports; }));
    }
    const VariablePreviewThresholds::Table& table() const { return editorEngine->variableThresholdsByShape; }
    double alphaAt(double value) const
    {
        // The value is set on a copy of the presentation, so asking for an alpha does not change
        // what the engine shows.
        auto context = editorEngine->presentation();
        context.vdsValue = value;
        return editorEngine->variablePreviewAlpha(step->id(), context);
    }
    // Builds a compile result by hand, so a test can choose which alternate it claims to belong
    // to.
    CompiledSymbol compiled(
        const KQFile::ModelID& alternateID, std::vector<OrvaneCore::CompiledSFLayer> layers)
    {
        return CompiledSymbol(alternateID, nullptr, std::move(layers), {}, false, std::nullopt, {});
    }
};

TEST_F(VariablePreviewThresholdsTest, AStepShapeIsDimmedUntilTheValueReachesItsThreshold)
{
    start();
    ASSERT_EQ(thresholds->previewAlternate(), primary);
    thresholds->refresh();
    ASSERT_EQ(table().size(), 1u);
    EXPECT_EQ(table().at(step->id()), 0);
    // The comparison is strict. At a threshold of 0, a value of 0 still gives the dimmed alpha of
    // 0.3, while 0.01 is already enough for 1.
    EXPECT_EQ(alphaAt(0), 0.3) << "a threshold of 0 wants a value above 0";
    EXPECT_EQ(alphaAt(0.01), 1);
}

TEST_F(VariablePreviewThresholdsTest, TheDrawStyleClearsTheTableAndTheColourStyleBringsItBack)
{
    start();
    thresholds->refresh();
    ASSERT_FALSE(table().empty());
    const auto before = thresholds->generation();
    // No refresh is called after this change or the one below: the threshold object has to notice
    // the document's setting by itself. The generation must rise too, which makes results
    // requested before the change outdated.
    document.controller->document()->setVariableDefaultStyle(VariableDefaultStyle::draw);
    EXPECT_TRUE(table().empty());
    EXPECT_GT(thresholds->generation(), before);
    document.controller->document()->setVariableDefaultStyle(VariableDefaultStyle::colour);
    EXPECT_EQ(table().size(), 1u);
}

TEST_F(VariablePreviewThresholdsTest, OnlyTheCurrentRequestAndThePreviewAlternateCount)
{
    start();
    thresholds->refresh();
    const auto current = table();
    const auto layers = viewModel->compiledLayers(primary).layers;

    const auto other = controller().alternates()->newObject();
    VariablePreviewThresholds::Table changed {{step->id(), 0.5}};
    thresholds->update(compiled(other->id(), layers));
    EXPECT_EQ(table(), current) << "another alternate's result";

    // The refresh that follows starts a new generation, so a result carrying this number is
    // rejected and leaves the table alone. The same table is accepted with the current number.
    const auto stale = thresholds->generation();
    thresholds->refresh();
    EXPECT_FALSE(thresholds->apply(changed, stale));
    EXPECT_EQ(table(), current);
    EXPECT_TRUE(thresholds->apply(changed, thresholds->generation()));
    EXPECT_EQ(table(), changed);

    const int beforeUpdate = engineReports;
    // The table holds the applied 0.5 at this point. The update works the thresholds out from the
    // layers again, which restores the earlier table and must be reported as a change.
    thresholds->update(compiled(primary->id(), layers));
    EXPECT_EQ(table(), current);
    EXPECT_GT(engineReports, beforeUpdate) << "a new table redraws the items";
    const int reports = engineReports;
    // Repeats the same update. The table comes out equal to the one in place, so the count of
    // reports must not move.
    thresholds->update(compiled(primary->id(), layers));
    EXPECT_EQ(engineReports, reports) << "the same thresholds redraw nothing";
}

TEST_F(VariablePreviewThresholdsTest, AStepGroupCountsOnlyWhenItOverridesItsChildrensColour)
{
    // Takes away the mark set in the constructor, so the group made below is the sole candidate
    // for a step. It is marked but does not override its children's colour, and so it does not
    // count.
    step->setValueDrivenShadingStep(false);
    const auto group = controller().groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
        made.setParentLayerID(skeleton.layer->id());
        made.setValueDrivenShadingStep(true);
    });
    start();
    EXPECT_FALSE(thresholds->documentHasValueDrivenSteps());
    EXPECT_FALSE(thresholds->previewAlternate());
    thresholds->refresh();
    EXPECT_TRUE(table().empty());

    // Now the document has a real step but the setting is off. Whether steps exist is answered
    // from the marks alone, while a preview alternate needs the setting as well.
    document.controller->document()->setValueDrivenShadingEnabled(false);
    step->setValueDrivenShadingStep(true);
    EXPECT_TRUE(thresholds->documentHasValueDrivenSteps());
    EXPECT_FALSE(thresholds->previewAlternate()) << "variable colour is off";
}

TEST(VariablePreviewThresholdsChangeTest, OnlyTheVariableColourSettingsOfTheDocumentMatter)
{
    using Change = KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>;
    // Inserting or deleting the document counts whatever it holds. The changes carry null objects,
    // since the answer depends on the kind of change and the name of the field.
    EXPECT_TRUE(VariablePreviewThresholds::changeAffectsPreview(Change::inserted(nullptr)));
    EXPECT_TRUE(VariablePreviewThresholds::changeAffectsPreview(Change::deleted(nullptr)));
    EXPECT_TRUE(
        VariablePreviewThresholds::changeAffectsPreview(Change::changed(nullptr, "variableDefaultStyleRaw")));
    EXPECT_FALSE(VariablePreviewThresholds::changeAffectsPreview(Change::changed(nullptr, "symbolName")));
    // Groups are searched at any depth shown here: the symbol name alone would not count, but the
    // setting inside the inner group makes the whole change count. An empty group has nothing that
    // matters and gives false.
    EXPECT_TRUE(
        VariablePreviewThresholds::changeAffectsPreview(Change::group({Change::changed(nullptr, "symbolName"),
            Change::group({Change::changed(nullptr, "valueDrivenShadingEnabled")})})));
    EXPECT_FALSE(VariablePreviewThresholds::changeAffectsPreview(Change::group({})));
}

} // namespace
} // namespace OrvaneAppKit

/*
 * Checks how WeightLinkToggle reads and changes the link between weights for whatever is being
 * edited. Shapes, texts, proxies, margins and user guides each take the part of the subject. A
 * test fills the skeleton layer or the primary, opens the view model, sets weight and selection,
 * and then asks a newly made toggle. Edits run inside an undo group, so that the action name and
 * the effect of one undo can be checked. The fixture holds the refresh counter, the proxies and
 * the subscriptions that have to last for a whole test.
 */
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/StructureCommands/tests/StructureCommandsTestSupport.h"
#include "OrvaneCore/Values/TextStyling.h"

namespace OrvaneAppKit {
namespace {

using GuideSelection = CanvasPresentation::GuideSelection;
using KQCanvasCore::LayoutItems;
using OrvaneCore::InstancePlacement;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

class WeightLinkToggleTest : public Testing::StructureCommandTest {
protected:
    int onionRefreshes = 0;

    // Builds a new toggle on each call, so no expectation can lean on something an earlier toggle
    // remembered. They all raise the same counter, because the callback captures the fixture.
    WeightLinkToggle toggle()
    {
        return WeightLinkToggle(*viewModel, [this] {
            ++onionRefreshes;
            // A depth above zero means that a batch is open: the toggle has to call the refresh
            // within its batch, not after it.
            EXPECT_GT(engine().batchDepth(), 0);
            engine().notifyChange(KQCanvasCore::LayoutContext::empty);
        });
    }
    // The origins of the engine's change reports from now on.
    std::shared_ptr<std::vector<std::optional<KQCanvasCore::LayoutChangeOrigin>>> watchOrigins()
    {
        // Shared by the caller and the callback, since the callback goes on writing after this
        // function has returned.
        auto origins = std::make_shared<std::vector<std::optional<KQCanvasCore::LayoutChangeOrigin>>>();
        // The token goes into the fixture, so the subscription is held for the test and not just
        // for this call.
        m_tokens.push_back(viewModel->engine()->didChange().connect(
            [origins](const KQCanvasCore::LayoutContext& context) { origins->push_back(context.origin); }));
        return origins;
    }
    KQCanvasCore::BaseLayoutEngine& engine() { return *viewModel->engine(); }
    void select(const LayoutItems& items) { engine().selection().select(items, false); }
    void atWeight(Weight weight)
    {
        viewModel->presentation().modifyPresentation(
            [&](OrvaneCore::PresentationContext& value) { value.weight = weight; });
    }
    // A proxy item on the canvas; the view model leaves proxies to their own binding.
    std::shared_ptr<VariantProxyItem> proxyItem(
        const Weighted<InstancePlacement>& placement, bool linked = true)
    {
        // The model is made first, under the skeleton layer, and then wrapped in an item that is
        // added straight to the view model's engine. That is why the tests call this after open().
        const auto model
            = controller().proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& proxy) {
                  proxy.setParentLayerID(skeleton.layer->id());
                  proxy.setPlacement(placement);
                  proxy.setLinkedAcrossWeights(linked);
              });
        auto item = std::make_shared<VariantProxyItem>(model, skeleton.layer->id().uuid);
        engine().add({item});
        // Keeps the model alive for the whole test, whether or not the item holds it strongly.
        m_proxies.push_back(model);
        return item;
    }
    // Puts all that the action registers into one undo group, so a single undo() afterwards takes
    // back the whole action.
    template<typename Action> void asOneEvent(Action&& action)
    {
        document.undo->beginUndoGrouping();
        action();
        document.undo->endUndoGrouping();
    }

private:
    std::vector<std::shared_ptr<OrvaneCore::ProxyModel>> m_proxies;
    std::vector<platform::Cancellable> m_tokens;
};

TEST_F(WeightLinkToggleTest, OneSelectedShapeIsTheSubjectAndTwoAreNone)
{
    const auto box = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    // The second rectangle is 12 wide against 10, so this box differs at another weight; the check
    // on the pair below relies on it.
    const auto other = addBox(*skeleton.layer, Rect::make(20, 0, 10, 10), Rect::make(20, 0, 12, 10));
    open();
    select({viewModel->items().item(*box)});
    EXPECT_EQ(toggle().selectedLinkAcrossWeights(), true);
    EXPECT_EQ(toggle().selectedSubjectHasDivergence(), false);
    EXPECT_FALSE(toggle().weightEditStatusMessage());
    EXPECT_FALSE(toggle().selectionHasPerWeightGeometry());

    select({viewModel->items().item(*box), viewModel->items().item(*other)});
    // With two items there is no subject, so these expect no value at all, where a single linked
    // shape gave true and false.
    EXPECT_FALSE(toggle().selectedLinkAcrossWeights());
    EXPECT_FALSE(toggle().selectedSubjectHasDivergence());
    EXPECT_FALSE(toggle().selectedItemCanvasTopLeft());
    EXPECT_TRUE(toggle().selectionHasPerWeightGeometry()) << "the second item has overrides";

    const auto scoped = proxyItem(Weighted(InstancePlacement::identity()), false);
    // The scoped items count only while the selection gives no single subject. The same toggle is
    // asked again after the selection changes, which shows that it reads the selection at each
    // call.
    const WeightLinkToggle inScope(*viewModel, {}, [&] { return LayoutItems {scoped}; });
    EXPECT_EQ(inScope.linkSubjectItem(), scoped) << "the proxy being edited";
    EXPECT_EQ(inScope.selectedLinkAcrossWeights(), false);
    select({viewModel->items().item(*box)});
    EXPECT_EQ(inScope.linkSubjectItem(), viewModel->items().item(*box)) << "a single selection comes first";
}

TEST_F(WeightLinkToggleTest, UnlinkingAShapeIsOneNamedStepThatRefreshesTheOnionSkin)
{
    const auto box = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    open();
    select({viewModel->items().item(*box)});
    atWeight(Weight::ultralight);
    // Watching starts after the selection and the weight are set, so the list holds only reports
    // from the edit onwards.
    const auto origins = watchOrigins();
    asOneEvent([&] { toggle().setSelectedLinkAcrossWeights(false); });
    EXPECT_FALSE(box->linkGeometryAcrossWeights());
    EXPECT_EQ(document.undo->undoActionName(), "Unlink Weights");
    EXPECT_EQ(onionRefreshes, 1);
    // Without two entries the unsigned size() - 2 would wrap around, so the test has to stop here.
    // The checks count from the end because other reports may come before these two.
    ASSERT_GE(origins->size(), 2u);
    EXPECT_EQ(origins->at(origins->size() - 2), OrvaneViewModel::onionMaintenanceOrigin());
    EXPECT_EQ(origins->back(), std::nullopt) << "then the plain change report";
    EXPECT_EQ(toggle().weightEditStatusMessage(), "Editing only the Ultralight weight variant");
    // True after the unlinking alone: the box was made with one rectangle and no weight has been
    // edited since.
    EXPECT_TRUE(toggle().selectionHasPerWeightGeometry());

    asOneEvent([&] { toggle().setSelectedLinkAcrossWeights(true); });
    EXPECT_TRUE(box->linkGeometryAcrossWeights());
    EXPECT_EQ(document.undo->undoActionName(), "Link Weights");
    // Takes back only the second group, so the box returns to unlinked and not to the linked state
    // it was created with.
    document.undo->undo();
    EXPECT_FALSE(box->linkGeometryAcrossWeights());
}

TEST_F(WeightLinkToggleTest, ASelectedMarginTakesPrecedenceOverTheSelectedItem)
{
    const auto box = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    // Only the left margin varies, with 1, 2 and 3 across the weights. Selecting the right margin
    // below must still report a divergence, since the two are judged together.
    primary->setLeftMargin(Weighted<double>(true, 1.0, 2.0, 3.0));
    open();
    select({viewModel->items().item(*box)});
    viewModel->presentation().selectGuide(GuideSelection::rightMargin());
    EXPECT_EQ(toggle().selectedLinkAcrossWeights(), true);
    EXPECT_EQ(toggle().selectedSubjectHasDivergence(), true) << "both margins are looked at";

    viewModel->presentation().selectGuide(GuideSelection::leftMargin());
    const auto guides = viewModel->presentation().displayGuides();
    ASSERT_TRUE(guides);
    // The anchor lies on the left margin's line, at the smaller y of baseline and capline,
    // whichever of the two that is.
    EXPECT_EQ(toggle().selectedItemCanvasTopLeft(),
        (platform::Point {guides->leftX, std::min(guides->baseline, guides->capline)}));

    asOneEvent([&] { toggle().setSelectedLinkAcrossWeights(false); });
    EXPECT_FALSE(primary->marginsLinkedAcrossWeights());
    EXPECT_TRUE(box->linkGeometryAcrossWeights()) << "the item is not looked at";
    EXPECT_EQ(document.undo->undoActionName(), "Unlink Weights");
    // Unlinking margins leaves the counter at 0, whereas unlinking a shape raises it to 1.
    EXPECT_EQ(onionRefreshes, 0);
}

TEST_F(WeightLinkToggleTest, AUserGuideAnchorsTheControlOnItsLine)
{
    const auto vertical = platform::UUID::random();
    const auto horizontal = platform::UUID::random();
    // The last argument is the link flag: the vertical guide starts unlinked with a position for
    // each weight, the horizontal one linked at a fixed 40.
    primary->setCustomGuides({OrvaneCore::GuideLine(vertical, OrvaneCore::GuideLine::Axis::vertical,
                                  Weighted<double>(true, 10, 20, 30), false),
        OrvaneCore::GuideLine(horizontal, OrvaneCore::GuideLine::Axis::horizontal, 40.0, true)});
    open();
    atWeight(Weight::black);
    const auto guides = viewModel->presentation().displayGuides();
    ASSERT_TRUE(guides);
    const double top = std::min(guides->baseline, guides->capline);

    viewModel->presentation().selectGuide(GuideSelection::userGuide(vertical));
    EXPECT_EQ(toggle().selectedLinkAcrossWeights(), false);
    EXPECT_EQ(toggle().selectedSubjectHasDivergence(), true);
    // Black uses the last of the positions 10, 20 and 30, so x is 30; y comes from the guides, as
    // it does for a margin.
    EXPECT_EQ(toggle().selectedItemCanvasTopLeft(), (platform::Point {30, top}));
    EXPECT_EQ(toggle().weightEditStatusMessage(), "Editing only the Black weight variant");
    // Linking sets the flag and leaves the positions variable, so a linked guide may still differ
    // between weights.
    asOneEvent([&] { toggle().setSelectedLinkAcrossWeights(true); });
    EXPECT_TRUE(primary->customGuides().front().weightsLinked);
    EXPECT_EQ(primary->customGuides().front().positions, Weighted<double>(true, 10, 20, 30))
        << "linking does not move the guide";

    viewModel->presentation().selectGuide(GuideSelection::userGuide(horizontal));
    // The roles swap for a horizontal guide: y is its own position, 40, and x is taken from the
    // left margin's line.
    EXPECT_EQ(toggle().selectedItemCanvasTopLeft(), (platform::Point {guides->leftX, 40}));
    // This identifier matches neither guide. The link state has a fallback for that, but the
    // position has none and stays empty.
    viewModel->presentation().selectGuide(GuideSelection::userGuide(platform::UUID::random()));
    EXPECT_EQ(toggle().selectedLinkAcrossWeights(), true) << "a missing guide reads as linked";
    EXPECT_FALSE(toggle().selectedItemCanvasTopLeft());
}

TEST_F(WeightLinkToggleTest, ATextWhoseKerningDiffersPerWeightDiverges)
{
    OrvaneCore::TextGeometry text;
    text.string = "Ab";
    text.fontSize = 20;
    text.baseline = {0, 30};
    OrvaneCore::TextRun run;
    run.length = 2;
    run.fontName = Weighted<std::string>(std::string("Helvetica"));
    run.fontSize = Weighted<double>(20.0);
    // Name and size are fixed, so the kerning of 0, 1 and 2 is the only thing in this run that can
    // make the text diverge.
    run.kerning = Weighted<double>(true, 0.0, 1.0, 2.0);
    text.styling = OrvaneCore::TextStyling {};
    text.styling->runs = {run};
    // Made before open(), so that the view model finds the shape and builds a text item for it.
    const auto shape = controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
        made.setParentLayerID(skeleton.layer->id());
        made.setGeometry(OrvaneCore::ShapeGeometry::text(text));
    });
    const auto box = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    EXPECT_TRUE(WeightLinkToggle::textStylingDiverges(*shape));
    // A shape that holds no text has no styling to compare and counts as not diverging.
    EXPECT_FALSE(WeightLinkToggle::textStylingDiverges(*box));
    open();
    const auto textItem = viewModel->items().textItemsByID()[shape->id()];
    ASSERT_TRUE(textItem);
    select({textItem});
    EXPECT_EQ(toggle().linkSubjectItem(), textItem);
    EXPECT_EQ(toggle().selectedLinkAcrossWeights(), true);
    EXPECT_EQ(toggle().selectedSubjectHasDivergence(), true)
        << "the geometry alone is the same at every weight";
}

TEST_F(WeightLinkToggleTest, ResetGivesAProxyTheCurrentWeightsPlacementLinked)
{
    open();
    // The three placements all differ, so the result of the reset shows which weight it was taken
    // from.
    const auto item
        = proxyItem(Weighted<InstancePlacement>(true, InstancePlacement {1, false, 0, 0, 0},
                        InstancePlacement {2, false, 5, 0, 0}, InstancePlacement {3, true, 9, 0, 0}),
            false);
    const auto model = item->model();
    select({item});
    EXPECT_EQ(toggle().selectedLinkAcrossWeights(), false);
    EXPECT_EQ(toggle().selectedSubjectHasDivergence(), true);
    EXPECT_TRUE(toggle().selectionHasPerWeightGeometry());
    // Linking does not merge the placements: the reset further down still finds Black's own one.
    asOneEvent([&] { toggle().setSelectedLinkAcrossWeights(true); });
    EXPECT_TRUE(model->linkedAcrossWeights());
    EXPECT_EQ(document.undo->undoActionName(), "Link Weights");

    // Set on the model directly, so that the reset starts from an unlinked proxy and the link
    // checked afterwards is its own doing.
    model->setLinkedAcrossWeights(false);
    atWeight(Weight::black);
    select({item});
    asOneEvent([&] { toggle().resetSelectedGeometryAcrossWeights(); });
    // The expected value has a single placement, the third one given above, because the weight is
    // Black; the other two must be gone.
    EXPECT_EQ(model->placement(), Weighted(InstancePlacement {3, true, 9, 0, 0}));
    EXPECT_FALSE(model->placement().isVariable());
    EXPECT_TRUE(model->linkedAcrossWeights());
    EXPECT_EQ(document.undo->undoActionName(), "Reset Position Across Weights");
}

TEST_F(WeightLinkToggleTest, ResetMakesTheCurrentWeightsShapeTheOnlyOne)
{
    // The widths are 10, 4 and 16. The reset at Black has to keep 16, so asking for Ultralight
    // afterwards gives 16 instead of 4.
    const auto box = addBox(
        *skeleton.layer, Rect::make(0, 0, 10, 10), Rect::make(0, 0, 4, 10), Rect::make(0, 0, 16, 10));
    open();
    atWeight(Weight::black);
    select({viewModel->items().item(*box)});
    asOneEvent([&] { toggle().resetSelectedGeometryAcrossWeights(); });
    EXPECT_FALSE(box->hasPerWeightGeometry());
    EXPECT_EQ(
        box->geometry(Weight::ultralight), OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 16, 10)));
    EXPECT_TRUE(viewModel->items().item(*box)) << "the canvas is rebuilt";
    EXPECT_EQ(document.undo->undoActionName(), "Reset Position Across Weights");
    EXPECT_FALSE(toggle().selectionHasPerWeightGeometry());
}

} // namespace
} // namespace OrvaneAppKit

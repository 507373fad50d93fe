/*
 * Checks how dash settings of selected strokes are shown, edited, undone and refreshed through the
 * selection proxy. The first fixture writes by key, as a control in the inspector would, while the
 * second calls the proxy's dash operations directly and also counts the evaluations they cause.
 * Tests add their shapes first, then open the document, select, and only then read or edit. The
 * presented weight is shared state: it decides which weight an unlinked shape's ratio edit reaches
 * and which width the preview shows.
 */
#include "OrvaneAppKit/Inspection/DashKeys.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Values/StrokeStyle.h"

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::DashPattern;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

class DashFacetTest : public SelectionProxyTest {
protected:
    // The stroke starts aligned inside, so a test can see that switching dashes on moves it to the
    // centre. The link flag decides whether a ratio edit reaches all three weights or just the
    // presented one.
    std::shared_ptr<ShapeModel> addStroke(bool dashed, bool linked = true)
    {
        return addShape(Rect::make(0, 0, 40, 20), 0, [&](ShapeModel& shape) {
            shape.modifyStroke([&](StrokeStyle& stroke) {
                stroke.paint = OrvaneCore::Paint::defaultPaint();
                stroke.alignment = OrvaneCore::StrokeAlignment::inside;
                if (dashed)
                    stroke.setDash(DashPattern::dashed());
            });
            shape.setLinkGeometryAcrossWeightsFlag(linked);
        });
    }
    void selectShapes(const std::vector<std::shared_ptr<ShapeModel>>& shapes)
    {
        std::vector<KQFile::ModelID> ids;
        for (const auto& shape : shapes)
            ids.push_back(shape->id());
        select(ids);
    }
    // Gives one row's ratio in the order ultralight, regular, black. The shape must be dashed and
    // have that row, since neither is checked here.
    static std::vector<double> ratios(const ShapeModel& shape, std::size_t row)
    {
        const auto ratio = shape.stroke().dash()->segments()[row].ratio();
        return {ratio.ultralight, ratio.regular, ratio.black};
    }
};

TEST_F(DashFacetTest, AnUndashedShapeShowsNoRows)
{
    auto solid = addStroke(false);
    openFrontmost();
    selectShapes({solid});
    EXPECT_EQ(read("dashEnabled"), InspectorValue(false));
    // With no dash to read, row 0 is hidden but still answers with a length of 0 and a ratio of
    // 0.5, while the phase reports no selection.
    EXPECT_EQ(read("dashRow0Hidden"), InspectorValue(true));
    EXPECT_EQ(read("dashRow0Length"), InspectorValue(0.0));
    EXPECT_EQ(read("dashRow0Ratio"), InspectorValue(0.5));
    EXPECT_TRUE(read("dashPhase").isNoSelection());
    EXPECT_EQ(read("dashAddEnabled"), InspectorValue(false));
    EXPECT_EQ(read("dashRemoveEnabled"), InspectorValue(false));
    EXPECT_EQ(read("dashScopeNote"), InspectorValue(""));

    write("dashEnabled", true);
    EXPECT_EQ(solid->stroke().dash(), DashPattern::dashed());
    EXPECT_EQ(solid->stroke().alignment, OrvaneCore::StrokeAlignment::center);
    EXPECT_EQ(document.undo->undoActionName(), "Dashed Line");
    write("dashEnabled", false);
    EXPECT_FALSE(solid->stroke().dash());
    // Switching dashes off removes the pattern but does not bring back the inside alignment the
    // stroke started with.
    EXPECT_EQ(solid->stroke().alignment, OrvaneCore::StrokeAlignment::center);
}

TEST_F(DashFacetTest, RowsFollowTheFirstDashedTargetAndEditOnlyDashedOnes)
{
    auto solid = addStroke(false);
    auto dashed = addStroke(true);
    openFrontmost();
    // The solid shape is selected first on purpose: the rows must pass over it and show the dashed
    // one, while the switch reports mixed values.
    selectShapes({solid, dashed});
    EXPECT_TRUE(read("dashEnabled").isMultipleValues());
    EXPECT_EQ(read("dashRow0Hidden"), InspectorValue(false));
    EXPECT_EQ(read("dashRow0Length"), InspectorValue(dashed->stroke().dash()->segments()[0].length()));

    // Taken just before the write, so that comparing after the undo shows the whole stored
    // document restored, not just the length.
    const auto before = storedDataJSON();
    write("dashRow0Length", 20.0);
    EXPECT_EQ(dashed->stroke().dash()->segments()[0].length(), 20);
    EXPECT_FALSE(solid->stroke().dash());
    EXPECT_EQ(document.undo->undoActionName(), "Dash Pattern");
    document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);

    selectShapes({dashed});
    // Lengths have a floor of 0.1: both 0 and -4 are stored as 0.1 rather than refused.
    for (auto [written, stored] : {std::pair {0.0, 0.1}, {-4.0, 0.1}}) {
        write("dashRow0Length", written);
        EXPECT_EQ(dashed->stroke().dash()->segments()[0].length(), stored);
    }
}

TEST_F(DashFacetTest, RatiosClampAndReachTheWeightsAsTheDashLinkDecides)
{
    auto linked = addStroke(true, true);
    auto unlinked = addStroke(true, false);
    openFrontmost();
    present(Weight::black);
    selectShapes({unlinked});
    EXPECT_EQ(read("dashScopeNote"), InspectorValue("Dash/gap ratios editing only the Black weight"));
    // Copied before the write because the ultralight and regular ratios must come through
    // unchanged; only the black one becomes 0.3, which makes the ratio variable.
    const auto before = ratios(*unlinked, 0);
    write("dashRow0Ratio", 0.3);
    EXPECT_EQ(ratios(*unlinked, 0), (std::vector<double> {before[0], before[1], 0.3}));
    EXPECT_TRUE(unlinked->stroke().dash()->segments()[0].ratio().isVariable());

    selectShapes({linked});
    EXPECT_EQ(read("dashScopeNote"), InspectorValue("Dash/gap ratios editing all weights"));
    // Ratios are held between 0.01 and 1: 1.7 is stored as 1.0 and 0.0 as 0.01. The two texts,
    // written after that, leave 0.01 at every weight.
    for (auto [written, stored] : {std::pair {InspectorValue(1.7), 1.0}, {InspectorValue(0.0), 0.01},
             {InspectorValue("abc"), 0.01}, {InspectorValue("nan"), 0.01}}) {
        SCOPED_TRACE(written.description());
        write("dashRow0Ratio", written);
        EXPECT_EQ(ratios(*linked, 0), (std::vector<double> {stored, stored, stored}));
        EXPECT_EQ(proxy->value("dashRow0Ratio"), InspectorValue(stored));
    }
}

} // namespace
} // namespace OrvaneAppKit::Testing

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::DashPattern;
using OrvaneCore::DashSegment;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

class DashOperationTest : public SelectionProxyTest {
protected:
    // Segment lengths grow by ten, so two segments give 10 and 20 and a row can be told by its
    // length. Zero segments leaves the stroke solid.
    std::shared_ptr<ShapeModel> addDashed(std::size_t segments, bool linked = true)
    {
        return addShape(Rect::make(0, 0, 40, 20), 0, [&](ShapeModel& shape) {
            shape.modifyStroke([&](StrokeStyle& stroke) {
                stroke.paint = OrvaneCore::Paint::defaultPaint();
                // A different width at each weight lets the preview test tell which weight was
                // read: 2 at regular, 3 at black.
                stroke.setWidth(Weighted<double> {true, 1, 2, 3});
                stroke.cap = OrvaneCore::StrokeCap::round;
                if (segments > 0) {
                    std::vector<DashSegment> list;
                    for (std::size_t index = 0; index < segments; ++index)
                        list.emplace_back(10.0 * double(index + 1), Weighted<double> {0.5});
                    stroke.setDash(DashPattern(list, 0));
                }
            });
            shape.setLinkGeometryAcrossWeightsFlag(linked);
        });
    }
    // The shape must be dashed. The dash is kept in a local so that the segments being walked
    // belong to an object that outlives the loop.
    std::vector<double> lengths(const ShapeModel& shape)
    {
        std::vector<double> list;
        const auto dash = shape.stroke().dash();
        for (const auto& segment : dash->segments())
            list.push_back(segment.length());
        return list;
    }
};

TEST_F(DashOperationTest, RowOperationsAreOneNamedStepEachAndUndoToTheSameData)
{
    auto shape = addDashed(2);
    openFrontmost();
    select({shape->id()});
    const auto before = storedDataJSON();
    // A null name marks a call that must change nothing, so no undo name is checked. Empty lengths
    // mean that the lengths are not compared for that step.
    struct Step {
        std::function<void()> run;
        const char* name;
        std::vector<double> lengths;
    };
    // Each step works on the result of the one before, so their order matters. Adding at row 0 of
    // 10, 20 puts the new segment after that row, giving 10, 12, 20; the new one is 12 long
    // wherever it lands.
    const std::vector<Step> steps {
        {[&] { proxy->addDashSegment(0); }, "Add Dash Segment", {10, 12, 20}},
        {[&] { proxy->addDashSegment(0); }, nullptr, {10, 12, 20}}, // three is the most
        {[&] { proxy->removeDashSegment(1); }, "Remove Dash Segment", {10, 20}},
        {[&] { proxy->removeDashSegment(5); }, nullptr, {10, 20}},
        {[&] { proxy->addDashSegment(7); }, "Add Dash Segment", {10, 20, 12}}, // beyond: at the end
        {[&] { proxy->applyDashPreset(2); }, "Dash Preset", {}},
    };
    std::size_t dashReachKeys = 0;
    // The expected count is derived from the facet table, so it follows along when keys are added
    // to a family that a dash write reaches. Each key's family is dereferenced unchecked, so every
    // facet key needs one.
    for (const auto& [key, facet] : SelectionProxy::facets())
        dashReachKeys += DashKeys::writeReach.contains(*SelectionProxy::family(key.name())) ? 1 : 0;
    std::size_t named = 0;
    for (const auto& step : steps) {
        const auto evaluated = proxy->evaluationCount();
        asOneEvent(step.run);
        // This holds for the refused steps too: the refresh follows the call, not an actual
        // change.
        EXPECT_EQ(proxy->evaluationCount(), evaluated + dashReachKeys)
            << "the families a dash write reaches were read again, each key once";
        if (step.name) {
            ++named;
            EXPECT_EQ(document.undo->undoActionName(), step.name);
            EXPECT_EQ(shape->stroke().alignment, OrvaneCore::StrokeAlignment::center);
        }
        if (!step.lengths.empty()) {
            EXPECT_EQ(lengths(*shape), step.lengths) << (step.name ? step.name : "(nothing)");
        }
    }
    // The preset step left its lengths empty, so its result is compared here as a whole pattern.
    EXPECT_EQ(shape->stroke().dash(), DashPattern::dashDot());
    std::size_t undone = 0;
    while (document.undo->canUndo()) {
        document.undo->undo();
        ++undone;
    }
    // Four of the six steps are named, so exactly four undos must empty the stack. A refused step
    // that registered an undo would make the count too high.
    EXPECT_EQ(undone, named);
    EXPECT_EQ(storedDataJSON(), before);
}

TEST_F(DashOperationTest, RemovingTheOnlySegmentAndAddingToASolidStroke)
{
    auto single = addDashed(1);
    auto solid = addDashed(0);
    openFrontmost();
    select({single->id()});
    // A dash keeps at least one segment, so removing the last one is refused and the length stays
    // 10.
    asOneEvent([&] { proxy->removeDashSegment(0); });
    EXPECT_EQ(lengths(*single), (std::vector<double> {10}));
    // Must be checked before the add below, which changes the document.
    EXPECT_FALSE(document.undo->canUndo()) << "an edit that changed nothing leaves no step";
    select({solid->id()});
    // A solid stroke has no row to add after, so it takes the standard dashed pattern instead.
    asOneEvent([&] { proxy->addDashSegment(0); });
    EXPECT_EQ(solid->stroke().dash(), DashPattern::dashed());
}

TEST_F(DashOperationTest, RatiosFollowTheLinkAndResetTakesThePresentedWeight)
{
    auto linked = addDashed(1, true);
    auto unlinked = addDashed(1, false);
    openFrontmost();
    present(Weight::black);
    select({linked->id(), unlinked->id()});
    // Both shapes start at 0.5. One call sets the linked shape to 0.3 at every weight, but the
    // unlinked one only at black, the presented weight.
    asOneEvent([&] { proxy->setDashRatio(0.3, 0); });
    EXPECT_EQ(document.undo->undoActionName(), "Dash Pattern");
    const auto linkedRatio = linked->stroke().dash()->segments()[0].ratio();
    EXPECT_FALSE(linkedRatio.isVariable());
    EXPECT_EQ(linkedRatio.ultralight, 0.3);
    const auto unlinkedRatio = unlinked->stroke().dash()->segments()[0].ratio();
    EXPECT_TRUE(unlinkedRatio.isVariable());
    EXPECT_EQ(unlinkedRatio.regular, 0.5);
    EXPECT_EQ(unlinkedRatio.black, 0.3);
    // Passed as a number to the operation, NaN becomes 1, unlike the text "nan" written by key in
    // the other fixture, which ends at 0.01.
    asOneEvent([&] { proxy->setDashRatio(std::numeric_limits<double>::quiet_NaN(), 0); });
    EXPECT_EQ(linked->stroke().dash()->segments()[0].ratio().regular, 1.0) << "NaN gives 1";

    // Brings the unlinked shape's black ratio to 0.2 while its other weights are still 0.5, so the
    // reset has a difference to remove: it copies the black value to the rest.
    asOneEvent([&] { proxy->setDashRatio(0.2, 0); });
    asOneEvent([&] { proxy->resetDashRatiosAcrossWeights(std::nullopt); });
    const auto reset = unlinked->stroke().dash()->segments()[0].ratio();
    EXPECT_EQ(reset.ultralight, 0.2);
    EXPECT_EQ(reset.regular, 0.2);
}

TEST_F(DashOperationTest, ThePreviewSpecFollowsTheFirstDashedTargetAtThePresentedWeight)
{
    auto solid = addDashed(0);
    auto dashed = addDashed(1);
    openFrontmost();
    select({solid->id()});
    EXPECT_EQ(read("dashPreviewSpec"), InspectorValue(""));
    select({solid->id(), dashed->id()});
    // The segment's length of 10 at a ratio of 0.5 splits into a dash of 5 and a gap of 5. The
    // round cap is written as 1, and the width is that of the presented weight.
    EXPECT_EQ(read("dashPreviewSpec"), InspectorValue("lengths=5.000,5.000;phase=0.0;cap=1;width=2.0"));
    present(Weight::black);
    EXPECT_EQ(read("dashPreviewSpec"), InspectorValue("lengths=5.000,5.000;phase=0.0;cap=1;width=3.0"));
}

TEST_F(DashOperationTest, WithoutADocumentOperationsStillRefresh)
{
    auto shape = addDashed(2);
    openFrontmost();
    select({shape->id()});
    // The shape stays selected in the canvas, but with no current view model the operations have
    // no document to edit.
    tracker.setCurrentViewModel(nullptr);
    const auto evaluated = proxy->evaluationCount();
    proxy->addDashSegment(0);
    proxy->setDashRatio(0.2, 0);
    EXPECT_EQ(lengths(*shape), (std::vector<double> {10, 20}));
    // Each of the two calls, made outside a grouped event, evaluates every key once, hence twice
    // the full key count.
    EXPECT_EQ(proxy->evaluationCount(), evaluated + 2 * SelectionProxy::allKeys().size());
    EXPECT_EQ(proxy->value("dashPreviewSpec"), InspectorValue(""));
}

} // namespace
} // namespace OrvaneAppKit::Testing

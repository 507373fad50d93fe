/*
 * Exercises the keys for star, polygon, wave and corner options against their two sources: the
 * selected shapes, or the current tool's defaults while nothing is selected. Shapes are built
 * straight in the model, then shown by openFrontmost() and select(), edited through the proxy, and
 * checked both through the proxy and in the model at a chosen weight. Inspector units differ from
 * stored ones, so many expectations pair a written number with its converted and clamped result.
 * Shape edits are undoable and compared through the stored file; edits to tool defaults register
 * no undo step.
 */
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <algorithm>

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::StarGeometry;
using OrvaneCore::WaveGeometry;
using OrvaneCore::Weight;

// Adds shape builders to the proxy fixture. They need only the controller and the layer, so the
// tests call them before the document is opened.
class ShapeOptionFacetTest : public SelectionProxyTest {
protected:
    // Centre and radii are fixed, so stars from here differ only in inner ratio and link. The
    // ratio is a fraction, which the inspector shows as a percentage: 0.5 reads as 50.
    std::shared_ptr<ShapeModel> addStar(double innerRatio, bool linked = true)
    {
        StarGeometry star;
        star.center = {50, 50};
        star.radii = {40, 40};
        star.innerRatio = innerRatio;
        return addGeometry(ShapeGeometry::star(star), linked);
    }
    // The box is set over whatever the caller passed, leaving the caller to choose the other
    // fields, such as the phase.
    std::shared_ptr<ShapeModel> addWave(WaveGeometry wave = {})
    {
        wave.box = {{0, 0}, {80, 20}};
        return addGeometry(ShapeGeometry::wave(wave), true);
    }
    // The link flag decides how far a later edit spreads: across all weights when set, or only to
    // the presented weight when not.
    std::shared_ptr<ShapeModel> addGeometry(const ShapeGeometry& geometry, bool linked)
    {
        return controller().shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(geometry);
            shape.setParentLayerID(layer->id());
            shape.setLinkGeometryAcrossWeightsFlag(linked);
        });
    }
    // Counts the announcements of changed tool defaults, which tells a write that stored something
    // from one that left the default as it was.
    std::size_t toolDefaultPosts(const PostedNames& posted) const
    {
        return std::ranges::count(posted.names, Testing::PostedNames::toolDefaultsDidChange);
    }
};

TEST_F(ShapeOptionFacetTest, StarsFoldAtThePresentedWeightAndEditOneFieldAsTheirLinkDecides)
{
    const auto first = addStar(0.5);
    const auto second = addStar(0.5);
    const auto unlinked = addStar(0.4, false);
    openFrontmost();
    select({first->id(), second->id()});
    EXPECT_EQ(read("starOptionsVisible"), InspectorValue(true));
    EXPECT_EQ(read("starInnerRadius"), InspectorValue(50.0));
    EXPECT_EQ(read("starPoints"), InspectorValue(std::int64_t {5}));
    // Ratios 0.5 and 0.4 disagree, so the key folds to "multiple values" instead of picking one of
    // them.
    select({first->id(), unlinked->id()});
    EXPECT_EQ(read("starInnerRadius"), InspectorValue::multipleValues());

    present(Weight::black);
    const auto before = storedDataJSON();
    write("starInnerRadius", 99);
    // Clamped to the largest ratio; the linked star follows at every weight, the other at Black.
    EXPECT_EQ(proxy->value("starInnerRadius"), InspectorValue(95.0));
    EXPECT_DOUBLE_EQ(OrvaneCore::star(*first, Weight::regular)->innerRatio, 0.95);
    EXPECT_DOUBLE_EQ(OrvaneCore::star(*unlinked, Weight::black)->innerRatio, 0.95);
    EXPECT_DOUBLE_EQ(OrvaneCore::star(*unlinked, Weight::regular)->innerRatio, 0.4);
    // A single undo restores the file, so the write to both stars, across all weights of the
    // linked one, was one step.
    document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);

    write("starPointRounding", 3);
    EXPECT_EQ(proxy->value("starPointRounding"), InspectorValue(3.0));
    write("starPointRounding", -4);
    EXPECT_EQ(proxy->value("starPointRounding"), InspectorValue(0.0));
    write("starNotchRounding", 2);
    // Text that spells a NaN must be refused before clamping, because comparisons with NaN are
    // false and a clamp would let it through. The earlier 2 stays.
    write("starNotchRounding", "nan");
    EXPECT_EQ(read("starNotchRounding"), InspectorValue(2.0));
}

TEST_F(ShapeOptionFacetTest, WithNothingSelectedTheToolsDefaultsAreShownAndStored)
{
    openFrontmost();
    PostedNames posted(viewModel.get());
    viewModel->tools().setCurrentTool(ToolKind::star);
    viewModel->tools().setDefaultStarCurvature(0.25);
    // Drops what the setup itself posted, so that the count further down covers only writes made
    // through the proxy.
    posted.names.clear();
    EXPECT_EQ(read("starCurvature"), InspectorValue(25.0));
    // Point rounding is not among the star tool's defaults, so without a selected star there is
    // nothing to show.
    EXPECT_EQ(read("starPointRounding"), InspectorValue::noSelection());
    // 80 percent is 0.8 and is held to the limit of 0.6. The 60 written next gives 0.6 again,
    // which is no change, so the two writes post once in total.
    write("starCurvature", 80);
    EXPECT_EQ(viewModel->tools().defaultStarCurvature(), 0.6);
    write("starCurvature", 60);
    EXPECT_EQ(toolDefaultPosts(posted), 1u);

    viewModel->tools().setCurrentTool(ToolKind::polygon);
    // Pairs of written and stored side counts: 2 rises to the minimum of 3, 250 drops to the
    // maximum of 100, and 7 passes unchanged.
    const std::pair<int, std::int64_t> sides[] {{2, 3}, {250, 100}, {7, 7}};
    for (const auto& [written, stored] : sides) {
        write("polygonSides", written);
        EXPECT_EQ(viewModel->tools().defaultPolygonSides(), stored);
    }

    viewModel->tools().setCurrentTool(ToolKind::wave);
    // The field takes whole cycles but the tool stores quarters: 1.6 gives 6.4, rounded to 6; 0.1
    // gives 0.4, raised to the minimum of 1; 1000 gives 4000, held to 400.
    const std::pair<double, std::int64_t> cycles[] {{1.6, 6}, {0.1, 1}, {1000, 400}};
    for (const auto& [written, stored] : cycles) {
        write("waveCycles", written);
        EXPECT_EQ(viewModel->tools().defaultWaveQuarterCycles(), stored);
    }
    // With no wave selected, flatness shows a constant and not a stored default, so the write
    // below has nowhere to go and must post nothing.
    EXPECT_EQ(read("waveFlatness"), InspectorValue(WaveGeometry::sineFlatness));
    posted.names.clear();
    write("waveFlatness", 0.7);
    EXPECT_TRUE(posted.names.empty());
    EXPECT_FALSE(document.undo->canUndo());

    // The select tool offers no shape defaults. The phase then falls back to -1, its form of
    // "none", while curvature gives "no selection".
    viewModel->tools().setCurrentTool(ToolKind::select);
    EXPECT_EQ(read("wavePhase"), InspectorValue(std::int64_t {-1}));
    EXPECT_EQ(read("starCurvature"), InspectorValue::noSelection());
}

TEST_F(ShapeOptionFacetTest, WavePhaseAndCornerStyleWriteEverySelectedShape)
{
    WaveGeometry falling;
    falling.phase = OrvaneCore::WavePhase::falling;
    const auto crest = addWave();
    const auto other = addWave(falling);
    openFrontmost();
    select({crest->id(), other->id()});
    EXPECT_EQ(read("wavePhase"), InspectorValue(std::int64_t {-1}));
    // Neither number is a phase the key accepts. -1 is also what a mixed selection shows, so
    // writing it back must not alter the shapes.
    for (const int ignored : {4, -1}) {
        write("wavePhase", ignored);
        EXPECT_FALSE(document.undo->canUndo()) << ignored;
    }
    write("wavePhase", 2);
    EXPECT_EQ(proxy->value("wavePhase"), InspectorValue(std::int64_t {2}));
    // Both waves are linked, so the phase must have arrived at Ultralight too.
    EXPECT_EQ(OrvaneCore::wave(*other, Weight::ultralight)->phase, OrvaneCore::WavePhase::trough);

    crest->setCornerStyle(OrvaneCore::CornerStyle::continuous);
    EXPECT_EQ(read("cornerStyle"), InspectorValue(std::int64_t {-1}));
    // Taken after the direct change to the first wave, so the undo below has to return to the
    // mixed state and not to the one before it.
    const auto before = storedDataJSON();
    // Unlike an unknown phase, an unknown corner style is not ignored: 7 is stored as style 0 and
    // makes an undoable step.
    write("cornerStyle", 7);
    EXPECT_EQ(proxy->value("cornerStyle"), InspectorValue(std::int64_t {0}));
    EXPECT_EQ(document.undo->undoActionName(), "Rounding Style");
    document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
    write("cornerStyle", 1);
    EXPECT_EQ(other->cornerStyle(), OrvaneCore::CornerStyle::continuous);
}

} // namespace
} // namespace OrvaneAppKit::Testing

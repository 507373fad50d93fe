// The upgrade over real three-weight icons: which regions become strokes and which stay filled,
// that every result draws as the outline did at all three masters, and that converted shapes keep
// one structure across the masters, so that the compile takes them without a compatibility warning.
#include "support/SvgPathData.h"

#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/StrokeInference/CandidateVerification.h"
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"
#include "OrvaneCore/StrokeInference/StrokeReplacement.h"
#include "OrvaneCore/StrokeInference/tests/StrokeInferenceTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeInferenceTesting;

// Reads folder/100, folder/400 and folder/700 for one icon and returns them in the order
// ultralight, regular, black, which the tests index as 0, 1 and 2. One file that does not load
// makes the whole result empty, so an incomplete icon stops its test instead of being compared
// with fewer masters.
std::optional<MasterTriple<Path>> loadMasters(const std::string& folder, const std::string& name)
{
    auto load = [&](const char* weight) {
        return KQCanvasCore::TestSupport::loadIcon(folder + "/" + weight + "/" + name + ".svg");
    };
    auto ul = load("100");
    auto rg = load("400");
    auto bk = load("700");
    if (!ul || !rg || !bk)
        return std::nullopt;
    return MasterTriple<Path> {ul->path, rg->path, bk->path};
}

// Twice the area drawn differently by the outline and by the shapes, over the outline's length.
double meanDrawingError(
    const Path& outline, const std::vector<std::shared_ptr<ShapeModel>>& shapes, Weight weight)
{
    // The shapes may split one outline into several strokes and fills, so their outlines are
    // collected and rasterised together as one drawing.
    std::vector<platform::GraphicsPath> drawn;
    for (const auto& shape : shapes) {
        auto paths = StrokeReplacement::filledOutlines(*shape, weight);
        drawn.insert(drawn.end(), paths.begin(), paths.end());
    }
    // The negative inset grows the frame by 4 units on each side, so that a stroke reaching beyond
    // the old outline still counts as a difference instead of being cut off.
    const platform::Rect bounds = outline.bounds().insetBy(-4, -4);
    // Five pixels to the unit, so one pixel stands for 1 / 25 = 0.04 square units. Both masks must
    // use the same scale and bounds, because they are compared index by index below.
    const double scale = 5;
    const int width = int(bounds.width() * scale);
    const int height = int(bounds.height() * scale);
    const auto expected
        = CandidateVerification::rasteriseMask({outline.graphicsPath()}, width, height, bounds);
    const auto actual = CandidateVerification::rasteriseMask(drawn, width, height, bounds);
    // A drawing that cannot be rasterised gets a huge error, so the limit in the test fails
    // instead of passing on an empty comparison.
    if (!expected || !actual)
        return 1e9;
    std::int64_t differing = 0;
    // A pixel counts when it lies on different sides of the half-way value 128 in the two masks.
    // Small differences in edge smoothing that do not cross it are ignored.
    for (std::size_t i = 0; i < expected->size(); ++i)
        differing += ((*expected)[i] >= 128) != ((*actual)[i] >= 128) ? 1 : 0;
    double length = 0;
    for (const auto& subpath : outline.subpaths)
        length += subpath.approximateLength(16);
    // With 250 differing pixels and an outline 100 long: 250 / 25 = 10 square units, and 2 * 10 /
    // 100 = 0.2. Dividing by the length lets small and large icons share one limit, and the floor
    // of 1 prevents a division by zero for an empty outline.
    return 2 * double(differing) / (scale * scale) / std::max(1.0, length);
}

struct IconCase {
    std::string folder;
    std::string name;
    // The expected note of each region, in the order in which the upgrade reports them; the
    // comparison is exact in text, number and order.
    std::vector<std::string> notes;
};

// GoogleTest finds this by its name and signature and uses it to show the parameter; without it a
// failure would print the struct as raw bytes.
void PrintTo(const IconCase& icon, std::ostream* out)
{
    *out << icon.name;
}

// The conform handler is shared by the whole process, so the fixture puts the former one back
// after each icon. GoogleTest runs TearDown even when an ASSERT has left the test body early.
class FixtureIcon : public testing::TestWithParam<IconCase> {
protected:
    // Some icons' masters differ in node count and are conformed on storing; that is the icons'
    // business, not this test's, so the reports are collected instead of logged.
    void SetUp() override
    {
        previous = ShapeModel::topologyConformHandler();
        ShapeModel::setTopologyConformHandler([](const ShapeModel&, Weight, const TopologyConform&) {});
    }
    void TearDown() override { ShapeModel::setTopologyConformHandler(previous); }

    ShapeModel::TopologyConformHandler previous;
};

TEST_P(FixtureIcon, RegionsBecomeStrokesOrStayFilledAndDrawAsBefore)
{
    const IconCase& icon = GetParam();
    const auto masters = loadMasters(icon.folder, icon.name);
    ASSERT_TRUE(masters);
    TestDocument document = makeDocument();
    const auto original = addOutlineShape(document, icon.name, *masters);
    // What the shape drew before, as the model holds it (masters that do not correspond are
    // conformed to the regular one on storing).
    MasterTriple<Path> drawnBefore;
    // Read before the upgrade runs, because the upgrade replaces shapes in the document. Comparing
    // with the stored geometry instead of the loaded files keeps changes made on storing out of
    // the drawing error.
    for (int master : {0, 1, 2}) {
        drawnBefore[master] = Path(original
                                       ->geometry(std::array {Weight::ultralight, Weight::regular,
                                           Weight::black}[std::size_t(master)])
                                       .graphicsPath(),
            KQCanvasCore::FillRule::nonZero);
    }

    const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);

    // One outline was added, so one shape must be reported; the regions are then read from index
    // 0.
    ASSERT_EQ(report.shapes.size(), 1u);
    std::vector<std::string> notes;
    for (const auto& region : report.shapes[0].regions)
        notes.push_back(region.note);
    EXPECT_EQ(notes, icon.notes);
    EXPECT_TRUE(report.unitWraps.empty());

    const auto shapes = layerShapes(*document.layer);
    // This holds for filled shapes too, not just for the new strokes.
    for (const auto& shape : shapes)
        EXPECT_TRUE(shape->topologyIsShared()) << shape->name();
    const std::array<Weight, 3> weights {Weight::ultralight, Weight::regular, Weight::black};
    // The limit is 0.26 * 1.6 = 0.416. For an outline 100 units long that allows 20.8 square units
    // of difference, or 520 pixels at the scale used above.
    for (int master : {0, 1, 2})
        EXPECT_LE(meanDrawingError(drawnBefore[master], shapes, weights[std::size_t(master)]), 0.26 * 1.6)
            << rawValue(weights[std::size_t(master)]);

    // Shapes left filled may carry the icon's own mismatched masters; the stroked shapes made here
    // must not.
    std::vector<std::string> warnings;
    compile(SFSymbolCompiler(), document.alternate, warnings);
    for (const auto& shape : shapes) {
        // A shape without fill in any master is taken as one of the strokes made by the upgrade;
        // filled ones are skipped.
        if (!(shape->fill() == Paint::noneEverywhere()))
            continue;
        // The curly quotes are part of the search, so a shape whose name is contained in a longer
        // name is not blamed for the other's warning. They have to match the way the compile
        // quotes names.
        for (const auto& warning : warnings)
            EXPECT_EQ(warning.find("“" + shape->name() + "”"), std::string::npos) << warning;
    }
}

const std::string fill = "fill (no structural match)";

const std::string weights = "material-symbols-weights";

// Each case pins the decision for every region of the icon: check_circle, for example, has two
// regions, of which the first stays filled and the second becomes a circle. A note with "failed
// verification" names the candidate that was proposed and then rejected, which is a different
// outcome from no match at all. The icon name becomes the end of the test name, so it must be
// unique in the suite and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MaterialSymbols, FixtureIcon,
    testing::Values(IconCase {weights, "bolt", {fill}},
        IconCase {weights, "check_circle", {fill, "circle annulus"}}, IconCase {weights, "cloud", {fill}},
        IconCase {weights, "delete", {fill, fill, fill, fill}}, IconCase {weights, "favorite", {fill}},
        IconCase {weights, "home", {"fill (failed verification: closed stroke, 9 nodes)"}},
        IconCase {weights, "lock", {fill, fill, fill}}, IconCase {weights, "mail", {fill}},
        IconCase {weights, "pets", {fill, fill, fill, fill, fill}}, IconCase {weights, "search", {fill}},
        IconCase {weights, "settings", {fill, fill}},
        IconCase {weights, "star", {"fill (failed verification: closed stroke, 10 nodes)"}}),
    [](const testing::TestParamInfo<IconCase>& info) { return info.param.name; });

const std::string strokes = "material-symbols-strokes";

// Rings, a capsule ring, framed rectangles, bars, bent strokes, junctions and plain filled shapes.
INSTANTIATE_TEST_SUITE_P(StrokeShapes, FixtureIcon,
    testing::Values(IconCase {strokes, "radio_button_unchecked", {"circle annulus"}},
        IconCase {strokes, "trip_origin", {"circle annulus"}}, IconCase {strokes, "toggle_off", {fill, fill}},
        IconCase {strokes, "commit", {fill}},
        IconCase {strokes, "radio_button_checked", {fill, "circle annulus"}},
        IconCase {strokes, "do_not_disturb_on", {fill, "circle annulus"}},
        IconCase {strokes, "remove", {fill}}, IconCase {strokes, "drag_handle", {fill, fill}},
        IconCase {strokes, "menu", {fill, fill, fill}},
        IconCase {strokes, "pause", {"rounded-rect annulus", "rounded-rect annulus", fill, fill}},
        IconCase {strokes, "check_box_outline_blank", {"rounded-rect annulus"}},
        IconCase {strokes, "crop_square", {"rounded-rect annulus", fill}},
        IconCase {strokes, "crop_portrait", {"rounded-rect annulus", fill}},
        IconCase {strokes, "square", {"rounded-rect annulus", fill}},
        IconCase {strokes, "add_box", {fill, "rounded-rect annulus", fill}},
        IconCase {strokes, "indeterminate_check_box", {fill, "rounded-rect annulus", fill}},
        IconCase {strokes, "check", {fill}}, IconCase {strokes, "chevron_right", {fill}},
        IconCase {strokes, "keyboard_arrow_down", {fill}}, IconCase {strokes, "north_east", {fill}},
        IconCase {strokes, "turn_right", {fill}}, IconCase {strokes, "subdirectory_arrow_right", {fill}},
        IconCase {strokes, "add", {fill}}, IconCase {strokes, "close", {fill}},
        IconCase {strokes, "grid_3x3", {fill}}, IconCase {strokes, "tag", {fill}},
        IconCase {strokes, "call_split", {fill, fill}},
        IconCase {strokes, "stop", {fill, "rounded-rect annulus"}},
        IconCase {strokes, "play_arrow", {"fill (failed verification: closed stroke, 3 nodes)"}},
        IconCase {strokes, "water_drop", {fill, fill}}, IconCase {strokes, "label", {fill}},
        IconCase {strokes, "brightness_1", {"circle annulus"}}),
    [](const testing::TestParamInfo<IconCase>& info) { return info.param.name; });

} // namespace
} // namespace OrvaneCore

// The upgrade over real three-weight icons: which regions become strokes and which stay filled,
// that every result draws as the outline did at all three masters, and that converted shapes keep
// one structure across the masters.
#include "support/SvgPathData.h"

#include "OrvaneCore/StrokeInference/CandidateVerification.h"
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"
#include "OrvaneCore/StrokeInference/StrokeReplacement.h"
#include "OrvaneCore/StrokeInference/tests/StrokeInferenceTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeInferenceTesting;

std::optional<MasterTriple<Path>> loadMasters(const std::string& name)
{
    auto load = [&](const char* weight) {
        return KQCanvasCore::TestSupport::loadIcon(
            std::string("material-symbols-weights/") + weight + "/" + name + ".svg");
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
    std::vector<platform::GraphicsPath> drawn;
    for (const auto& shape : shapes) {
        auto paths = StrokeReplacement::filledOutlines(*shape, weight);
        drawn.insert(drawn.end(), paths.begin(), paths.end());
    }
    const platform::Rect bounds = outline.bounds().insetBy(-4, -4);
    const double scale = 5;
    const int width = int(bounds.width() * scale);
    const int height = int(bounds.height() * scale);
    const auto expected = CandidateVerification::rasteriseMask({outline.cgPath()}, width, height, bounds);
    const auto actual = CandidateVerification::rasteriseMask(drawn, width, height, bounds);
    if (!expected || !actual)
        return 1e9;
    std::int64_t differing = 0;
    for (std::size_t i = 0; i < expected->size(); ++i)
        differing += ((*expected)[i] >= 128) != ((*actual)[i] >= 128) ? 1 : 0;
    double length = 0;
    for (const auto& subpath : outline.subpaths)
        length += subpath.approximateLength(16);
    return 2 * double(differing) / (scale * scale) / std::max(1.0, length);
}

struct IconCase {
    std::string name;
    std::vector<std::string> notes;
};

void PrintTo(const IconCase& icon, std::ostream* out)
{
    *out << icon.name;
}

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
    const auto masters = loadMasters(icon.name);
    ASSERT_TRUE(masters);
    TestDocument document = makeDocument();
    const auto original = addOutlineShape(document, icon.name, *masters);
    // What the shape drew before, as the model holds it (masters that do not correspond are
    // conformed to the regular one on storing).
    MasterTriple<Path> drawnBefore;
    for (int master : {0, 1, 2}) {
        drawnBefore[master] = Path(original
                                       ->geometry(std::array {Weight::ultralight, Weight::regular,
                                           Weight::black}[std::size_t(master)])
                                       .cgPath(),
            KQCanvasCore::FillRule::nonZero);
    }

    const auto report = SFStrokeInferenceUpgrade::upgrade(*document.controller);

    ASSERT_EQ(report.shapes.size(), 1u);
    std::vector<std::string> notes;
    for (const auto& region : report.shapes[0].regions)
        notes.push_back(region.note);
    EXPECT_EQ(notes, icon.notes);
    EXPECT_TRUE(report.unitWraps.empty());

    const auto shapes = layerShapes(*document.layer);
    for (const auto& shape : shapes)
        EXPECT_TRUE(shape->topologyIsShared()) << shape->name();
    const std::array<Weight, 3> weights {Weight::ultralight, Weight::regular, Weight::black};
    for (int master : {0, 1, 2})
        EXPECT_LE(meanDrawingError(drawnBefore[master], shapes, weights[std::size_t(master)]), 0.26 * 1.6)
            << rawValue(weights[std::size_t(master)]);
}

const std::string fill = "fill (no structural match)";

INSTANTIATE_TEST_SUITE_P(MaterialSymbols, FixtureIcon,
    testing::Values(IconCase {"bolt", {fill}}, IconCase {"check_circle", {fill, "circle annulus"}},
        IconCase {"cloud", {fill}}, IconCase {"delete", {fill, fill, fill, fill}},
        IconCase {"favorite", {fill}},
        IconCase {"home", {"fill (failed verification: closed stroke, 9 nodes)"}},
        IconCase {"lock", {fill, fill, fill}}, IconCase {"mail", {fill}},
        IconCase {"pets", {fill, fill, fill, fill, fill}}, IconCase {"search", {fill}},
        IconCase {"settings", {fill, fill}},
        IconCase {"star", {"fill (failed verification: closed stroke, 10 nodes)"}}),
    [](const testing::TestParamInfo<IconCase>& info) { return info.param.name; });

} // namespace
} // namespace OrvaneCore

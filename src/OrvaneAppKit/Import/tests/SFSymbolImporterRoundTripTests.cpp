// Templates written by the project's own writer read back into the same symbol: layers, paints,
// metrics and compiled outlines at all three masters.

#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"
#include "SFSymbolsSource/SystemSymbolExtractor.h"
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "platform/foundation/Data.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace OrvaneCore;
using OrvaneAppKit::SFSymbolImporter;

// Takes the variant the exporter would write and returns the first alternate belonging to it, so
// comparisons look at the drawing that ends up in the template. Returns null if there is no such
// variant or alternate.
std::shared_ptr<AlternateModel> firstAlternate(OrvaneModelController& controller)
{
    const auto variant = SFSymbolExporter::exportedVariant(controller);
    if (!variant)
        return nullptr;
    for (const auto& alternate : controller.alternates()->all()) {
        if (alternate->parentVariantID() == variant->id())
            return alternate;
    }
    return nullptr;
}

// Throws if nothing was written, so a failed export ends the test here instead of reaching the
// importer as empty text. Warnings are dropped; a test that cares about them runs the exporter
// itself.
std::string templateOf(OrvaneModelController& controller)
{
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::threeSmallWeights);
    std::vector<std::string> warnings;
    const auto svg = exporter.svg(controller, {}, {}, warnings);
    if (!svg)
        throw std::runtime_error("the writer wrote no template");
    return *svg;
}

// The farthest any on-curve point of one outline lies from the points of the other, both ways;
// infinite when their subpath counts differ.
double pointDistance(const platform::GraphicsPath& a, const platform::GraphicsPath& b)
{
    const KQCanvasCore::Path left(a, KQCanvasCore::FillRule::nonZero);
    const KQCanvasCore::Path right(b, KQCanvasCore::FillRule::nonZero);
    // Without the same number of contours a nearest-point match could look good by chance, for
    // example where a small hole is missing beside a dense outline, so the result is infinite and
    // fails any tolerance.
    if (left.subpaths.size() != right.subpaths.size())
        return INFINITY;
    // Segment ends are enough, since in a closed contour each segment starts where the one before
    // it ends. Control points are left out, so differences in curvature are left to the area check
    // in expectSameCompiledSymbol.
    auto points = [](const KQCanvasCore::Path& path) {
        std::vector<platform::Point> all;
        for (const auto& subpath : path.subpaths)
            for (const auto& segment : subpath.segments)
                all.push_back(segment.end);
        return all;
    };
    // For each point, finds the nearest one in the other set and keeps the largest of those
    // distances. It is one-sided: from {(0,0), (10,0)} to {(0,0)} gives 10, but the reverse gives
    // 0, which is why both directions are taken below. An empty target gives infinity, an empty
    // source gives 0.
    auto oneWay = [](const std::vector<platform::Point>& from, const std::vector<platform::Point>& to) {
        double worst = 0;
        for (const auto& p : from) {
            double nearest = INFINITY;
            for (const auto& q : to)
                nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
            worst = std::max(worst, nearest);
        }
        return worst;
    };
    const auto pa = points(left);
    const auto pb = points(right);
    return std::max(oneWay(pa, pb), oneWay(pb, pa));
}

// Compiles both documents and compares them layer by layer: the same paints and flags, and
// outlines that cover the same area at every master weight.
void expectSameCompiledSymbol(OrvaneModelController& original, OrvaneModelController& imported)
{
    const SFSymbolCompiler compiler(SFSymbolCompiler::defaultStroker());
    std::vector<std::string> warnings;
    const auto before = simpleLayers(compile(compiler, firstAlternate(original), warnings));
    const auto after = simpleLayers(compile(compiler, firstAlternate(imported), warnings));
    // Both checks stop the function: the loop indexes the two lists together, and two empty lists
    // would otherwise compare as equal without testing anything.
    ASSERT_EQ(before.size(), after.size());
    ASSERT_FALSE(before.empty());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        EXPECT_EQ(before[i].paint, after[i].paint);
        EXPECT_EQ(before[i].clearBehind, after[i].clearBehind);
        for (const auto weight : allWeights) {
            SCOPED_TRACE(std::string(displayName(weight)));
            const auto& a = before[i].pathsByWeight.at(weight);
            const auto& b = after[i].pathsByWeight.at(weight);
            // The tolerance is a tenth of a percent of the area, so 200 square units may differ by
            // 0.2. Requiring more than 1 first keeps a pair of empty outlines from passing.
            const double area = KQCanvasCore::Path(a, KQCanvasCore::FillRule::nonZero).enclosedArea();
            EXPECT_GT(area, 1);
            EXPECT_NEAR(
                area, KQCanvasCore::Path(b, KQCanvasCore::FillRule::nonZero).enclosedArea(), 0.001 * area);
            // Area alone would accept an outline that had been moved, so the points must also lie
            // within a hundredth of a unit.
            EXPECT_LT(pointDistance(a, b), 0.01);
        }
    }
}

// The importer places the capline at 0 wherever the original had it, so the distance from capline
// to baseline is compared instead of the positions. An original with its capline at 10 and
// baseline at 80 matches an import at 0 and 70.
void expectSameMetrics(OrvaneModelController& original, OrvaneModelController& imported)
{
    const auto a = firstAlternate(original);
    const auto b = firstAlternate(imported);
    EXPECT_NEAR(a->baseline() - a->capline(), b->baseline() - b->capline(), 1e-3);
    EXPECT_NEAR(b->capline(), 0, 1e-9);
    // Margins are stored per weight, and agreement at one master says nothing about the others.
    for (const auto weight : allWeights) {
        EXPECT_NEAR(a->leftMargin().value(weight), b->leftMargin().value(weight), 1e-3);
        EXPECT_NEAR(a->rightMargin().value(weight), b->rightMargin().value(weight), 1e-3);
    }
}

// Imports into a new, empty model as its primary variant and returns the model for comparison. A
// failed import makes value() throw, which fails the test; warnings are handed to the caller to
// judge.
std::shared_ptr<OrvaneModelController> reimported(const std::string& svg, std::vector<std::string>& warnings)
{
    auto controller = OrvaneModelController::create();
    const auto variant = SFSymbolImporter::import(
        svg, *controller, "roundtrip", SFSymbolImporter::Destination::newPrimary(), warnings)
                             .value();
    EXPECT_TRUE(variant);
    EXPECT_EQ(variant->role(), VariantRole::primary);
    return controller;
}

TEST(SFSymbolImporterRoundTrip, TheSampleSymbolReadsBackWithItsOutlinesAndMetrics)
{
    auto original = OrvaneModelController::create();
    SampleSymbol::populate(*original, "sample");
    const auto svg = templateOf(*original);
    ASSERT_TRUE(SFSymbolImporter::looksLikeSFSymbol(svg));

    std::vector<std::string> warnings;
    auto imported = reimported(svg, warnings);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(imported->document()->symbolName(), "roundtrip");
    expectSameCompiledSymbol(*original, *imported);
    expectSameMetrics(*original, *imported);
    // The stroked frame comes back as its outline, which differs per weight.
    bool someShapeVaries = false;
    for (const auto& shape : imported->shapes()->all())
        someShapeVaries
            = someShapeVaries || !(shape->geometry(Weight::black) == shape->geometry(Weight::regular));
    EXPECT_TRUE(someShapeVaries);
}

// The vendored Material Symbols icons at 100, 400 and 700, made point-compatible, each on a layer
// of its own with a different paint.
std::shared_ptr<OrvaneModelController> iconDocument()
{
    auto controller = OrvaneModelController::create();
    // Provides the variant, alternate and first layer that the icons are placed in, without any
    // shapes.
    auto skeleton = SampleSymbol::populateEmpty(*controller, "icons");
    const std::vector<std::pair<std::string, Paint>> icons {
        {"home", Paint {}},
        {"favorite",
            Paint {
                MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::system(SystemColor::red)}},
        {"bolt",
            Paint {MonoAssignment::solid, TierAssignment::tertiary,
                MultiAssignment::colour({0.2, 0.4, 0.6, 1})}},
    };
    // The extra layers must belong to the same alternate as the skeleton's layer, or the exporter
    // would not write all three icons into one symbol.
    std::shared_ptr<AlternateModel> alternate = firstAlternate(*controller);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Filled in the order 100, 400, 700, which the indexes 0, 1 and 2 into the aligned
        // outlines rely on further down.
        std::vector<KQCanvasCore::Path> masters;
        for (const char* folder : {"100", "400", "700"}) {
            const auto outline = KQCanvasCore::TestSupport::loadIcon(
                std::string("material-symbols-weights/") + folder + "/" + icons[i].first + ".svg");
            if (!outline)
                throw std::runtime_error("missing icon fixture");
            masters.push_back(outline->path);
        }
        // The three files may divide the same contour into different segments, while weights can
        // be interpolated only between outlines of matching structure, so they are aligned as a
        // set before being stored.
        const auto aligned = KQCanvasCore::PathAlignment::aligned(masters);
        if (!aligned)
            throw std::runtime_error("icon fixture does not align");
        // The first icon uses the layer the skeleton came with; a new one for it would leave an
        // empty layer in the symbol. The others get layers whose z-order is their index, so the
        // order is known when layers are compared by position.
        auto layer
            = i == 0 ? skeleton.layer : controller->layers()->newObject(std::nullopt, [&](LayerModel& model) {
                  model.setName("Layer " + std::to_string(i + 1));
                  model.setAlternateID(alternate->id());
                  model.setZOrder(static_cast<std::int64_t>(i));
              });
        // Scales by 0.3 and moves the icons to x offsets of 0, 25 and 50 at y 20. One transform
        // serves all three weights of an icon, so it does not disturb the alignment.
        const platform::AffineTransform place {0.3, 0, 0, 0.3, 25.0 * static_cast<double>(i), 20};
        controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setName(icons[i].first);
            shape.setParentLayerID(layer->id());
            shape.setZOrder(0);
            shape.setFill(icons[i].second);
            // The 400 outline goes in first, with no weight named. The link between weights is
            // then off while ultralight and black receive the 100 and 700 outlines, and is turned
            // on again once all three are in place.
            shape.setGeometry(ShapeGeometry::path(pathGeometryFromKQPath((*aligned)[1])).applying(place));
            shape.setLinkGeometryAcrossWeights(false);
            shape.setGeometry(ShapeGeometry::path(pathGeometryFromKQPath((*aligned)[0])).applying(place),
                Weight::ultralight);
            shape.setGeometry(
                ShapeGeometry::path(pathGeometryFromKQPath((*aligned)[2])).applying(place), Weight::black);
            shape.setLinkGeometryAcrossWeights(true);
        });
    }
    return controller;
}

TEST(SFSymbolImporterRoundTrip, MultiWeightIconsKeepTheirPaintsAndTheirOutlinesAtEveryMaster)
{
    auto original = iconDocument();
    std::vector<std::string> warnings;
    auto imported = reimported(templateOf(*original), warnings);
    expectSameCompiledSymbol(*original, *imported);
    expectSameMetrics(*original, *imported);

    // Written twice, the template is the same: nothing drifts through a second import.
    std::vector<std::string> again;
    // Compared with the first import, not with the original, so that a small change made by the
    // second pass is measured by itself.
    auto twice = reimported(templateOf(*imported), again);
    expectSameCompiledSymbol(*imported, *twice);
}

// Shapes drawn in the editor with a stroke and then resized at one weight only: every master of the
// template must be written point-compatible, so that the template reads back with its weights.
struct ResizedStrokeCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* label;
    ShapeGeometry geometry;
    bool filled;
    Weight resizedAt;
    // The new width and height at resizedAt; the other weights keep the frame given by geometry.
    platform::Size size;
};

class ResizedStrokeRoundTrip : public testing::TestWithParam<ResizedStrokeCase> { };

TEST_P(ResizedStrokeRoundTrip, KeepsEveryWeightsVariation)
{
    const auto& drawn = GetParam();
    auto original = OrvaneModelController::create();
    const auto skeleton = SampleSymbol::populateEmpty(*original, "resized");
    original->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setName("Box");
        shape.setParentLayerID(skeleton.layer->id());
        shape.setZOrder(0);
        shape.setGeometry(drawn.geometry);
        shape.setFill(drawn.filled ? Paint::defaultPaint() : Paint::noneEverywhere());
        // The default stroke gets a visible paint so that an unfilled shape still has ink to
        // compare.
        auto stroke = ShapeModel::defaultStroke();
        stroke.paint = Paint::defaultPaint();
        shape.setStroke(stroke);
        // The link has to be off before the resize, otherwise the new size would not stay with the
        // one weight under test.
        shape.setLinkGeometryAcrossWeights(false);
        setSize(shape, drawn.size, drawn.resizedAt);
    });

    // Written here and not through templateOf, because that helper discards the warnings checked
    // next.
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::threeSmallWeights);
    std::vector<std::string> exportWarnings;
    const auto svg = exporter.svg(*original, {}, {}, exportWarnings);
    ASSERT_TRUE(svg);
    // Both this check and the one after the import look for part of a message's wording, so
    // rewording the message would let them pass without testing anything; change them together.
    for (const auto& warning : exportWarnings)
        EXPECT_EQ(warning.find("can't interpolate"), std::string::npos) << warning;

    std::vector<std::string> importWarnings;
    auto imported = reimported(*svg, importWarnings);
    const SFSymbolCompiler compiler(SFSymbolCompiler::defaultStroker());
    std::vector<std::string> compileWarnings;
    // Compiled for its warnings alone; expectSameCompiledSymbol compiles again but keeps its
    // warnings to itself.
    compile(compiler, firstAlternate(*imported), compileWarnings);
    for (const auto* warnings : {&importWarnings, &compileWarnings}) {
        for (const auto& warning : *warnings)
            EXPECT_EQ(warning.find("weight variation was dropped"), std::string::npos) << warning;
    }
    expectSameCompiledSymbol(*original, *imported);
}

// The cases cover growing and shrinking, each axis, filled and unfilled shapes, and both outer
// weights. In the narrow case the width of 12 is also below Black's 13.125 stroke, so the hole
// closes sideways at Black while the other masters keep the 40 by 30 frame.
INSTANTIATE_TEST_SUITE_P(Drawn, ResizedStrokeRoundTrip,
    testing::Values(
        ResizedStrokeCase {"RectangleWiderAtBlack",
            ShapeGeometry::rectangle(platform::Rect::make(10, 10, 40, 30)), false, Weight::black, {55, 30}},
        // Black's stroke (13.125) is wider than the flattened rectangle is high: no hole is left.
        ResizedStrokeCase {"RectangleFlatterThanItsStrokeAtBlack",
            ShapeGeometry::rectangle(platform::Rect::make(10, 10, 40, 30)), false, Weight::black, {40, 10}},
        ResizedStrokeCase {"RectangleNarrowerThanItsStrokeAtBlack",
            ShapeGeometry::rectangle(platform::Rect::make(10, 10, 40, 30)), false, Weight::black, {12, 30}},
        ResizedStrokeCase {"FilledRectangleTallerAtBlack",
            ShapeGeometry::rectangle(platform::Rect::make(10, 10, 40, 30)), true, Weight::black, {40, 45}},
        ResizedStrokeCase {"RoundedSquareSmallerAtUltralight",
            ShapeGeometry::roundedRectangle(platform::Rect::make(8, 8, 50, 50), CornerRadii::uniform(10)),
            false, Weight::ultralight, {30, 30}},
        ResizedStrokeCase {"EllipseWiderAtBlack",
            ShapeGeometry::ellipse(platform::Rect::make(10, 10, 40, 30)), false, Weight::black, {56, 30}}),
    [](const testing::TestParamInfo<ResizedStrokeCase>& info) { return std::string(info.param.label); });

// What the built-in icon source writes for one of the desktop's own symbolic icons is a template
// this importer reads: one symbol whose every layer has ink at all three masters.
TEST(SFSymbolImporterRoundTrip, TheBuiltInSourcesTemplateOfAnInstalledIconImports)
{
    // The icons belong to the desktop and not to the project's fixtures, so the test is skipped
    // where the theme's index is absent.
    if (!std::filesystem::exists("/usr/share/icons/Adwaita/index.theme"))
        GTEST_SKIP() << "adwaita-icon-theme is not installed";
    const auto icons = SFSymbolsSource::FreedesktopSymbolicIcons::load({"Adwaita"}, {"/usr/share/icons"});
    const SFSymbolsSource::SystemSymbolExtractor extractor(*icons.glyphSource());
    // The text is copied into a string within this statement, because the view refers to data that
    // annotatedSVG returns as a temporary.
    const std::string svg(platform::stringView(extractor.annotatedSVG("edit-copy-symbolic")));
    ASSERT_TRUE(SFSymbolImporter::looksLikeSFSymbol(svg));

    std::vector<std::string> warnings;
    auto imported = reimported(svg, warnings);
    EXPECT_EQ(imported->document()->symbolName(), "roundtrip");
    // Stops here if nothing was imported, since the loops over layers below would have nothing to
    // fail on.
    ASSERT_FALSE(imported->shapes()->all().empty());
    const SFSymbolCompiler compiler(SFSymbolCompiler::defaultStroker());
    const auto layers = simpleLayers(compile(compiler, firstAlternate(*imported), warnings));
    ASSERT_FALSE(layers.empty());
    for (const auto& layer : layers) {
        for (const auto weight : allWeights) {
            SCOPED_TRACE(std::string(displayName(weight)));
            // There is no original model to compare with, so the check is only that each master
            // has a filled area above 1 square unit, which an empty or collapsed outline would
            // miss.
            EXPECT_GT(KQCanvasCore::Path(layer.pathsByWeight.at(weight), KQCanvasCore::FillRule::nonZero)
                          .enclosedArea(),
                1);
        }
    }
}

} // namespace

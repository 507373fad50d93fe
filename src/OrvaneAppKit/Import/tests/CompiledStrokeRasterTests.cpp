// Small icons whose strokes and fill rules the compile once drew otherwise than the files: each is
// imported through File ▸ Import's route with one stroke width for all weights, compiled, and every
// weight's compiled outline must cover the pixels librsvg covers when it draws the file; stars drawn
// in the editor must do the same at every template weight the preview mixes. Dashed closed outlines
// go further: at every weight the compiled symbol, the PNG, the Plain SVG and PDF artwork, the
// Android drawable and the canvas must all put the dashes where librsvg puts them. A period on a curve
// that is stretched or shrunk shows as dashes drifting along the outline, whole dashes apart by its
// end. Contours smaller than their strokes are held to the same: every drawing keeps a hole where
// librsvg keeps one.
#include "support/AndroidDrawableSVG.h"
#include "support/TemporaryDirectory.h"

#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Export/ArtworkExporter.h"
#include "OrvaneAppKit/Import/tests/CaseLabelName.h"
#include "OrvaneAppKit/Import/tests/DrawingCoverage.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Stroke/PathDataText.h"
#include "OrvaneCore/Template/AndroidVectorDrawableWriter.h"
#include "OrvaneCore/Template/SFGlyphWeight.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Weight;
using Testing::EditCommandTest;

// Four pixels a unit of the 24-unit view boxes.
constexpr int rasterSide = 96;

struct StrokeRasterCase {
    const char* label;
    // The file's text, or none for a vendored file.
    const char* svg;
    // The vendored file below the fixtures' icons folder.
    const char* fixture = nullptr;
};

// The first of each kind is the smallest file that showed the fault; the others are its kin,
// made up or from the vendored icon sets, where whole icons showed it.
const StrokeRasterCase strokeRasterCases[] = {
    {"a dumbbell of closed stroked outlines", nullptr, "lucide/icons/dumbbell.svg"},
    {"a circled division sign of zero-length lines", nullptr, "lucide/icons/divide-circle.svg"},
    {"sparkles of cusps between arcs", nullptr, "tabler/outline/sparkles.svg"},
    {"braces whose arcs meet at cusps", nullptr, "lucide/icons/braces.svg"},
    {"a closed stroked outline of arcs keeps its counters",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round"><path d="M17.596 12.768a2 2 0 1 0 2.829-2.829l-1.768-1.767a2 2 0 0 0 2.828-2.829l-2.828-2.828a2 2 0 0 0-2.829 2.828l-1.767-1.768a2 2 0 1 0-2.829 2.829z"/></svg>)"},
    {"a round-capped point is a disc",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 12h0" stroke="#000" stroke-width="6" stroke-linecap="round"/></svg>)"},
    {"a square-capped point is a square",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 12v0" stroke="#000" stroke-width="6" stroke-linecap="square"/></svg>)"},
    {"the dots of a division sign beside its bar",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" stroke-width="3" stroke-linecap="round"><path d="M5 12h14M12 6h0M12 18h0"/></svg>)"},
    {"dashes of no length are dots",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M4 12h14" fill="none" stroke="#000" stroke-width="3" stroke-linecap="round" stroke-dasharray="0 4"/></svg>)"},
    {"a round join at a cusp between two arcs",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round"><path d="M4 12a6 6 0 0 0 6-6a6 6 0 0 0 6 6"/></svg>)"},
    {"a sparkle's four cusps",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round"><path d="M12 3a9 9 0 0 0 9 9a9 9 0 0 0-9 9a9 9 0 0 0-9-9a9 9 0 0 0 9-9z"/></svg>)"},
    {"a line that turns straight back ends round",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" stroke-width="4" stroke-linejoin="round"><path d="M4 12H19H9"/></svg>)"},
    {"a hairpin whose legs all but coincide, mitred",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M6 18L18 18.0001L6 18.0002" fill="none" stroke="#000" stroke-width="3" stroke-linejoin="miter"/></svg>)"},
    {"a hairpin whose legs all but coincide, bevelled",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M6 18L18 18.0001L6 18.0002" fill="none" stroke="#000" stroke-width="3" stroke-linejoin="bevel"/></svg>)"},
    {"a dot drawn as a closed stroked square much smaller than its stroke is solid",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 12h.008v.008H12z" fill="none" stroke="#000" stroke-width="1.5" stroke-linejoin="round"/></svg>)"},
    {"a stroked teardrop narrower than its stroke is solid",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12.265 11.11a.375.375 0 1 1-.53 0L12 10.845l.265.265Z" fill="none" stroke="#000" stroke-width="1.5" stroke-linejoin="round"/></svg>)"},
    {"a stroked ring narrower than its stroke keeps a hole the width of the overshoot",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r=".6" fill="none" stroke="#000" stroke-width="2"/></svg>)"},
    // Renderers fill a stroke's two sides with the nonzero rule: the inner side of a contour
    // narrower than its stroke crosses over and winds a hole against the outer side, which the
    // joins of a cornered dot cover and a smooth ring's do not.
    {"a stroked ring much narrower than its stroke keeps the hole renderers leave",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="1.5" fill="none" stroke="#000" stroke-width="6"/></svg>)"},
    {"a stroked ring a little narrower than its stroke keeps its hole",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="2" fill="none" stroke="#000" stroke-width="6"/></svg>)"},
    {"a stroked rounded square narrower than its stroke keeps its hole",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><rect x="10" y="10" width="4" height="4" rx="2" fill="none" stroke="#000" stroke-width="6"/></svg>)"},
    {"a dot drawn as two stroked arcs keeps its hole",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12.375 12a.375.375 0 1 1-.75 0 .375.375 0 0 1 .75 0Z" fill="none" stroke="#000" stroke-width="1.5"/></svg>)"},
    {"round-capped lines that share an end inside a clip group", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g clip-path="url(#c)"><path d="M16 11H8M16 11L14 9" stroke="#000" stroke-width="1.5" fill="none" stroke-linecap="round"/></g><defs><clipPath id="c"><rect width="24" height="24"/></clipPath></defs></svg>)svg"},
    {"an arrow head of round-capped lines from its tip inside a clip group",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g clip-path="url(#c)"><path d="M5 12h14M19 12l-6-6M19 12l-6 6" stroke="#000" stroke-width="2" fill="none" stroke-linecap="round" stroke-linejoin="round"/></g><defs><clipPath id="c"><rect x="2" y="2" width="20" height="20"/></clipPath></defs></svg>)svg"},
    {"an even-odd star that crosses itself leaves its centre empty",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill-rule="evenodd" d="M12 1L19 22L1 8H23L5 22Z"/></svg>)"},
    {"an even-odd ring drawn as one contour",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill-rule="evenodd" d="M2 12a10 10 0 1 0 20 0a10 10 0 1 0-20 0H6a6 6 0 1 0 12 0a6 6 0 1 0-12 0z"/></svg>)"},
    {"two crossing even-odd squares leave their overlap empty",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill-rule="evenodd" d="M2 2h12v12H2zM10 10h12v12H10z"/></svg>)"},
    {"the same squares with the second one started inside the first",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill-rule="evenodd" d="M2 2h12v12H2zM10 22V10h12v12z"/></svg>)"},
};

const char* strokeRasterWeightName(Weight weight)
{
    return weight == Weight::ultralight ? "ultralight" : weight == Weight::regular ? "regular" : "black";
}

// The compiled layers' outlines at the weight, as path data, to show what was drawn.
std::string compiledPathData(const CompiledSymbolImage::Layers& layers, Weight weight)
{
    std::string text;
    for (const auto& entry : layers) {
        if (const auto* layer = std::get_if<OrvaneCore::CompiledLayer>(&entry)) {
            if (const auto found = layer->pathsByWeight.find(weight); found != layer->pathsByWeight.end())
                text += "[" + OrvaneCore::svgPathData(found->second).value_or("?") + "]";
        }
    }
    return text;
}

class CompiledStrokeRasterTest : public EditCommandTest,
                                 public testing::WithParamInterface<StrokeRasterCase> {
protected:
    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_P(CompiledStrokeRasterTest, EveryWeightDrawsAsTheFileDoes)
{
    auto file = folder / "icon.svg";
    if (GetParam().fixture)
        file = std::filesystem::path(ORVANE_FIXTURES_DIR) / "icons" / GetParam().fixture;
    else
        std::ofstream(file) << GetParam().svg;
    open();
    KQCanvasCore::LayoutItems items;
    asOneEvent([&] {
        items = ForeignImport(*viewModel)
                    .importSVGFiles(
                        {{"icon.svg", Testing::fileData(file)}}, PastePlacement::inPlace(), false, {35, 35})
                    .value();
    });
    ASSERT_FALSE(items.empty());
    std::vector<std::string> warnings;
    const auto layers = Testing::editorCompile(*viewModel, warnings);
    const auto reference = Testing::librsvgCoverage(file, rasterSide, folder.path());
    for (const Weight weight : {Weight::ultralight, Weight::regular, Weight::black}) {
        const auto difference = Testing::compare(reference,
            Testing::compiledCoverage(
                layers, weight, OrvaneCore::RenderMode::monochrome, Testing::placementOf(file), rasterSide));
        if (!difference.withinAntiAliasing())
            ADD_FAILURE() << strokeRasterWeightName(weight) << ": " << difference << " ("
                          << 100 * difference.share() << "%); compiled as "
                          << compiledPathData(layers, weight);
    }
}

INSTANTIATE_TEST_SUITE_P(Icons, CompiledStrokeRasterTest, testing::ValuesIn(strokeRasterCases),
    [](const testing::TestParamInfo<StrokeRasterCase>& info) {
        return Testing::caseLabelTestName(info.param.label);
    });

// The compiled layers mixed at a template weight, kept under the regular key as the preview keeps
// them, so that drawing them at regular draws that weight.
CompiledSymbolImage::Layers mixedAt(
    const CompiledSymbolImage::Layers& layers, OrvaneCore::SFGlyphWeight weight)
{
    const auto mixed = [&](const OrvaneCore::OutlinesByWeight& paths) {
        OrvaneCore::OutlinesByWeight result;
        if (auto path = paths.empty() ? std::nullopt : OrvaneCore::path(paths, weight))
            result.emplace(Weight::regular, std::move(*path));
        return result;
    };
    CompiledSymbolImage::Layers result;
    for (const auto& entry : layers) {
        if (const auto* simple = std::get_if<OrvaneCore::CompiledLayer>(&entry)) {
            auto copy = *simple;
            copy.pathsByWeight = mixed(simple->pathsByWeight);
            copy.strokeSource.reset();
            copy.clipStrokeKeyframesByWeight.reset();
            result.emplace_back(std::move(copy));
            continue;
        }
        auto copy = std::get<OrvaneCore::CompositeLayer>(entry);
        for (auto& step : copy.steps)
            step.pathsByWeight = mixed(step.pathsByWeight);
        result.emplace_back(std::move(copy));
    }
    return result;
}

// Stars drawn with the star tool, filled and stroked with the default widths: small ones, whose
// arms are narrower than the Black stroke, draw at the wide weights as a blob whose edge is made
// only by the round joins about the tips, the arms' own offsets all lying inside the neighbouring
// arms' ink.
struct DrawnStarCase {
    const char* label;
    double radius;
    int points;
};

const DrawnStarCase drawnStarCases[] = {
    {"a small six-pointed star", 6, 6},
    {"a six-pointed star whose notches close from Medium up", 8, 6},
    {"a tiny five-pointed star", 4, 5},
    {"a six-pointed star larger than its stroke", 30, 6},
};

class DrawnStarRasterTest : public EditCommandTest, public testing::WithParamInterface<DrawnStarCase> {
protected:
    OrvaneTestSupport::TemporaryDirectory folder;
};

// Every template weight the preview draws, the masters and the mixes between them, against
// librsvg's drawing of the star's outline stroked at that weight's width.
TEST_P(DrawnStarRasterTest, EveryTemplateWeightDrawsTheFillAndTheStroke)
{
    const auto& drawn = GetParam();
    const platform::Point centre {100, 100};
    const auto star = OrvaneCore::ShapeGeometry::star(
        OrvaneCore::StarGeometry::make(centre, {drawn.radius, drawn.radius}, drawn.points, 0.45));
    controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setGeometry(star);
        shape.setParentLayerID(layer->id());
        auto fill = OrvaneCore::Paint::defaultPaint();
        fill.multicolour = OrvaneCore::MultiAssignment::system(OrvaneCore::SystemColor::red);
        shape.setFill(fill);
        auto stroke = OrvaneCore::ShapeModel::defaultStroke();
        stroke.paint = OrvaneCore::Paint::defaultPaint();
        stroke.cap = OrvaneCore::StrokeCap::round;
        shape.setStroke(stroke);
    });
    open();
    std::vector<std::string> warnings;
    const auto layers = Testing::editorCompile(*viewModel, warnings);
    for (const auto& warning : warnings)
        EXPECT_EQ(warning.find("weight variation was dropped"), std::string::npos) << warning;

    const double half = drawn.radius + 10;
    const auto box = platform::Rect::make(centre.x - half, centre.y - half, 2 * half, 2 * half);
    const auto outline = OrvaneCore::svgPathData(star.graphicsPath()).value();
    const auto widths = OrvaneCore::StrokeStyle::defaultWidths();
    const auto file = folder / "star.svg";
    for (const auto weight : OrvaneCore::allGlyphWeights) {
        std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")" << box.minX() << " "
                            << box.minY() << " " << box.width() << " " << box.height() << R"("><path d=")"
                            << outline << R"(" fill="#000" stroke="#000" stroke-width=")"
                            << OrvaneCore::value(widths, weight)
                            << R"(" stroke-linejoin="round" stroke-linecap="round"/></svg>)";
        const auto mixed = mixedAt(layers, weight);
        const auto difference = Testing::compare(Testing::librsvgCoverage(file, rasterSide, folder.path()),
            Testing::compiledCoverage(
                mixed, Weight::regular, OrvaneCore::RenderMode::monochrome, box, rasterSide));
        if (!difference.withinAntiAliasing())
            ADD_FAILURE() << OrvaneCore::templateName(weight) << ": " << difference << " ("
                          << 100 * difference.share() << "%); compiled as "
                          << compiledPathData(mixed, Weight::regular);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawn, DrawnStarRasterTest, testing::ValuesIn(drawnStarCases),
    [](const testing::TestParamInfo<DrawnStarCase>& info) {
        return Testing::caseLabelTestName(info.param.label);
    });

struct DashedOutlineCase {
    const char* label;
    const char* svg;
};

// Perimeters that hold no whole number of periods, curved and cornered; the star starts and closes
// on a tip that its first and last dash share.
const DashedOutlineCase dashedOutlineCases[] = {
    {"a dashed circle",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="9" fill="none" stroke="#000" stroke-width="1.5" stroke-dasharray="2 2"/></svg>)"},
    {"a dashed rounded square",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M16 2H8C4.68629 2 2 4.68629 2 8V16C2 19.3137 4.68629 22 8 22H16C19.3137 22 22 19.3137 22 16V8C22 4.68629 19.3137 2 16 2Z" fill="none" stroke="#000" stroke-width="1.5" stroke-dasharray="2 2"/></svg>)"},
    {"a dashed star with an odd dash list and an offset",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 2l3.09 6.26L22 9.27l-5 4.87 1.18 6.88L12 17.77l-6.18 3.25L7 14.14 2 9.27l6.91-1.01L12 2z" fill="none" stroke="#000" stroke-width="1.5" stroke-dasharray="3" stroke-dashoffset="1"/></svg>)"},
    {"a dashed star cornering at its start",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 2l3.09 6.26L22 9.27l-5 4.87 1.18 6.88L12 17.77l-6.18 3.25L7 14.14 2 9.27l6.91-1.01L12 2z" fill="none" stroke="#000" stroke-width="1.5" stroke-dasharray="2.5 1.5"/></svg>)"},
    // A dash and gap both of no length take no length, so the dashes after them stay in step; a
    // dash of no length before a gap is a round dot where the pattern puts it.
    {"a dashed circle led by a pair of no length",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="9" fill="none" stroke="#000" stroke-width="2" stroke-dasharray="0 0 2 2"/></svg>)"},
    {"a circle of round dots each led by a pair of no length",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="9" fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-dasharray="0 0 0 3"/></svg>)"},
};

class DashedStrokeAgreementTest : public EditCommandTest,
                                  public testing::WithParamInterface<DashedOutlineCase> {
protected:
    // The canvas's own drawing of the shapes at the weight, in the same frame as the compile's.
    Testing::Coverage canvasCoverage(Weight weight, const platform::Rect& placed)
    {
        viewModel->presentation().modifyPresentation(
            [&](OrvaneCore::PresentationContext& presentation) { presentation.weight = weight; });
        viewModel->rebuild();
        KQCanvasCore::LayoutItems shapes;
        for (const auto& item : engine().items()) {
            if (dynamic_cast<const ShapeItem*>(item.get()))
                shapes.push_back(item);
        }
        EXPECT_FALSE(shapes.empty());
        auto context = platform::CairoGraphicsContext::createImage(rasterSide, rasterSide);
        context->translate(0, rasterSide);
        context->scale(rasterSide / placed.width(), -rasterSide / placed.height());
        context->translate(-placed.minX(), -placed.minY());
        KQCanvasRenderer::ImmediateModeRenderer().drawItems(shapes, *context, engine());
        return Testing::coverage(*context->makeImage());
    }

    // A drawing of an exported file, as a coverage in the file's own box.
    static Testing::Coverage drawnCoverage(const std::filesystem::path& png, int width, int height)
    {
        const auto image = platform::Image::load(png);
        if (!image || image->width() != width || image->height() != height) {
            ADD_FAILURE() << "no " << width << " by " << height << " drawing in " << png
                          << (image ? " but a " + std::to_string(image->width()) + " by "
                                         + std::to_string(image->height()) + " one"
                                    : std::string());
            return {};
        }
        return Testing::coverage(*image);
    }

    void expectEveryDrawingAgreesWithLibrsvg();

    OrvaneTestSupport::TemporaryDirectory folder;
};

void expectDashesAgree(
    const char* what, Weight weight, const Testing::Coverage& expected, const Testing::Coverage& drawn)
{
    const auto difference = Testing::compare(expected, drawn);
    // The share off goes into the test report too, for a look at how close each drawing comes.
    testing::Test::RecordProperty(std::string(what) + " at " + strokeRasterWeightName(weight),
        std::to_string(difference.share() * 100) + "% off");
    EXPECT_TRUE(difference.withinAntiAliasing())
        << what << " at " << strokeRasterWeightName(weight) << ": " << difference << " ("
        << difference.share() * 100 << "% off)";
}

void writeExported(const std::filesystem::path& file, const platform::Data& data)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Imports the case's file and checks every drawing of it at every weight against librsvg's.
void DashedStrokeAgreementTest::expectEveryDrawingAgreesWithLibrsvg()
{
    const auto file = folder / "dashed.svg";
    std::ofstream(file) << GetParam().svg;
    open();
    asOneEvent([&] {
        ASSERT_FALSE(ForeignImport(*viewModel)
                         .importSVGFiles({{"dashed.svg", Testing::fileData(file)}}, PastePlacement::inPlace(),
                             false, {35, 35})
                         .value()
                         .empty());
    });
    std::vector<std::string> warnings;
    const auto layers = Testing::editorCompile(*viewModel, warnings);
    const auto placed = Testing::placementOf(file);
    const auto reference = Testing::librsvgCoverage(file, rasterSide, folder.path());
    const auto alternate = controller().alternates()->all().front();
    const auto models = viewModel->controller();

    for (const Weight weight : OrvaneCore::allWeights) {
        const auto compiled = Testing::compiledCoverage(
            layers, weight, OrvaneCore::RenderMode::monochrome, placed, rasterSide);
        expectDashesAgree("the compiled symbol", weight, reference, compiled);

        const auto canvas = canvasCoverage(weight, placed);
        expectDashesAgree("the canvas", weight, reference, canvas);

        // The PNG is the compiled ink at four pixels a unit, from the ink's lower left corner.
        auto presentation = OrvaneCore::PresentationContext::defaultContext();
        presentation.weight = weight;
        presentation.renderMode = OrvaneCore::RenderMode::monochrome;
        const auto png = CompiledSymbolImage::pngData(layers, presentation, 72 * 4);
        const auto ink = CompiledSymbolImage::inkBounds(layers, weight);
        ASSERT_TRUE(png && ink);
        writeExported(folder / "export.png", *png);
        const auto pngImage = platform::Image::load(folder / "export.png");
        ASSERT_TRUE(pngImage);
        const int pngWidth = pngImage->width();
        const int pngHeight = pngImage->height();
        const auto inkBox = platform::Rect::make(ink->minX(), ink->minY(), pngWidth / 4.0, pngHeight / 4.0);
        expectDashesAgree("the PNG", weight,
            Testing::compiledCoverage(
                layers, weight, OrvaneCore::RenderMode::monochrome, inkBox, pngWidth, pngHeight),
            drawnCoverage(folder / "export.png", pngWidth, pngHeight));

        // The artwork files drawn by librsvg and poppler, against the compile in their own box.
        std::vector<std::string> exportWarnings;
        const auto scene = ArtworkExporter::scene(
            alternate, models, weight, OrvaneCore::RenderMode::monochrome, exportWarnings);
        ASSERT_TRUE(scene);
        const auto box = scene->viewBox;
        const int width = static_cast<int>(std::lround(box.width() * 4));
        const int height = static_cast<int>(std::lround(box.height() * 4));
        const auto inBox = Testing::compiledCoverage(
            layers, weight, OrvaneCore::RenderMode::monochrome, box, width, height);

        const auto svg = ArtworkExporter::svgData(
            alternate, models, weight, OrvaneCore::RenderMode::monochrome, exportWarnings);
        ASSERT_TRUE(svg);
        writeExported(folder / "export.svg", *svg);
        const auto svgLog = OrvaneTestSupport::runCommand("rsvg-convert -w " + std::to_string(width) + " -h "
            + std::to_string(height) + " -o '" + (folder / "svg.png").string() + "' '"
            + (folder / "export.svg").string() + "'");
        ASSERT_EQ(svgLog.find("exit status"), std::string::npos) << svgLog;
        expectDashesAgree("the Plain SVG", weight, inBox, drawnCoverage(folder / "svg.png", width, height));

        const auto pdf = ArtworkExporter::pdfData(
            alternate, models, weight, OrvaneCore::RenderMode::monochrome, exportWarnings);
        ASSERT_TRUE(pdf);
        writeExported(folder / "export.pdf", *pdf);
        // Cropped to the box: poppler rounds a small page's scaled size up by a pixel.
        const auto pdfLog = OrvaneTestSupport::runCommand("pdftocairo -png -singlefile -transp -scale-to-x "
            + std::to_string(width) + " -scale-to-y " + std::to_string(height) + " -x 0 -y 0 -W "
            + std::to_string(width) + " -H " + std::to_string(height) + " '"
            + (folder / "export.pdf").string() + "' '" + (folder / "pdf").string() + "'");
        ASSERT_EQ(pdfLog.find("exit status"), std::string::npos) << pdfLog;
        expectDashesAgree("the PDF", weight, inBox, drawnCoverage(folder / "pdf.png", width, height));

        // The Android drawable with the file's box as its viewport (the compiled outlines count
        // downwards like the file), drawn by librsvg.
        const auto toViewport
            = platform::AffineTransform::translation(-placed.minX(), -placed.minY())
                  .concatenating(platform::AffineTransform::scale(24 / placed.width(), 24 / placed.height()));
        const auto drawable
            = OrvaneCore::AndroidVectorDrawableWriter().xml(layers, presentation, toViewport, false);
        ASSERT_TRUE(drawable);
        std::ofstream(folder / "android.svg")
            << OrvaneTestSupport::androidDrawableAsSVG(*drawable, OrvaneTestSupport::DrawableColours::black);
        expectDashesAgree("the Android drawable", weight, reference,
            Testing::librsvgCoverage(folder / "android.svg", rasterSide, folder.path()));
    }
}

TEST_P(DashedStrokeAgreementTest, EveryDrawingPutsTheDashesWhereLibrsvgDoes)
{
    expectEveryDrawingAgreesWithLibrsvg();
}

INSTANTIATE_TEST_SUITE_P(Outlines, DashedStrokeAgreementTest, testing::ValuesIn(dashedOutlineCases),
    [](const testing::TestParamInfo<DashedOutlineCase>& info) {
        return Testing::caseLabelTestName(info.param.label);
    });

// Contours smaller than their strokes: a ring where the inner side winds a hole against the outer
// one, a dot where the joins cover it. The canvas, the compile and every export must draw the same.
const DashedOutlineCase smallContourCases[] = {
    {"a ring much narrower than its stroke",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="1.5" fill="none" stroke="#000" stroke-width="6"/></svg>)"},
    {"a rounded square narrower than its stroke",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><rect x="10" y="10" width="4" height="4" rx="2" fill="none" stroke="#000" stroke-width="6"/></svg>)"},
    {"a dot of two arcs narrower than its stroke",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12.375 12a.375.375 0 1 1-.75 0 .375.375 0 0 1 .75 0Z" fill="none" stroke="#000" stroke-width="1.5"/></svg>)"},
    {"a dot drawn as a tiny round-joined square",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 12h.008v.008H12z" fill="none" stroke="#000" stroke-width="1.5" stroke-linejoin="round"/></svg>)"},
    {"a teardrop narrower than its stroke",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12.265 11.11a.375.375 0 1 1-.53 0L12 10.845l.265.265Z" fill="none" stroke="#000" stroke-width="1.5" stroke-linejoin="round"/></svg>)"},
};

class SmallContourAgreementTest : public DashedStrokeAgreementTest { };

TEST_P(SmallContourAgreementTest, EveryDrawingKeepsTheHolesLibrsvgKeeps)
{
    expectEveryDrawingAgreesWithLibrsvg();
}

INSTANTIATE_TEST_SUITE_P(Contours, SmallContourAgreementTest, testing::ValuesIn(smallContourCases),
    [](const testing::TestParamInfo<DashedOutlineCase>& info) {
        return Testing::caseLabelTestName(info.param.label);
    });

} // namespace
} // namespace OrvaneAppKit

// Real icons imported as three weight masters, checked against the files themselves: each master's
// compiled outline, drawn by our renderer, must cover the pixels librsvg covers when it draws that
// weight's file into the same frame, apart from anti-aliasing along the edges.
#include "support/PDFRendering.h"
#include "support/TemporaryDirectory.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/Commands/EvenOddOutline.h"
#include "OrvaneAppKit/Commands/ImportPlacement.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKit/Import/tests/VendoredWeightedIcons.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Weight;
using Testing::EditCommandTest;

// Pixels per side of both drawings: about 1.8 pixels per point of the 70-point placement square.
constexpr int side = 128;

// How far two drawings of one outline may differ. Two anti-aliasing renderers of the same outline
// disagree only in the partial coverage of the pixels an edge crosses (for these icons by about a
// tenth of a pixel at most); an outline that differs (a hole missing or filled, a piece turned, or
// moved by as little as half a point) flips whole pixels between ink and paper along its edges. So
// a pixel disagrees when the coverages differ by more than half, and at most a sliver of the ink
// may disagree, for curves that the two renderers flatten differently.
constexpr double allowedDisagreeingShare = 0.01;

struct CoverageDifference {
    int disagreeing = 0;
    // Pixels with any ink in either drawing.
    int ink = 0;

    double share() const { return ink > 0 ? static_cast<double>(disagreeing) / ink : 1.0; }
    bool withinAntiAliasing() const { return ink > 0 && share() <= allowedDisagreeingShare; }
};

std::ostream& operator<<(std::ostream& stream, const CoverageDifference& difference)
{
    return stream << difference.disagreeing << " of " << difference.ink << " inked pixels disagree";
}

std::vector<double> coverage(const platform::Image& image)
{
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            values.push_back(image.pixel(x, y).alpha / 255.0);
    }
    return values;
}

CoverageDifference compare(const std::vector<double>& a, const std::vector<double>& b)
{
    CoverageDifference difference;
    for (std::size_t index = 0; index < std::min(a.size(), b.size()); ++index) {
        if (a[index] > 0.02 || b[index] > 0.02)
            ++difference.ink;
        if (std::abs(a[index] - b[index]) > 0.5)
            ++difference.disagreeing;
    }
    return difference;
}

class MultiWeightImportRasterTest : public EditCommandTest {
protected:
    OrvaneTestSupport::TemporaryDirectory folder;

    KQFile::ObjectDictionary layerDestination()
    {
        KQFile::ObjectDictionary destination;
        destination["parentLayerID"] = layer->id().stringValue();
        return destination;
    }

    void clearDocument()
    {
        for (const auto& shape : controller().shapes()->all())
            controller().shapes()->deleteObject(shape);
        for (const auto& group : controller().groups()->all())
            controller().groups()->deleteObject(group);
        for (const auto& clip : controller().clipMasks()->all())
            controller().clipMasks()->deleteObject(clip);
    }

    // Imports the icon's three files as one symbol; the compile's warnings go to the list.
    void importIcon(const Testing::WeightedIcon& icon, std::vector<std::string>& importWarnings)
    {
        clearDocument();
        std::vector<MultiWeightSVGImporter::File> files;
        for (const auto& [name, path] : icon.files)
            files.emplace_back(name, Testing::fileData(path));
        std::vector<KQFile::ModelID> roots;
        asOneEvent([&] {
            roots = MultiWeightSVGImporter::import(
                files, controller(), layerDestination(), engine(), false, true, importWarnings);
        });
        ASSERT_FALSE(roots.empty());
    }

    CompiledSymbolImage::Layers compiled(std::vector<std::string>& warnings)
    {
        return OrvaneCore::compile(
            OrvaneCore::SFSymbolCompiler(), controller().alternates()->all().front(), warnings);
    }

    // The file as librsvg draws it, its view box filling the frame.
    std::vector<double> sourceCoverage(const std::filesystem::path& file)
    {
        const auto png = folder.path() / "source.png";
        const auto log = OrvaneTestSupport::runCommand("rsvg-convert -w " + std::to_string(side) + " -h "
            + std::to_string(side) + " -o '" + png.string() + "' '" + file.string() + "'");
        EXPECT_EQ(log.find("exit status"), std::string::npos) << log;
        const auto image = platform::Image::load(png);
        if (!image || image->width() != side || image->height() != side) {
            ADD_FAILURE() << "no " << side << " pixel square from " << file;
            return {};
        }
        return coverage(*image);
    }

    // The compiled master as we draw it, the square where the import placed the file's view box
    // filling the frame.
    static std::vector<double> ourCoverage(
        const CompiledSymbolImage::Layers& layers, Weight weight, const platform::Rect& placed)
    {
        auto context = platform::CairoGraphicsContext::createImage(side, side);
        // The bitmap's space counts upwards, the canvas downwards like the file.
        context->translate(0, side);
        context->scale(side / placed.width(), -side / placed.height());
        context->translate(-placed.minX(), -placed.minY());
        auto presentation = OrvaneCore::PresentationContext::defaultContext();
        presentation.weight = weight;
        CompiledSymbolImage::draw(layers, weight, presentation, std::nullopt, *context);
        return coverage(*context->makeImage());
    }

    static platform::Rect placementOf(const std::filesystem::path& file)
    {
        const auto data = Testing::fileData(file);
        const auto scene = KQCanvasSVG::SVGSceneBuilder::build(
            KQCanvasSVG::SVGParser::parse(std::span(data.data(), data.size())))
                               .first;
        return importPlacementOffset(scene);
    }

    // Every master against its file.
    std::vector<std::pair<Weight, CoverageDifference>> differences(
        const Testing::WeightedIcon& icon, const CompiledSymbolImage::Layers& layers)
    {
        static constexpr Weight weights[] = {Weight::ultralight, Weight::regular, Weight::black};
        std::vector<std::pair<Weight, CoverageDifference>> result;
        for (std::size_t index = 0; index < icon.files.size(); ++index) {
            const auto& file = icon.files[index].second;
            result.emplace_back(weights[index],
                compare(sourceCoverage(file), ourCoverage(layers, weights[index], placementOf(file))));
        }
        return result;
    }
};

const char* weightName(Weight weight)
{
    return weight == Weight::ultralight ? "ultralight" : weight == Weight::regular ? "regular" : "black";
}

TEST_F(MultiWeightImportRasterTest, EveryMasterOfTheVendoredIconsDrawsLikeItsFile)
{
    const auto icons = Testing::vendoredWeightedIcons();
    ASSERT_GE(icons.size(), 40u) << "both icon sets are vendored";
    open();
    std::ostringstream failures;
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.label);
        std::vector<std::string> importWarnings;
        importIcon(icon, importWarnings);
        std::vector<std::string> compileWarnings;
        const auto layers = compiled(compileWarnings);
        for (const auto& warning : compileWarnings)
            EXPECT_EQ(warning.find("weight variation was dropped"), std::string::npos) << warning;
        for (const auto& [weight, difference] : differences(icon, layers)) {
            if (!difference.withinAntiAliasing())
                failures << icon.label << " " << weightName(weight) << ": " << difference << "\n";
        }
    }
    EXPECT_EQ(failures.str(), "");
}

// The tolerance is no wider than anti-aliasing: each fault an import could make of one outline is
// caught at the weight it touches, while the untouched weights still pass. The faults are made in
// the compiled outline itself, so that nothing between it and the comparison can mend them.
TEST_F(MultiWeightImportRasterTest, AMissingHoleAFlippedSubpathOrAShiftedShapeFailsTheComparison)
{
    const auto icons = Testing::vendoredWeightedIcons();
    const auto lock = std::ranges::find(icons, std::string("material lock"), &Testing::WeightedIcon::label);
    ASSERT_NE(lock, icons.end());
    open();
    std::vector<std::string> warnings;
    importIcon(*lock, warnings);
    const auto intact = compiled(warnings);
    for (const auto& [weight, difference] : differences(*lock, intact))
        ASSERT_TRUE(difference.withinAntiAliasing()) << weightName(weight) << ": " << difference;

    // The lock's outline: the shackle and the body, the body's inside and the keyhole as holes.
    std::size_t outlineIndex = intact.size();
    for (std::size_t index = 0; index < intact.size(); ++index) {
        const auto* layer = std::get_if<OrvaneCore::CompiledLayer>(&intact[index]);
        if (layer && KQCanvasCore::Path::subpathsFrom(layer->pathsByWeight.at(Weight::regular)).size() >= 3)
            outlineIndex = index;
    }
    ASSERT_LT(outlineIndex, intact.size()) << "the lock has an outline with holes";

    using Subpaths = std::vector<KQCanvasCore::Subpath>;
    // Twice the signed area of the contour through the segments' ends and midpoints.
    const auto signedArea = [](const KQCanvasCore::Subpath& subpath) {
        std::vector<platform::Point> points;
        for (const auto& segment : subpath.segments) {
            points.push_back(segment.start);
            points.push_back(segment.point(0.5));
        }
        double twice = 0;
        for (std::size_t index = 0; index < points.size(); ++index) {
            const auto& a = points[index];
            const auto& b = points[(index + 1) % points.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return twice;
    };
    const auto firstHole = [&](Subpaths& subpaths) {
        const auto outer = std::ranges::max_element(
            subpaths, {}, [&](const auto& subpath) { return std::abs(signedArea(subpath)); });
        const double outerArea = signedArea(*outer);
        return std::ranges::find_if(
            subpaths, [&](const auto& subpath) { return signedArea(subpath) * outerArea < 0; });
    };
    const std::vector<std::pair<const char*, std::function<void(Subpaths&)>>> faults {
        {"a hole left out",
            [&](Subpaths& subpaths) {
                const auto hole = firstHole(subpaths);
                ASSERT_NE(hole, subpaths.end());
                subpaths.erase(hole);
            }},
        {"a hole drawn the other way round, filled under the non-zero rule",
            [&](Subpaths& subpaths) {
                const auto hole = firstHole(subpaths);
                ASSERT_NE(hole, subpaths.end());
                *hole = EvenOddOutline::reversed(*hole);
            }},
        {"the whole outline moved by half a point", [](Subpaths& subpaths) {
             for (auto& subpath : subpaths) {
                 for (auto& segment : subpath.segments) {
                     for (auto* point : {&segment.start, &segment.control1, &segment.control2, &segment.end})
                         point->x += 0.5;
                 }
             }
         }}};
    for (const auto& [what, fault] : faults) {
        SCOPED_TRACE(what);
        auto broken = intact;
        auto& paths = std::get<OrvaneCore::CompiledLayer>(broken[outlineIndex]).pathsByWeight;
        auto subpaths = KQCanvasCore::Path::subpathsFrom(paths.at(Weight::regular));
        fault(subpaths);
        paths[Weight::regular]
            = KQCanvasCore::Path(std::move(subpaths), KQCanvasCore::FillRule::nonZero).graphicsPath();
        for (const auto& [weight, difference] : differences(*lock, broken)) {
            if (weight == Weight::regular)
                EXPECT_FALSE(difference.withinAntiAliasing()) << difference;
            else
                EXPECT_TRUE(difference.withinAntiAliasing()) << weightName(weight) << ": " << difference;
        }
    }
}

} // namespace
} // namespace OrvaneAppKit

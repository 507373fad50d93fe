// Real icons imported as three weight masters, checked against the files themselves: each master's
// compiled outline, drawn by our renderer, must cover the pixels librsvg covers when it draws that
// weight's file into the same frame, apart from anti-aliasing along the edges.
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Commands/EvenOddOutline.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Import/tests/DrawingCoverage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Weight;
using Testing::CoverageDifference;
using Testing::EditCommandTest;

// Pixels per side of both drawings: about 1.8 pixels per point of the 70-point placement square.
constexpr int side = 128;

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

    // Imports the icon's three files as one symbol into the emptied document.
    void importIcon(const Testing::WeightedIcon& icon, std::vector<std::string>& importWarnings)
    {
        clearDocument();
        std::vector<MultiWeightSVGImporter::File> files;
        for (const auto& [name, path] : icon.files)
            files.emplace_back(name, Testing::fileData(path));
        std::vector<KQFile::ModelID> roots;
        asOneEvent([&] {
            roots = MultiWeightSVGImporter::import(
                files, controller(), layerDestination(), engine(), false, true, importWarnings)
                        .value();
        });
        ASSERT_FALSE(roots.empty());
    }

    CompiledSymbolImage::Layers compiled(std::vector<std::string>& warnings)
    {
        return Testing::editorCompile(*viewModel, warnings);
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
                Testing::compare(Testing::librsvgCoverage(file, side, folder.path()),
                    Testing::compiledCoverage(layers, weights[index], OrvaneCore::RenderMode::monochrome,
                        Testing::placementOf(file), side)));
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

// Files whose weights move, scale and turn a group differently: every master draws where its own
// file puts the group, not where the regular file does.
TEST_F(MultiWeightImportRasterTest, GroupsPlacedDifferentlyAtEachWeightDrawWhereEachFilePutsThem)
{
    const auto write = [&](const std::string& name, const std::string& transform, int width) {
        const auto path = folder.path() / name;
        std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g transform=")"
                            << transform << R"("><rect width=")" << width
                            << R"(" height="6"/><circle cx="3" cy="14" r="3"/></g></svg>)";
        return path;
    };
    const Testing::WeightedIcon icon {"grouped",
        {{"grouped_wght100.svg", write("grouped_wght100.svg", "translate(2 2)", 6)},
            {"grouped_wght400.svg", write("grouped_wght400.svg", "translate(6 4) rotate(10)", 8)},
            {"grouped_wght700.svg", write("grouped_wght700.svg", "translate(10 3) scale(1.2)", 10)}}};
    open();
    std::vector<std::string> warnings;
    importIcon(icon, warnings);
    for (const auto& [weight, difference] : differences(icon, compiled(warnings)))
        EXPECT_TRUE(difference.withinAntiAliasing()) << weightName(weight) << ": " << difference;
}

// Filled icons whose geometry is the same at every weight, stroked thinner at Ultralight and
// thicker at Black, as a set drawn with one outline and three stroke widths is: where a small hole
// of the outline is narrower than the thick stroke, that weight's band fills it, and where a
// short straight edge between two corners is cut back from both ends by the inner offsets, more
// the thicker the stroke; the weights must still compile to one structure and draw as their
// files do.
TEST_F(MultiWeightImportRasterTest, OneOutlineStrokedWiderAtEachWeightKeepsItsWeightVariation)
{
    const char* const icons[]
        = {"mdi/card-account-phone-outline.svg", "mdi/human-walker.svg", "remixicon/pie-chart-box-fill.svg"};
    open();
    std::ostringstream failures;
    for (const char* name : icons) {
        SCOPED_TRACE(name);
        std::ifstream source(std::filesystem::path(ORVANE_FIXTURES_DIR) / "icons" / name);
        std::stringstream text;
        text << source.rdbuf();
        const std::string svg = text.str();
        const auto at = svg.find("<path ");
        ASSERT_NE(at, std::string::npos);
        Testing::WeightedIcon icon {name, {}};
        for (const auto& [suffix, width] : {std::pair {"100", "0.6"}, {"400", "1.2"}, {"700", "2.4"}}) {
            const std::string file = std::string("icon_wght") + suffix + ".svg";
            std::ofstream(folder.path() / file)
                << svg.substr(0, at + 6)
                << R"(fill="#000" stroke="#000" stroke-linejoin="round" stroke-width=")" << width << R"(" )"
                << svg.substr(at + 6);
            icon.files.emplace_back(file, folder.path() / file);
        }
        std::vector<std::string> importWarnings;
        importIcon(icon, importWarnings);
        std::vector<std::string> compileWarnings;
        const auto layers = compiled(compileWarnings);
        for (const auto& warning : compileWarnings)
            EXPECT_EQ(warning.find("weight variation was dropped"), std::string::npos) << warning;
        for (const auto& [weight, difference] : differences(icon, layers)) {
            if (!difference.withinAntiAliasing())
                failures << name << " " << weightName(weight) << ": " << difference << " ("
                         << 100 * difference.share() << "%)\n";
        }
    }
    EXPECT_EQ(failures.str(), "");
}

} // namespace
} // namespace OrvaneAppKit

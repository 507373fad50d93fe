// Small icons whose strokes and fill rules the compile once drew otherwise than the files: each is
// imported through File ▸ Import's route with one stroke width for all weights, compiled, and every
// weight's compiled outline must cover the pixels librsvg covers when it draws the file.
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Import/tests/DrawingCoverage.h"
#include "OrvaneCore/Stroke/PathDataText.h"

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
    // What librsvg draws for the reference instead of the file, where its own stroker leaves out ink
    // that the stroke covers: the inside of a circle narrower than its stroke, which it leaves as a
    // hole the width of the overshoot.
    const char* reference = nullptr;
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
    {"a dot drawn as a closed stroked square much smaller than its stroke is solid",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 12h.008v.008H12z" fill="none" stroke="#000" stroke-width="1.5" stroke-linejoin="round"/></svg>)"},
    {"a stroked teardrop narrower than its stroke is solid",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12.265 11.11a.375.375 0 1 1-.53 0L12 10.845l.265.265Z" fill="none" stroke="#000" stroke-width="1.5" stroke-linejoin="round"/></svg>)"},
    {"a stroked ring narrower than its stroke is a disc",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r=".6" fill="none" stroke="#000" stroke-width="2"/></svg>)",
        nullptr,
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="1.6"/></svg>)"},
    {"round-capped lines that share an end inside a clip group",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g clip-path="url(#c)"><path d="M16 11H8M16 11L14 9" stroke="#000" stroke-width="1.5" fill="none" stroke-linecap="round"/></g><defs><clipPath id="c"><rect width="24" height="24"/></clipPath></defs></svg>)svg"},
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
    auto drawn = file;
    if (GetParam().reference)
        std::ofstream(drawn = folder / "reference.svg") << GetParam().reference;
    const auto reference = Testing::librsvgCoverage(drawn, rasterSide, folder.path());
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
        std::string name;
        bool upper = true;
        for (const char* c = info.param.label; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    });

} // namespace
} // namespace OrvaneAppKit

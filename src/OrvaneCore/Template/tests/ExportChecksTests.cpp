// What every export checks before writing: layers empty at every weight are left out of each
// writer with a warning, unset metrics are warned about, and names reach the XML well-formed.

#include "TemplateTestSupport.h"

#include "OrvaneCore/Template/AndroidVectorDrawableExporter.h"
#include "OrvaneCore/Template/EmptyLayerOmission.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "OrvaneCore/Template/TemplateText.h"
#include "OrvaneCore/Template/UnsetMetricsCheck.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;
using platform::GraphicsPath;
using TemplateTest::everyWeight;
using TemplateTest::layer;
using TemplateTest::rectangle;

// The singular form of the warning; the plural one is worded differently throughout, so tests must
// pick the text that fits the number of layers.
const std::string oneLeftOut = "1 layer whose outline is empty at every weight (for example a shape its "
                               "clip mask cuts away) was left out of the export.";

// Returns a shared pointer because the masters call takes one, while the template call takes the
// object itself. Each margin is the same at every weight.
std::shared_ptr<SnapshotAlternate> alternate(double left, double right, double baseline, double capline)
{
    auto result = std::make_shared<SnapshotAlternate>();
    result->leftMargin = Weighted<double>(left);
    result->rightMargin = Weighted<double>(right);
    result->baseline = baseline;
    result->capline = capline;
    return result;
}

// Looks for a part of a warning, for runs where several warnings may arrive and their order is not
// under test.
bool mentions(const std::vector<std::string>& warnings, const std::string& part)
{
    return std::ranges::any_of(
        warnings, [&](const std::string& warning) { return warning.find(part) != std::string::npos; });
}

// Ink, a layer cut away at every weight, and a composite whose steps are all empty.
std::vector<CompiledSFLayer> inkAndEmptyLayers()
{
    // The two steps are empty in different ways, one with an empty path at every weight and one
    // with no paths at all; both must count as empty.
    CompositeLayer composite;
    composite.steps.push_back({everyWeight(GraphicsPath()), CompositeStep::FillAction::draw});
    composite.steps.push_back({{}, CompositeStep::FillAction::erase});
    return {layer(everyWeight(rectangle(10, 30, 90, 100))), layer(everyWeight(GraphicsPath())),
        std::move(composite)};
}

TEST(ExportChecks, LayersAreEmptyOnlyWhenEveryWeightIsEmpty)
{
    const GraphicsPath box = rectangle(0, 0, 10, 10);
    // A layer without any outlines counts as empty just like one whose outlines are all blank.
    EXPECT_TRUE(isEmptyAtEveryWeight(layer({})));
    EXPECT_TRUE(isEmptyAtEveryWeight(layer(everyWeight(GraphicsPath()))));
    EXPECT_FALSE(isEmptyAtEveryWeight(layer(
        {{Weight::ultralight, GraphicsPath()}, {Weight::regular, GraphicsPath()}, {Weight::black, box}})))
        << "ink at one weight keeps the layer";
    CompositeLayer composite;
    composite.steps.push_back({everyWeight(GraphicsPath()), CompositeStep::FillAction::draw});
    EXPECT_TRUE(isEmptyAtEveryWeight(composite));
    // A single step with ink at a single weight is enough to keep the whole composite.
    composite.steps.push_back({{{Weight::regular, box}}, CompositeStep::FillAction::draw});
    EXPECT_FALSE(isEmptyAtEveryWeight(composite));

    std::vector<CompiledSFLayer> layers = inkAndEmptyLayers();
    std::vector<std::string> warnings;
    // The layers are removed from the vector in place and the return value is the number taken
    // out: of three layers, the blank one and the composite go.
    EXPECT_EQ(omitEmptyLayers(layers, warnings), 2u);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(warnings,
        std::vector<std::string> {"2 layers whose outlines are empty at every weight (for example shapes "
                                  "their clip masks cut away) were left out of the export."});
    // A second pass over the cleaned vector finds nothing and must stay silent, without a message
    // about zero layers.
    warnings.clear();
    EXPECT_EQ(omitEmptyLayers(layers, warnings), 0u);
    EXPECT_TRUE(warnings.empty());
}

TEST(ExportChecks, EveryWriterLeavesOutEmptyLayers)
{
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::threeSmallWeights);
    const auto box = alternate(10, 90, 100, 30);
    // This vector goes to every writer below, and each is expected to warn about the same empty
    // layer, so none of them may trim the caller's own list.
    std::vector<CompiledSFLayer> single {
        layer(everyWeight(rectangle(10, 30, 90, 100))), layer(everyWeight(GraphicsPath()))};

    std::vector<std::string> warnings;
    const std::string svg = exporter.svg(single, *box, "box", SFSymbolExporter::neutralDefaults(), warnings);
    EXPECT_EQ(warnings, std::vector<std::string> {oneLeftOut});
    EXPECT_NE(svg.find("monochrome-0"), std::string::npos);
    // The classes are numbered by layer, so any trace of index 1 would mean that the empty second
    // layer was still written.
    EXPECT_EQ(svg.find("monochrome-1"), std::string::npos) << "no style rule or path for the empty layer";
    std::size_t paths = 0;
    for (std::size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1))
        ++paths;
    // The three cells hold one drawn layer each; an empty layer kept by mistake would raise the
    // count above 3.
    EXPECT_EQ(paths, 3u) << "one path per cell";

    warnings.clear();
    const auto masters = exporter.masters(single, box, SFSymbolExporter::neutralDefaults(), warnings);
    ASSERT_TRUE(masters);
    EXPECT_EQ(warnings, std::vector<std::string> {oneLeftOut});
    for (const auto& master : *masters)
        EXPECT_EQ(master.master.svg.find("monochrome-1"), std::string::npos);

    warnings.clear();
    std::vector<CompiledSFLayer> onlyEmpty {layer(everyWeight(GraphicsPath()))};
    // With every layer removed there are no masters to return, but the warning is still added and
    // tells the user why.
    EXPECT_FALSE(exporter.masters(onlyEmpty, box, SFSymbolExporter::neutralDefaults(), warnings))
        << "nothing left to write";
    EXPECT_EQ(warnings, std::vector<std::string> {oneLeftOut});

    warnings.clear();
    // The two sides lose different numbers of layers, one and two, so the singular and plural
    // warnings show that each list was checked on its own.
    const auto pair = exporter.replacePairMasters(
        single, inkAndEmptyLayers(), *box, *box, SFSymbolExporter::neutralDefaults(), warnings);
    ASSERT_TRUE(pair);
    EXPECT_TRUE(mentions(warnings, "1 layer whose outline is empty"));
    EXPECT_TRUE(mentions(warnings, "2 layers whose outlines are empty"));

    warnings.clear();
    const AndroidVectorDrawableExporter android(SFSymbolCompiler {}, AndroidVectorDrawableWriter {});
    const auto files = android.files(single, 100, 30, "box", RenderMode::monochrome, {}, warnings);
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(warnings, std::vector<std::string> {oneLeftOut});
}

TEST(ExportChecks, UnsetMetricsAreWarnedAbout)
{
    struct Case {
        // The values are listed left, right, baseline, capline, but the call below takes the
        // baseline and capline first.
        double left, right, baseline, capline;
        std::optional<std::string> cause;
    };
    // Editor y grows downwards, so a baseline of 100 with a capline of 30 is valid and the reverse
    // is not. In the last case the difference is not a number, which must count as unset.
    const Case cases[] {
        {10, 90, 100, 30, std::nullopt},
        {0, 0, 0, 0,
            "the capline is not above the baseline, and the right margin is not right of the left margin"},
        {10, 90, 30, 100, "the capline is not above the baseline"},
        {90, 10, 100, 30, "the right margin is not right of the left margin"},
        {10, 90, std::nan(""), 30, "the capline is not above the baseline"},
    };
    for (const Case& c : cases) {
        const auto warning
            = unsetMetricsWarning(c.baseline, c.capline, Weighted<double>(c.left), Weighted<double>(c.right));
        ASSERT_EQ(warning.has_value(), c.cause.has_value()) << c.baseline << " " << c.capline;
        if (warning) {
            // The parentheses are part of the search, so the cause must be complete: a warning
            // naming both causes does not pass where only one is expected.
            EXPECT_NE(warning->find("(" + *c.cause + ")"), std::string::npos) << *warning;
        }
    }
    // The left margin is 10 at every weight and the last right margin is 10 as well, so the span
    // there is 0 and the other two weights cannot make up for it.
    EXPECT_TRUE(unsetMetricsWarning(100, 30, Weighted<double>(10.0), Weighted<double>(true, 90, 90, 10)))
        << "margins crossed at one weight";

    // A template of a document whose metrics were never set says so.
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::threeSmallWeights);
    std::vector<CompiledSFLayer> single {layer(everyWeight(rectangle(10, 30, 90, 100)))};
    std::vector<std::string> warnings;
    // The warning does not stop the export; the masters call further down must likewise still
    // return a result for the same metrics.
    exporter.svg(single, *alternate(0, 0, 0, 0), "box", SFSymbolExporter::neutralDefaults(), warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings.front().starts_with("The symbol's metrics look unset")) << warnings.front();
    warnings.clear();
    EXPECT_TRUE(
        exporter.masters(single, alternate(0, 0, 0, 0), SFSymbolExporter::neutralDefaults(), warnings));
    EXPECT_EQ(warnings.size(), 1u);
    warnings.clear();
    exporter.svg(single, *alternate(10, 90, 100, 30), "box", SFSymbolExporter::neutralDefaults(), warnings);
    // The first warning is only read when the check fails, which means the list has an entry then.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(ExportChecks, NamesAreMadeWellFormed)
{
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Valid text passes unchanged, even a replacement character already in it. Ill-formed bytes
    // are replaced one by one: the overlong pair gives two and the encoded surrogate three. The
    // two noncharacters decode properly and are replaced one each afterwards.
    const Case cases[] {
        {"caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBF\xBD", "caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBF\xBD"},
        {"a\x80z", "a" + replacement + "z"},
        {"cut\xC3", "cut" + replacement},
        {"over\xC0\xAFlong", "over" + replacement + replacement + "long"},
        {"half\xED\xA0\x80pair", "half" + replacement + replacement + replacement + "pair"},
        {"non\xEF\xBF\xBE\xEF\xBF\xBF", "non" + replacement + replacement},
        {"bell\x07&", "bell" + replacement + "&amp;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(escapedMarkup(c.text), c.escaped) << c.text;

    // Layer tags, the symbol name and drawable attributes all pass through it.
    const OrvaneTestSupport::TemporaryDirectory directory;
    // The literal is split after the first escape because the following d is a hexadecimal digit
    // and would be read as part of it.
    const std::string hostile = "ba\xFF"
                                "d\xEF\xBF\xBE<n\x01"
                                "me>";
    CompiledLayer tagged = layer(everyWeight(rectangle(10, 30, 90, 100)));
    tagged.tags = {hostile};
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::threeSmallWeights);
    std::vector<std::string> warnings;
    const std::string svg = exporter.svg(
        {tagged}, *alternate(10, 90, 100, 30), hostile, SFSymbolExporter::neutralDefaults(), warnings);
    if (TemplateTest::toolAvailable("xmllint")) {
        EXPECT_EQ(TemplateTest::xmlProblems(directory, "hostile", svg), "");
    }
    // This runs without xmllint too and fixes the exact text: each of the three forbidden pieces
    // becomes one replacement character, and the angle brackets become entities.
    EXPECT_NE(
        svg.find("Generated from ba" + replacement + "d" + replacement + "&lt;n" + replacement + "me&gt;"),
        std::string::npos);
}

} // namespace

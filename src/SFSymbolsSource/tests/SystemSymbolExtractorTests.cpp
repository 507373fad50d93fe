/*
 * Feeds hand-built glyphs through SystemSymbolExtractor and checks the measurements, anchors,
 * errors and flippable flag that come out. glyph() builds the usual input, a FakeGlyphSource files
 * it under a symbol name and weight, and failure() turns a thrown ExtractError into a value that
 * can be compared. The expected numbers in the tests are derived from those set in glyph(), so the
 * two must change together.
 */
#include "SFSymbolsSource/SystemSymbolExtractor.h"
#include "SFSymbolsSource/tests/FakeGlyphs.h"

#include <gtest/gtest.h>

namespace SFSymbolsSource {
namespace {

using namespace testing;
using ExtractError = SystemSymbolExtractor::ExtractError;

// The same named layer serves both modes, and monochrome gets a second layer without a name. No
// multicolor entry is made, which lets a test check how an absent mode is reported.
std::shared_ptr<FakeGlyph> glyph(bool rotating, std::optional<platform::Point> anchor)
{
    auto layer = std::make_shared<FakeLayer>();
    layer->layerName = "monochrome-0";
    layer->outline = triangle();
    layer->rotates = rotating;
    auto unnamed = std::make_shared<FakeLayer>();
    auto made = std::make_shared<FakeGlyph>();
    made->modeLayers = {{"monochrome", {layer, unnamed}}, {"hierarchical", {layer}}};
    made->cap = 70;
    made->alignment = platform::Rect::make(-3, 0, 60, 80);
    made->baselineShift = 5;
    made->content = platform::Rect::make(0, 0, 58, 70);
    made->anchor = anchor;
    return made;
}

// Gives the ExtractError thrown while making the SVG, or nothing when extraction succeeds. Other
// exception types pass through and fail the test.
std::optional<ExtractError> failure(const FakeGlyphSource& source, const char* name)
{
    try {
        SystemSymbolExtractor(source).annotatedSVG(name);
    } catch (const ExtractError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(SystemSymbolExtractor, MeasuresEachWeightInOrder)
{
    FakeGlyphSource source;
    source.setAllWeights("gear", glyph(true, platform::Point {12, 15}));
    auto masters = SystemSymbolExtractor(source).masters("gear");
    ASSERT_EQ(masters.size(), 3u);
    EXPECT_EQ(masters[0].group, "Ultralight");
    EXPECT_EQ(masters[1].group, "Regular");
    EXPECT_EQ(masters[2].group, "Black");
    // The baseline is the cap height 70 plus the shift 5, and the left margin 3 matches an
    // alignment box that starts at x = -3.
    EXPECT_EQ(masters[1].baseline, 75);
    EXPECT_EQ(masters[1].leftMargin, 3);
    EXPECT_EQ(masters[1].marginWidth, 58);
    EXPECT_EQ(masters[1].layerNamesByMode.at("monochrome"), (std::vector<std::string> {"monochrome-0", ""}));
    // at() throws for a missing key, so this also requires an entry for a mode the glyph does not
    // have.
    EXPECT_TRUE(masters[1].layerNamesByMode.at("multicolor").empty());
    // The triangle spans y 5…20, so the anchor 15 above its bottom is at 20 − 15 = 5.
    EXPECT_EQ(masters[1].rotationAnchor, (platform::Point {12, 5}));
    EXPECT_NE(
        platform::stringView(SystemSymbolExtractor(source).annotatedSVG("gear")).find("<g id=\"Anchors\">"),
        std::string_view::npos);
}

// Each symbol lacks just one of the two conditions: one has an anchor but no rotating layer, the
// other a rotating layer but no anchor.
TEST(SystemSymbolExtractor, AnchorsNeedARotatingLayerAndTheGlyphsAnchor)
{
    FakeGlyphSource source;
    source.setAllWeights("still", glyph(false, platform::Point {1, 1}));
    source.setAllWeights("unanchored", glyph(true, std::nullopt));
    for (const char* name : {"still", "unanchored"}) {
        for (const WeightMaster& master : SystemSymbolExtractor(source).masters(name))
            EXPECT_FALSE(master.rotationAnchor) << name;
    }
}

TEST(SystemSymbolExtractor, FailuresNameTheSymbolAndReturnNothing)
{
    FakeGlyphSource source;
    // This name can be drawn but has no glyph, which separates noVectorGlyph from the noImage of a
    // wholly unknown name.
    source.drawable = {"bitmap.only"};
    auto empty = std::make_shared<FakeGlyph>();
    empty->modeLayers = {{"monochrome", {}}};
    source.setAllWeights("hollow", empty);
    source.glyphs[{"half", SymbolWeight::ultraLight}] = glyph(false, std::nullopt);
    source.glyphs[{"half", SymbolWeight::regular}] = glyph(false, std::nullopt);

    auto unknown = failure(source, "no.such.symbol");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->kind(), ExtractError::Kind::noImage);
    EXPECT_EQ(unknown->errorDescription(), "There's no system symbol named \u201cno.such.symbol\u201d.");
    EXPECT_EQ(failure(source, "bitmap.only"), ExtractError::noVectorGlyph());
    EXPECT_EQ(failure(source, "hollow"), ExtractError::noGeometry("hollow"));
    EXPECT_EQ(ExtractError::noGeometry("hollow").errorDescription(),
        "The system symbol \u201chollow\u201d has no extractable geometry.");
    // A missing black weight fails the whole symbol; since the system can draw it, the vector
    // data is what is missing.
    EXPECT_EQ(failure(source, "half"), ExtractError::noVectorGlyph());
}

TEST(SystemSymbolExtractor, FlippableOnlyWhenTheRegularGlyphSaysSo)
{
    FakeGlyphSource source;
    auto flippable = glyph(false, std::nullopt);
    flippable->flippable = true;
    // Only the regular weight is filed, so isFlippable() has to answer without the other two, and
    // an unknown name has to give false instead of throwing.
    source.glyphs[{"arrow", SymbolWeight::regular}] = flippable;
    source.glyphs[{"plain", SymbolWeight::regular}] = glyph(false, std::nullopt);
    SystemSymbolExtractor extractor(source);
    EXPECT_TRUE(extractor.isFlippable("arrow"));
    EXPECT_FALSE(extractor.isFlippable("plain"));
    EXPECT_FALSE(extractor.isFlippable("unknown"));
}

} // namespace
} // namespace SFSymbolsSource

/*
 * Checks the settings of one preview cell: the colours they resolve to, the built-in set, equality
 * and hashing, and the JSON form. When colours are resolved, the presentation context supplies the
 * document's colours, the cell supplies its custom ones, and fixed defaults fill the gaps. The id
 * counts in equality, so two cells with the same settings are equal only once one takes over the
 * other's id.
 */
#include "OrvaneAppKit/PreviewPalette/PreviewConfig.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"

#include <gtest/gtest.h>
#include <limits>
#include <unordered_set>

using namespace OrvaneAppKit;
using OrvaneCore::RGBAColor;

namespace {

const RGBAColor red {1, 0, 0, 1};
const RGBAColor green {0, 1, 0, 1};
const RGBAColor blue {0, 0, 1, 1};

// The custom colours stay unset, so a cell with the custom source resolves to the fallbacks until
// a test fills some in.
PreviewConfig config(PreviewMode mode, PreviewColourSource source)
{
    PreviewConfig result;
    result.mode = mode;
    result.colourSource = source;
    return result;
}

// Wrapped in an optional so that a row can mix fixed colours with empty slots.
std::optional<ResolvedColour> fixed(RGBAColor colour)
{
    return ResolvedColour::of(colour);
}

} // namespace

TEST(PreviewConfigTest, ColoursResolveByModeAndSource)
{
    OrvaneCore::PresentationContext context;
    // The hierarchical colour differs from the monochrome one, so a lookup that takes the wrong
    // document colour is noticed.
    context.monochromeColour = red;
    context.hierarchicalColour = green;
    context.paletteColours = {red, green, blue};
    const OrvaneCore::PaletteColors defaults;

    // All three custom colours are set, but hierarchical mode uses only the primary, so the row
    // below expects blue alone.
    auto allCustom = config(PreviewMode::hierarchical, PreviewColourSource::custom);
    allCustom.customPrimary = blue;
    allCustom.customSecondary = red;
    allCustom.customTertiary = green;
    auto onlySecondary = config(PreviewMode::palette, PreviewColourSource::custom);
    onlySecondary.customSecondary = blue;
    // Carries the same custom colours and must still resolve to nothing, because this mode leaves
    // the symbol its own colours.
    auto multicolour = allCustom;
    multicolour.mode = PreviewMode::multicolor;
    // A damaged setting's colour counts as absent.
    auto damaged = config(PreviewMode::palette, PreviewColourSource::custom);
    // One component that is not finite is enough to discard a colour. The infinite primary becomes
    // black and the NaN tertiary becomes the default tertiary, just as if they had never been set.
    damaged.customPrimary = RGBAColor {std::numeric_limits<double>::infinity(), 0, 0, 1};
    damaged.customTertiary = RGBAColor {0, std::numeric_limits<double>::quiet_NaN(), 0, 1};

    // The slots are primary, secondary and tertiary. Palette fills all three, monochrome and
    // hierarchical only the first. Under the custom source a missing primary becomes black, while
    // the other two take the palette defaults: with only the secondary set to blue, the result is
    // black, blue and the default tertiary.
    const std::pair<PreviewConfig, ResolvedColours> cases[] {
        {multicolour, {}},
        {config(PreviewMode::palette, PreviewColourSource::standard),
            {fixed(defaults.primary), fixed(defaults.secondary), fixed(defaults.tertiary)}},
        {config(PreviewMode::hierarchical, PreviewColourSource::standard),
            {ResolvedColour::primaryLabel(), std::nullopt, std::nullopt}},
        {config(PreviewMode::monochrome, PreviewColourSource::document),
            {fixed(red), std::nullopt, std::nullopt}},
        {config(PreviewMode::hierarchical, PreviewColourSource::document),
            {fixed(green), std::nullopt, std::nullopt}},
        {config(PreviewMode::palette, PreviewColourSource::document),
            {fixed(red), fixed(green), fixed(blue)}},
        {onlySecondary, {fixed(RGBAColor::black), fixed(blue), fixed(defaults.tertiary)}},
        {allCustom, {fixed(blue), std::nullopt, std::nullopt}},
        {config(PreviewMode::monochrome, PreviewColourSource::custom),
            {fixed(RGBAColor::black), std::nullopt, std::nullopt}},
        {damaged, {fixed(RGBAColor::black), fixed(defaults.secondary), fixed(defaults.tertiary)}},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(cases[index].first.resolvedColours(context), cases[index].second) << "case " << index;
    // The label colour has no fixed value; it is settled only when rgba is called with the
    // appearance, and true gives white.
    EXPECT_EQ(ResolvedColour::primaryLabel().rgba(true), RGBAColor::white);
}

TEST(PreviewConfigTest, TheBuiltInSetHasSeventeenCells)
{
    const auto cells = PreviewConfig::defaultSet();
    ASSERT_EQ(cells.size(), 17U);
    std::vector<std::string> titles;
    for (const auto& cell : cells)
        titles.push_back(cell.title);
    // The order is part of the contract, and the index checks below rely on it. "Medium" appears
    // twice, once among the weights and once among the scales, so a title does not identify a
    // cell.
    EXPECT_EQ(titles,
        (std::vector<std::string> {"Ultralight", "Thin", "Light", "Regular", "Medium", "Semibold", "Bold",
            "Heavy", "Black", "Small", "Medium", "Large", "With Symbol", "Monochrome", "Hierarchical",
            "Palette", "Multicolor"}));
    EXPECT_EQ(cells[0].weight, PreviewWeight::ultraLight);
    // A cell that shows a weight has the large scale; only the cells at 9 to 11 are there to vary
    // it.
    EXPECT_EQ(cells[8].scale, PreviewScale::large);
    EXPECT_TRUE(cells[9].textAlongside);
    EXPECT_EQ(cells[9].scale, PreviewScale::small);
    EXPECT_EQ(cells[9].alongsideText, std::nullopt);
    EXPECT_EQ(cells[12].symbolAlongside, true);
    EXPECT_EQ(cells[12].alongsideSymbol, "square.and.arrow.up");
    EXPECT_EQ(cells[14].colourSource, PreviewColourSource::document);
    EXPECT_EQ(cells[15].mode, PreviewMode::palette);
    EXPECT_EQ(cells[16].mode, PreviewMode::multicolor);

    // Fresh ids every call: equal settings, different cells.
    const auto again = PreviewConfig::defaultSet();
    EXPECT_NE(cells, again);
    // 17 cells from each call give 34 distinct ones. If equality ignored the id, the second batch
    // would merge into the first and the set would hold at most 17.
    std::unordered_set<PreviewConfig> distinct(cells.begin(), cells.end());
    distinct.insert(again.begin(), again.end());
    EXPECT_EQ(distinct.size(), 34U);
    // Index 3 is the same built-in cell in both lists, so the id is the only difference; once it
    // is copied, equality and hash must both agree.
    auto sameSettings = again[3];
    sameSettings.id = cells[3].id;
    EXPECT_EQ(sameSettings, cells[3]);
    EXPECT_EQ(std::hash<PreviewConfig> {}(sameSettings), std::hash<PreviewConfig> {}(cells[3]));
}

TEST(PreviewConfigTest, JSONWritesPresentOptionalsOnlyAndReadsStrictly)
{
    const auto id = *platform::UUID::fromString("5C1D3E2A-0000-4000-8000-00000000000A");
    PreviewConfig plain;
    plain.id = id;
    plain.title = "Bold";
    plain.weight = PreviewWeight::bold;
    // False is a value and is written, whereas the reset below removes the key entirely. Readers
    // can thus tell "off" from "never set".
    plain.symbolAlongside = false;
    // Keys come out sorted. Mode, scale and colour source were not touched above, so their
    // presence shows that required fields are written even at their defaults.
    const std::string required
        = R"("colourSource":"standard","id":"5C1D3E2A-0000-4000-8000-00000000000A","mode":"hierarchical","scale":"large")";
    EXPECT_EQ(platform::JSONEncoder {}.encode(plain),
        "{" + required + R"(,"symbolAlongside":false,"textAlongside":false,"title":"Bold","weight":"bold"})");
    plain.symbolAlongside.reset();
    EXPECT_EQ(platform::JSONEncoder {}.encode(plain),
        "{" + required + R"(,"textAlongside":false,"title":"Bold","weight":"bold"})");

    auto full = plain;
    full.customPrimary = red;
    full.alongsideText = "Hi";
    full.alongsideSymbol = "plus";
    full.symbolAlongside = true;
    EXPECT_EQ(platform::JSONDecoder {}.decode<PreviewConfig>(platform::JSONEncoder {}.encode(full)), full);

    // The extra text is placed behind the last key, so it has to bring its own leading comma.
    const auto decode = [](const std::string& weight, const std::string& extra) {
        return platform::JSONDecoder {}.decode<PreviewConfig>(
            R"({"id":"5C1D3E2A-0000-4000-8000-00000000000A","title":"","weight":")" + weight
            + R"(","scale":"small","mode":"palette","textAlongside":true,"colourSource":"custom")" + extra
            + "}");
    };
    // A null and a missing optional both read as empty, and the unknown key is skipped.
    const auto read = decode("ultraLight", R"(,"customPrimary":null,"unknown":3)");
    EXPECT_EQ(read.weight, PreviewWeight::ultraLight);
    EXPECT_EQ(read.customPrimary, std::nullopt);
    EXPECT_EQ(read.symbolAlongside, std::nullopt);
    // "Ultralight" is the title shown to the user; the stored raw name is "ultraLight", and case
    // matters.
    EXPECT_ANY_THROW(decode("Ultralight", ""));
    // Required keys have no fallback here, unlike the animation settings, where an empty object
    // reads as the defaults.
    EXPECT_ANY_THROW(
        platform::JSONDecoder {}.decode<PreviewConfig>(R"({"id":"5C1D3E2A-0000-4000-8000-00000000000A"})"));
}

TEST(PreviewConfigTest, SRGBComponentsOfAnyColour)
{
    EXPECT_EQ(
        sRGBComponents(platform::Color::sRGB(0.25, 0.5, 0.75, 0.5)), (RGBAColor {0.25, 0.5, 0.75, 0.5}));
    // The gray has to be converted to another colour space, so its components are compared with a
    // tolerance. Alpha takes no part in that conversion and must match exactly.
    const auto grey = sRGBComponents(platform::Color::genericGray(1, 1));
    EXPECT_NEAR(grey.red, 1, 1e-6);
    EXPECT_NEAR(grey.blue, 1, 1e-6);
    EXPECT_EQ(grey.alpha, 1);
    EXPECT_EQ(displayTitle(PreviewColourSource::standard), "Default");
    EXPECT_EQ(displayTitle(PreviewWeight::ultraLight), "Ultralight");
}

/*
 * Checks how CarBuilder turns a template catalog and a set of masters into a patched catalog. Most
 * tests build a synthetic template, change its description or its bytes, run build or buildPair,
 * and read the result back with readCatalog. That reader is given the template's key attributes
 * because a key stores only values, in the order of those attributes. Failures are compared by
 * their exact text, which shows that a template was refused for the intended reason and not for
 * some other damage.
 */
#include "SyntheticCatalog.h"

#include "OrvaneAppKit/PreviewCatalog/CarBuilder.h"
#include "OrvaneAppKit/PreviewCatalog/CatalogBytes.h"

#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneAppKit;
using OrvaneAppKit::TestSupport::Bytes;
using OrvaneAppKit::TestSupport::readCatalog;
using OrvaneAppKit::TestSupport::SyntheticCatalog;
using OrvaneCore::Scale;
using OrvaneCore::SFGlyphWeight;

namespace {

// Without an svg of its own a master gets one naming its weight and scale, so a test can tell
// which master ended up in a rendition. The four insets differ from each other so that a mix-up of
// their order shows.
CarBuilder::Master master(SFGlyphWeight weight, Scale scale, std::string svg = {})
{
    CarBuilder::Master result;
    result.weight = weight;
    result.scale = scale;
    result.svg = svg.empty() ? "<svg id=\"" + std::string(OrvaneCore::templateName(weight)) + "-"
            + std::to_string(static_cast<int>(scale)) + "\"/>"
                             : svg;
    result.baseline = 12.5;
    result.capline = 70;
    result.referencePointSize = 99.4;
    result.insetTop = 1;
    result.insetLeft = -2;
    result.insetBottom = 3;
    result.insetRight = 4;
    return result;
}

// One master per weight, in the order of allGlyphWeights. Tests that compare masters[index] with
// the rendition at the same index rely on that order running from weight 1 to weight 9.
std::vector<CarBuilder::Master> mediumMasters()
{
    std::vector<CarBuilder::Master> masters;
    for (const auto weight : OrvaneCore::allGlyphWeights)
        masters.push_back(master(weight, Scale::medium));
    return masters;
}

bool contains(const Bytes& bytes, std::string_view text)
{
    return CatalogBytes::find(bytes, text).has_value();
}

// Success becomes the text "built", so one comparison covers builds that must work and builds that
// must fail.
std::string failure(const std::expected<CarBuilder::Built, CarBuilder::MalformedTemplate>& built)
{
    return built ? "built" : built.error().text;
}

} // namespace

TEST(CarBuilderTest, KeepsTheRenditionsWithAMasterAndFillsThemWithIt)
{
    const auto fixture = SyntheticCatalog::previewTemplate();
    const Bytes templateBytes = fixture.bytes();
    const auto masters = mediumMasters();
    const auto built = CarBuilder::build(templateBytes, masters, 42);
    ASSERT_TRUE(built) << built.error().text;
    EXPECT_EQ(built->facetName, "orv000000000042");

    const auto read = readCatalog(built->car, fixture.keyAttributes);
    // The count in the tree and the count in the catalog header must both drop to the nine
    // renditions kept, or they would contradict the entries.
    EXPECT_EQ(read.treeCount, 9U);
    EXPECT_EQ(read.headerCount, 9U);
    ASSERT_EQ(read.renditions.size(), 9U);
    // Starts at the template's size, so the first check proves that new blocks go behind the whole
    // original file and none overwrites it.
    std::size_t grown = templateBytes.size();
    for (std::size_t index = 0; index < 9; ++index) {
        const auto& rendition = read.renditions[index];
        SCOPED_TRACE(index);
        // Template order: weights 1 to 9, each in the medium size.
        EXPECT_EQ(rendition.weight, static_cast<int>(index) + 1);
        EXPECT_EQ(rendition.size, 2);
        EXPECT_EQ(rendition.svg, masters[index].svg);
        EXPECT_EQ(rendition.rawLength, 12 + masters[index].svg.size());
        EXPECT_EQ(rendition.referencePointSize, 99U);
        // After the first three values the insets come as left, top, right, bottom, which is not
        // the order in which master() sets them.
        EXPECT_EQ(rendition.metrics, (std::vector<float> {12.5F, 70, 6, -2, 1, 4, 3}));
        // Each rewritten block is appended on a 4-byte boundary; the old one stays where it was.
        EXPECT_EQ(rendition.valueOffset % 4, 0U);
        EXPECT_GE(rendition.valueOffset, grown);
        // The end of this block: its 200-byte head, 12 bytes of raw data header and the svg. The
        // next block may start there or up to three bytes later.
        grown = rendition.valueOffset + 200 + 12 + masters[index].svg.size();
    }
    // Nothing follows the last rewritten block.
    EXPECT_EQ(built->car.size(), grown);
    // The old picture is still found because replaced value blocks stay in the file unused. The
    // symbol's name is different: it is overwritten, so the old one must be gone.
    EXPECT_TRUE(contains(built->car, "<svg>template</svg>"));
    EXPECT_TRUE(contains(built->car, "orv000000000042"));
    EXPECT_FALSE(contains(built->car, "bell.badge.fill"));
}

// A facet name is "orv" and the last 12 decimal digits of the seed's magnitude; pair names have a
// fourth letter and so only 11 digits. All come to 15 characters. Seeds 1'000'000'000'000 apart
// therefore share a name, as 42 and 1'000'000'000'042 do here.
TEST(CarBuilderTest, NamesComeFromTheSeedsMagnitude)
{
    struct Case {
        std::int64_t seed;
        std::string facet;
        std::string from;
    };
    const Case cases[] {
        {42, "orv000000000042", "orvf00000000042"},
        {-42, "orv000000000042", "orvf00000000042"},
        {1'000'000'000'042, "orv000000000042", "orvf00000000042"},
        {0, "orv000000000000", "orvf00000000000"},
        // The most negative seed still has a magnitude, 9223372036854775808.
        {std::numeric_limits<std::int64_t>::min(), "orv036854775808", "orvf36854775808"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(CarBuilder::facetName(test.seed), test.facet) << test.seed;
        EXPECT_EQ(CarBuilder::facetName(test.seed).size(), 15U);
        EXPECT_EQ(CarBuilder::fromName(test.seed), test.from) << test.seed;
        // The two names of a pair differ in their fourth letter alone, "f" or "t"; the digits are
        // the same.
        EXPECT_EQ(CarBuilder::toName(test.seed), "orvt" + CarBuilder::fromName(test.seed).substr(4));
    }
    EXPECT_EQ(CarBuilder::fromName(42), "orvf00000000042");
}

TEST(CarBuilderTest, RenditionsAndMastersThatCannotBeUsed)
{
    auto fixture = SyntheticCatalog::previewTemplate();
    // The fields are weight, size, identifier, header, raw data, metrics and head length. Weight 1
    // lacks its header, weight 2 its raw data, and weights 5 and 6 have heads of 150 and 120
    // bytes.
    fixture.renditions = {{1, 1, 0, false}, {2, 1, 0, true, false}, {4, 1}, {5, 1, 0, true, true, true, 150},
        {6, 1, 0, true, true, true, 120}};
    const std::vector<CarBuilder::Master> masters {master(SFGlyphWeight::ultralight, Scale::small),
        master(SFGlyphWeight::thin, Scale::small),
        master(SFGlyphWeight::regular, Scale::small, "<svg first/>"),
        master(SFGlyphWeight::regular, Scale::small, "<svg second/>"),
        master(SFGlyphWeight::medium, Scale::small), master(SFGlyphWeight::semibold, Scale::small)};
    const auto built = CarBuilder::build(fixture.bytes(), masters, 1);
    ASSERT_TRUE(built) << built.error().text;
    const auto read = readCatalog(built->car, fixture.keyAttributes);
    // No "ISTC" and no "DWAR": dropped although a master matches them.
    ASSERT_EQ(read.renditions.size(), 3U);
    // Of two masters of one weight and scale the first is used.
    EXPECT_EQ(read.renditions[0].svg, "<svg first/>");
    // A head under 184 bytes gets no raw data length; one whose metrics record is cut short keeps
    // what it has. The raw data is replaced in both.
    EXPECT_EQ(read.renditions[1].rawLength, 0U);
    EXPECT_EQ(read.renditions[1].referencePointSize, 99U);
    EXPECT_EQ(read.renditions[1].svg, masters[4].svg);
    // Read straight from the block: the metrics record starts at 100 and the size is 12 bytes into
    // it. Bytes 112 to 115 still lie inside the 120-byte head, although the record as a whole
    // would need 144.
    EXPECT_EQ(*CatalogBytes::readLE32(built->car, read.renditions[2].valueOffset + 112), 99U);
    EXPECT_EQ(read.renditions[2].svg, masters[5].svg);
}

TEST(CarBuilderTest, ReferencePointSizesAreRoundedToAtLeastOne)
{
    const auto fixture = SyntheticCatalog::previewTemplate();
    const Bytes templateBytes = fixture.bytes();
    // Halves round up, so 2.5 gives 3 and 99.5 gives 100. 0.4 would round to 0 and is raised to 1,
    // as are negative sizes and NaN. 1e12 stops at the largest 32-bit value; converting it to the
    // integer type unclamped would be undefined behaviour.
    const std::pair<double, std::uint32_t> cases[] {{0.4, 1}, {2.5, 3}, {-3, 1}, {99.5, 100},
        {std::numeric_limits<double>::quiet_NaN(), 1}, {1e12, std::numeric_limits<std::uint32_t>::max()}};
    for (const auto& [size, expected] : cases) {
        auto regular = master(SFGlyphWeight::regular, Scale::small);
        regular.referencePointSize = size;
        const auto built = CarBuilder::build(templateBytes, {regular}, 1);
        ASSERT_TRUE(built);
        // With a single master only one rendition is kept, so the first one read is the one under
        // test.
        EXPECT_EQ(
            readCatalog(built->car, fixture.keyAttributes).renditions.at(0).referencePointSize, expected)
            << size;
    }
}

TEST(CarBuilderTest, MalformedTemplatesFailWithWhatWasWrong)
{
    const auto masters = mediumMasters();
    const auto fixture = SyntheticCatalog::previewTemplate();
    const Bytes good = fixture.bytes();
    const auto layout = TestSupport::layoutOf(good);

    // Each case changes its own copy of the good bytes, so damage does not add up from case to
    // case.
    const auto damaged = [&](auto change) {
        Bytes bytes = good;
        change(bytes);
        return bytes;
    };
    auto noSize = fixture;
    noSize.keyAttributes = {12, 26, 15};
    auto noVector = fixture;
    for (auto& rendition : noVector.renditions)
        rendition.header = false;
    // A leaf length of 0 means no padding: the root block ends right after its entries and has no
    // bytes to spare.
    auto smallLeaf = fixture;
    smallLeaf.leafLength = 0;

    // Ten bytes end before the index offset at 16 can be read. An index offset two bytes before
    // the end leaves no room for the index's 4-byte count. 0xFFFFFFF0 is close enough to the
    // 32-bit limit that adding 16 to it in 32 bits would wrap to 0, so a bounds check has to hold
    // for such values too.
    const std::pair<Bytes, std::string> cases[] {
        {Bytes(good.begin(), good.begin() + 10), "idxOff"},
        {damaged([&](Bytes& bytes) {
             CatalogBytes::writeBE32(bytes, 16, static_cast<std::uint32_t>(bytes.size() - 2));
         }),
            "idxOff"},
        {damaged([&](Bytes& bytes) { CatalogBytes::writeBE32(bytes, 24, 0xFFFFFFF0); }), "vars"},
        {damaged([&](Bytes& bytes) { CatalogBytes::writeBE32(bytes, layout.variablesOffset, 1000); }),
            "vars"},
        {damaged([&](Bytes& bytes) { CatalogBytes::replaceAll(bytes, "KEYFORMAT", "KEYFORMAX"); }),
            "missing vars"},
        {noSize.bytes(), "keyfmt"},
        {noVector.bytes(), "no SVG masters"},
        // Every index entry's block pushed past the end of the file.
        {damaged([&](Bytes& bytes) {
             // The index is a 4-byte count and then an offset and a length of 4 bytes each per
             // block. + 8 + 8 * id is thus the length word of block id, and the loop leaves the
             // count it keeps reading untouched.
             for (std::uint32_t id = 1; id < *CatalogBytes::readBE32(bytes, layout.indexOffset); ++id)
                 CatalogBytes::writeBE32(bytes, layout.indexOffset + 8 + 8 * id, 0x7FFFFFFF);
         }),
            "block 2 lies outside the catalog"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(failure(CarBuilder::build(bytes, masters, 1)), text);

    // One matching master is enough; the renditions without one are dropped and are no error.
    EXPECT_EQ(failure(CarBuilder::build(good, {master(SFGlyphWeight::regular, Scale::small)}, 1)), "built");
    // Keeping every rendition needs room for all the entries and their keys in the root block.
    std::vector<CarBuilder::Master> everyCell;
    for (const auto weight : OrvaneCore::allGlyphWeights)
        for (const auto scale : {Scale::small, Scale::medium, Scale::large})
            everyCell.push_back(master(weight, scale));
    EXPECT_EQ(failure(CarBuilder::build(smallLeaf.bytes(), everyCell, 1)), "leaf overflow");
    EXPECT_EQ(failure(CarBuilder::build(good, everyCell, 1)), "built");
    // The only rendition is large and every master is medium. The template itself is sound, so the
    // text differs from the "no SVG masters" given when no rendition is usable.
    auto onlyLarge = fixture;
    onlyLarge.renditions = {{4, 3}};
    EXPECT_EQ(
        failure(CarBuilder::build(onlyLarge.bytes(), masters, 1)), "no master matched a template rendition");
}

// Steps of 13 bytes cut the file at every remainder of 4, so fields are lost both whole and in
// part. The second loop moves by 2 bytes, which also puts the changed word across neighbouring
// 32-bit fields and over each half of them.
TEST(CarBuilderTest, TruncatedAndCorruptedTemplatesNeverReadOutside)
{
    const auto masters = mediumMasters();
    const Bytes good = SyntheticCatalog::previewTemplate().bytes();
    // The variables table ends the file, so every truncation loses it.
    for (std::size_t length = 0; length < good.size(); length += 13)
        EXPECT_FALSE(CarBuilder::build(
            Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)), masters, 1))
            << length;
    // Any word set to all ones or to a small number either builds or fails with a text.
    for (std::size_t offset = 0; offset + 4 <= good.size(); offset += 2) {
        for (const std::uint32_t word : {0xFFFFFFFFU, 0x00000013U}) {
            Bytes bytes = good;
            CatalogBytes::writeBE32(bytes, offset, word);
            const auto built = CarBuilder::build(bytes, masters, 1);
            // Whether a build succeeds is left open, because a change inside the old svg text, for
            // one, damages no structure.
            if (!built) {
                EXPECT_FALSE(built.error().text.empty());
            }
        }
    }
}

TEST(CarBuilderTest, PairsFillEachDonorWithItsOwnMasters)
{
    const auto fixture = SyntheticCatalog::pairTemplate();
    // The from master and the first to master share weight and scale, so only the identifier in
    // the key can send each to its own donor.
    const std::vector from {master(SFGlyphWeight::regular, Scale::small, "<svg from/>")};
    const std::vector to {master(SFGlyphWeight::regular, Scale::small, "<svg to/>"),
        master(SFGlyphWeight::bold, Scale::large, "<svg to bold/>")};
    const auto built = CarBuilder::buildPair(fixture.bytes(), from, to, 7);
    ASSERT_TRUE(built) << built.error().text;
    EXPECT_EQ(built->fromName, "orvf00000000007");
    EXPECT_EQ(built->toName, "orvt00000000007");
    const auto read = readCatalog(built->car, fixture.keyAttributes);
    // Template order again: donor 1's rendition comes first, then donor 2's regular and bold ones.
    ASSERT_EQ(read.renditions.size(), 3U);
    EXPECT_EQ(read.treeCount, 3U);
    EXPECT_EQ(read.renditions[0].identifier, 1);
    EXPECT_EQ(read.renditions[0].svg, "<svg from/>");
    EXPECT_EQ(read.renditions[1].identifier, 2);
    EXPECT_EQ(read.renditions[1].svg, "<svg to/>");
    EXPECT_EQ(read.renditions[2].svg, "<svg to bold/>");
    EXPECT_TRUE(contains(built->car, "orvf00000000007"));
    EXPECT_TRUE(contains(built->car, "orvt00000000007"));
    EXPECT_FALSE(contains(built->car, "orvdonorfrom000"));
    EXPECT_FALSE(contains(built->car, "orvdonorto00000"));
}

TEST(CarBuilderTest, MalformedPairTemplates)
{
    const std::vector masters {master(SFGlyphWeight::regular, Scale::small)};
    const auto pairFailure = [&](const Bytes& bytes, const std::vector<CarBuilder::Master>& from) {
        const auto built = CarBuilder::buildPair(bytes, from, masters, 1);
        return built ? std::string("built") : built.error().text;
    };
    auto noIdentifier = SyntheticCatalog::pairTemplate();
    noIdentifier.keyAttributes = {12, 26, 15, 27};
    auto oneDonor = SyntheticCatalog::pairTemplate();
    // Removes the last facet, leaving a single donor name where a pair needs two.
    oneDonor.facets.pop_back();
    auto noDonorFacets = SyntheticCatalog::pairTemplate();
    // Both donor names are present with identifiers 1 and 2, but every rendition says 3. The names
    // are found and then no rendition belongs to either donor.
    noDonorFacets.facets = {{"orvdonorfrom000", 1}, {"orvdonorto00000", 2}};
    for (auto& rendition : noDonorFacets.renditions)
        rendition.identifier = 3;
    Bytes noFacetTree = SyntheticCatalog::pairTemplate().bytes();
    // The replacement has the same length, so every offset stays valid and just the lookup by name
    // fails.
    CatalogBytes::replaceAll(noFacetTree, "FACETKEYS", "FACETKEYZ");

    EXPECT_EQ(pairFailure(noIdentifier.bytes(), masters), "keyfmt");
    EXPECT_EQ(pairFailure(oneDonor.bytes(), masters), "pair donor facets missing");
    EXPECT_EQ(pairFailure(noFacetTree, masters), "missing vars");
    EXPECT_EQ(pairFailure(noDonorFacets.bytes(), masters), "no master matched a pair rendition");
    // A single-symbol template has no identifier attribute for pairs.
    EXPECT_EQ(pairFailure(SyntheticCatalog::previewTemplate().bytes(), masters), "keyfmt");
}

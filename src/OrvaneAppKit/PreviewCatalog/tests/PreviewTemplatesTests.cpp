/*
 * Guards the template catalogs that ship as resources. One test compares the files in the source
 * tree byte for byte with what TemplateCatalog produces now, and can rewrite them first on
 * request. The other loads the bundled copies and builds catalogs from them with a master for
 * every weight and scale.
 */
#include "OrvaneAppKit/PreviewCatalog/CarBuilder.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewTemplates.h"
#include "OrvaneAppKit/PreviewCatalog/TemplateCatalog.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace OrvaneAppKit;

namespace {

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened reads as
// an empty vector, so it shows up as a failed comparison and not as an exception.
std::vector<std::uint8_t> contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

CarBuilder::Master master(OrvaneCore::SFGlyphWeight weight, OrvaneCore::Scale scale)
{
    return {weight, scale, "<svg/>", 1, 2, 3, 4, 5, 6, 7};
}

} // namespace

TEST(PreviewTemplatesTest, TheShippedTemplatesAreWhatTheWriterWrites)
{
    const auto resources = std::filesystem::path(ORVANE_MODULE_SOURCE_DIR) / ".." / "Resources";
    // Only the presence of the variable counts, not its value. The rewrite comes before the
    // comparisons, so they then read the new files.
    if (std::getenv("ORVANE_UPDATE_GOLDENS"))
        writeTemplateResources(resources);
    EXPECT_EQ(contents(resources / PreviewTemplates::previewTemplateName),
        TemplateCatalog::previewTemplate().bytes())
        << "run the tests with ORVANE_UPDATE_GOLDENS set after changing the templates";
    EXPECT_EQ(contents(resources / PreviewTemplates::replacePairTemplateName),
        TemplateCatalog::pairTemplate().bytes());
}

TEST(PreviewTemplatesTest, TheBundledTemplatesTakeEveryMasterOfTheSymbol)
{
    const auto& preview = PreviewTemplates::previewTemplateData();
    const auto& pair = PreviewTemplates::replacePairTemplateData();
    // Both checks must stop the test on failure, since the templates are dereferenced below.
    ASSERT_TRUE(preview) << "the resource bundle is copied beside the test program";
    ASSERT_TRUE(pair);
    std::vector<CarBuilder::Master> everyCell;
    for (const auto weight : OrvaneCore::allGlyphWeights)
        for (const auto scale :
            {OrvaneCore::Scale::small, OrvaneCore::Scale::medium, OrvaneCore::Scale::large})
            everyCell.push_back(master(weight, scale));
    EXPECT_TRUE(CarBuilder::build(*preview, everyCell, 1));
    EXPECT_TRUE(CarBuilder::buildPair(*pair, everyCell, everyCell, 1));
    EXPECT_FALSE(PreviewTemplates::resource("NoSuchTemplate.car"));

    // Compares two successive serials and not fixed numbers, because other code in the process may
    // already have drawn some.
    const auto first = PreviewTemplates::nextBuildSerial();
    EXPECT_EQ(PreviewTemplates::nextBuildSerial(), first + 1);
}

#include "TestFonts.h"
#include "support/TemporaryDirectory.h"

#include "platform/text/FontDatabase.h"

#include <fstream>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FontDatabase, FindsFontsByPostScriptOrFullNameOnly)
{
    struct Case {
        std::string_view name;
        std::optional<std::string_view> postScriptName;
    };
    const Case cases[] {
        {"DejaVuSans", "DejaVuSans"},
        {"DejaVuSans-Bold", "DejaVuSans-Bold"},
        {"DejaVu Serif Bold", "DejaVuSerif-Bold"},
        {"dejavusans", std::nullopt},
        {"DejaVu Sans Book", std::nullopt},
        {"Helvetica", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto font = testFonts().font(c.name, 12);
        ASSERT_EQ(font.has_value(), c.postScriptName.has_value());
        if (!font)
            continue;
        EXPECT_EQ(font->postScriptName(), *c.postScriptName);
        EXPECT_EQ(font->name(), *c.postScriptName);
        EXPECT_EQ(font->pointSize(), 12);
        EXPECT_FALSE(font->isFallback());
    }
}

TEST(FontDatabase, SeesOnlyTheFacesOfTheIsolatedConfiguration)
{
    // fonts-dejavu-extra puts these files in the same directory on many machines.
    EXPECT_FALSE(testFonts().font("DejaVuSans-ExtraLight", 12));
    EXPECT_FALSE(testFonts().font("DejaVuSans-Oblique", 12));
    EXPECT_FALSE(testFonts().font("DejaVuSansCondensed", 12));
    const std::vector<FontFamilyMember> expected {
        {"DejaVuSans", "Book", FontWeight::regular, FontSlant::upright},
        {"DejaVuSans-Bold", "Bold", FontWeight::bold, FontSlant::upright},
    };
    EXPECT_EQ(testFonts().members("DejaVu Sans"), expected);
    EXPECT_EQ(testFonts().members("DejaVu Serif").size(), 2u);
    EXPECT_TRUE(testFonts().members("Helvetica").empty());
    // Each family once, although every family has two faces here.
    const std::vector<std::string> families {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};
    EXPECT_EQ(testFonts().familyNames(), families);
}

TEST(FontDatabase, FindsAFaceOfAFamilyByItsExactName)
{
    EXPECT_EQ(testFonts().font("DejaVu Sans", "Bold", 20)->postScriptName(), "DejaVuSans-Bold");
    EXPECT_EQ(testFonts().font("DejaVu Sans Mono", "Book", 20)->postScriptName(), "DejaVuSansMono");
    EXPECT_FALSE(testFonts().font("DejaVu Sans", "bold", 20));
    EXPECT_FALSE(testFonts().font("DejaVu Sans", "Italic", 20));
    EXPECT_FALSE(testFonts().font("Helvetica", "Bold", 20));
}

TEST(FontDatabase, PicksTheClosestWeightInAFamily)
{
    // The family has Book (400) and Bold (700): lighter requests fall to Book, and heavy ones
    // above 500 go up to Bold before they go down.
    struct Case {
        double weight;
        std::string_view postScriptName;
    };
    const Case cases[] {
        {FontWeight::ultraLight.value, "DejaVuSans"},
        {FontWeight::light.value, "DejaVuSans"},
        {FontWeight::regular.value, "DejaVuSans"},
        {450, "DejaVuSans"},
        {FontWeight::medium.value, "DejaVuSans"},
        {550, "DejaVuSans-Bold"},
        {FontWeight::semibold.value, "DejaVuSans-Bold"},
        {FontWeight::bold.value, "DejaVuSans-Bold"},
        {FontWeight::black.value, "DejaVuSans-Bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        const auto font = testFonts().font("DejaVu Sans", FontWeight {c.weight}, FontSlant::upright, 10);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->postScriptName(), c.postScriptName);
    }
    // No italic face is installed: the upright face stands in rather than nothing.
    EXPECT_EQ(testFonts().font("DejaVu Sans", FontWeight::bold, FontSlant::italic, 10)->postScriptName(),
        "DejaVuSans-Bold");
    EXPECT_FALSE(testFonts().font("Helvetica", FontWeight::regular, FontSlant::upright, 10));
}

TEST(FontDatabase, SystemFontIsDejaVuSansAtTheNearestWeight)
{
    EXPECT_EQ(testFonts().systemFamilyName(), "DejaVu Sans");
    EXPECT_EQ(testFonts().systemFont(18).postScriptName(), "DejaVuSans");
    EXPECT_EQ(testFonts().systemFont(18).pointSize(), 18);
    EXPECT_EQ(testFonts().systemFont(18, FontWeight::ultraLight).postScriptName(), "DejaVuSans");
    EXPECT_EQ(testFonts().systemFont(18, FontWeight::black).postScriptName(), "DejaVuSans-Bold");
}

TEST(FontDatabase, MissingNamesFallBackKeepingTheirName)
{
    struct Case {
        std::string_view name;
        std::string_view face;
        bool isFallback;
    };
    const Case cases[] {
        {"SFPro-Regular", "DejaVuSans", true},
        {".SFNS-Black", "DejaVuSans-Bold", true},
        {"HelveticaNeue-UltraLight", "DejaVuSans", true},
        {"Helvetica-BoldOblique", "DejaVuSans-Bold", true},
        {"Avenir-Semibold", "DejaVuSans-Bold", true},
        {"Helvetica", "DejaVuSans", true},
        {"", "DejaVuSans", true},
        {"DejaVuSerif-Bold", "DejaVuSerif-Bold", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Font font = testFonts().fontOrFallback(c.name, 14);
        EXPECT_EQ(font.name(), c.name);
        EXPECT_EQ(font.postScriptName(), c.face);
        EXPECT_EQ(font.isFallback(), c.isFallback);
        EXPECT_EQ(font.pointSize(), 14);
    }
    // The stand-in keeps its name through a change of size, and is not the face it borrows.
    const Font standIn = testFonts().fontOrFallback("SFPro-Regular", 14).withSize(30);
    EXPECT_EQ(standIn.name(), "SFPro-Regular");
    EXPECT_TRUE(standIn.isFallback());
    EXPECT_NE(standIn, testFonts().systemFont(30));
    EXPECT_EQ(standIn.glyph(U'A'), testFonts().systemFont(30).glyph(U'A'));
}

TEST(FontDatabase, EqualFontsShareNameFaceAndSize)
{
    const Font a = *testFonts().font("DejaVuSans", 12);
    EXPECT_EQ(a, *testFonts().font("DejaVu Sans", 12));
    EXPECT_EQ(std::hash<Font> {}(a), std::hash<Font> {}(*testFonts().font("DejaVu Sans", 12)));
    EXPECT_EQ(a, testFonts().systemFont(12));
    EXPECT_NE(a, a.withSize(13));
    EXPECT_NE(a, *testFonts().font("DejaVuSans-Bold", 12));
}

TEST(FontDatabase, ReportsUnusableConfigurations)
{
    OrvaneTestSupport::TemporaryDirectory directory;
    EXPECT_EQ(FontDatabase::fromConfigurationFile(directory / "missing.conf").error(),
        FontError::configurationUnreadable);

    std::ofstream(directory / "broken.conf") << "<fontconfig><dir>";
    EXPECT_EQ(FontDatabase::fromConfigurationFile(directory / "broken.conf").error(),
        FontError::configurationUnreadable);

    std::ofstream(directory / "empty.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>"
                                            << (directory / "no-fonts").string() << "</dir></fontconfig>\n";
    EXPECT_EQ(
        FontDatabase::fromConfigurationFile(directory / "empty.conf").error(), FontError::noUsableFonts);
}

TEST(FontDatabase, SharedDatabaseTakesItsConfigurationOnce)
{
    ASSERT_TRUE(FontDatabase::useConfigurationFileForShared(testFontConfiguration()));
    EXPECT_EQ(FontDatabase::useConfigurationFileForShared(testFontConfiguration()).error(),
        FontError::sharedDatabaseInUse);
    const auto shared = FontDatabase::shared();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->systemFont(12).postScriptName(), "DejaVuSans");
    EXPECT_FALSE(shared->font("DejaVuSans-ExtraLight", 12));
}

} // namespace
} // namespace platform

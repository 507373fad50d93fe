// A whole family of symbols imported from a catalogue made up for the test (this system has no
// symbol catalogue of its own): variants per member, alternates per direction and locale, what
// is left out when a template is missing or broken, and the command's title.
#include "OrvaneAppKit/Import/SFSymbolFamilyImporter.h"
#include "OrvaneAppKit/Import/SFSymbolImportController.h"
#include "OrvaneAppKit/Import/SymbolFamilyCatalogue.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"

#include <expected>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>

namespace OrvaneAppKit {
namespace {

using Family = KQSymbolCatalog::SystemSymbolCatalog::Family;
using Member = Family::Member;
using OrvaneCore::AlternateDirection;
using OrvaneCore::VariantDirectionSetting;

// The template is written once, on the first call, and shared by the tests that follow. A failed
// export gives an empty string instead of an exception, so it would surface later as a failed
// import.
const std::string& sampleTemplate()
{
    static const std::string svg = [] {
        auto source = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*source, "sample");
        const OrvaneCore::SFSymbolExporter exporter(
            OrvaneCore::SFTemplateVersion::sfSymbols7, OrvaneCore::SFMasterSet::threeSmallWeights);
        std::vector<std::string> ignored;
        return exporter.svg(*source, {}, {}, ignored).value_or("");
    }();
    return svg;
}

// Templates by name: the sample for every name listed, "broken" data for the names marked so,
// and nothing (a read error) for any other name.
class SyntheticCatalogue final : public SymbolFamilyCatalogue {
public:
    std::vector<Family> families;
    std::set<std::string> readable;
    std::set<std::string> broken;
    std::set<std::string> flippable;
    // Mutable because annotatedSVG is const yet has to record each request; tests compare it to
    // check both the order of loading and that nothing is loaded twice.
    mutable std::vector<std::string> loaded;

    // Any member's name finds the family, not just the base name: "bell.fill" returns the whole
    // bell family.
    std::optional<Family> family(std::string_view name) const override
    {
        for (const auto& candidate : families) {
            for (const auto& member : candidate.members) {
                if (member.name == name)
                    return candidate;
            }
        }
        return std::nullopt;
    }
    platform::Data annotatedSVG(std::string_view name) const override
    {
        // Recorded before the checks below, so a request that ends in an exception is listed too.
        loaded.emplace_back(name);
        // Broken is tested before readable, so a name in both sets counts as broken. The data is
        // well-formed SVG without a symbol in it, which moves the failure from reading the
        // template to importing it.
        if (broken.contains(std::string(name)))
            return platform::dataFromString("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        if (!readable.contains(std::string(name)))
            throw std::runtime_error("no such symbol");
        return platform::dataFromString(sampleTemplate());
    }
    bool isFlippable(std::string_view name) const override { return flippable.contains(std::string(name)); }
};

// The defaults describe a plain member, with no locales, no right-to-left template and no legacy
// flag, so a test spells out only what matters to it.
Member member(std::string name, std::string suffix, std::vector<std::string> locales = {}, bool rtl = false,
    bool legacy = false)
{
    return {std::move(name), std::move(suffix), std::move(locales), rtl, legacy};
}

class SFSymbolFamilyImporterTest : public ::testing::Test {
protected:
    // Goes through the import controller, as opposed to calling SFSymbolFamilyImporter directly,
    // and returns the warnings or the error that stopped the import.
    std::expected<std::vector<std::string>, OrvaneAppKit::SFSymbolImportError> importFamily(
        const std::vector<Member>& members)
    {
        return SFSymbolImportController::importFamily(
            "arrow", members, *controller, false, OrvaneCore::ImportAttribution {}, catalogue);
    }

    // Sorted by z-order so that tests can index the variants by family position without relying on
    // the order in which the model lists them.
    std::vector<std::shared_ptr<OrvaneCore::VariantModel>> variants() const
    {
        auto all = controller->variants()->all();
        std::ranges::sort(all, {}, [](const auto& variant) { return variant->zOrder(); });
        return all;
    }

    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    SyntheticCatalogue catalogue;
};

TEST_F(SFSymbolFamilyImporterTest, TheTitleCountsVariantsAndAlternates)
{
    struct Case {
        Family family;
        std::optional<std::string> title;
    };
    // Alternates are counted beyond each member's own drawing. The third case has one for
    // right-to-left plus two locales in two directions each, 1 + 2 * 2 = 5. A lone member with no
    // alternates offers nothing more to import, so it gets no title, and a count of zero
    // alternates is left out of the wording.
    const std::vector<Case> cases {
        {{"star", {member("star", "")}}, std::nullopt},
        {{"arrow", {member("arrow", "", {}, true)}}, "Import 1 variant and 1 alternate"},
        {{"arrow", {member("arrow", "", {"ar", "he"}, true)}}, "Import 1 variant and 5 alternates"},
        {{"bell", {member("bell", ""), member("bell.fill", ".fill"), member("bell.slash", ".slash")}},
            "Import 3 variants"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SFSymbolFamilyImporter::familyImportTitle(c.family), c.title) << c.family.name;
}

TEST_F(SFSymbolFamilyImporterTest, MembersBecomeVariantsWithAlternatesPerDirectionAndLocale)
{
    catalogue.readable = {"arrow", "arrow.rtl", "arrow.ar", "arrow.he", "arrow.fill", "arrow.circle"};
    catalogue.flippable = {"arrow.fill"};
    std::vector<std::string> warnings;
    // Calls the importer itself with the catalogue's two functions, because the names, count and
    // left-out list checked below are not part of what the controller returns.
    const auto result = SFSymbolFamilyImporter::importMembers(
        {member("arrow", "", {"ar", "he"}, true), member("arrow.fill", ".fill"),
            member("arrow.circle", ".circle")},
        "arrow", *controller, [&](std::string_view name) { return catalogue.annotatedSVG(name); },
        [&](std::string_view name) { return catalogue.isFlippable(name); }, warnings)
                            .value();
    EXPECT_EQ(result.importedNames, (std::vector<std::string> {"arrow", "arrow.fill", "arrow.circle"}));
    // Three variants and the five alternates that "arrow" has besides its primary one.
    EXPECT_EQ(result.count, 3u + 5u);
    EXPECT_TRUE(result.leftOutNames.empty());
    // Six loads serve eight results: each locale's template is requested once although it supplies
    // an alternate for both directions.
    EXPECT_EQ(catalogue.loaded,
        (std::vector<std::string> {
            "arrow", "arrow.rtl", "arrow.ar", "arrow.he", "arrow.fill", "arrow.circle"}));

    const auto all = variants();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(controller->document()->symbolName(), "arrow");
    EXPECT_EQ(all[0]->directionSetting(), VariantDirectionSetting::both);
    // The right-to-left alternate first, then each locale in both directions.
    const auto alternates = all[0]->orderedAlternates();
    // The primary alternate is listed too, which makes six here against the five counted above.
    ASSERT_EQ(alternates.size(), 6u);
    const std::vector<std::pair<AlternateDirection, std::vector<std::string>>> expected {
        {AlternateDirection::leftToRight, {}}, {AlternateDirection::rightToLeft, {}},
        {AlternateDirection::leftToRight, {"ar"}}, {AlternateDirection::rightToLeft, {"ar"}},
        {AlternateDirection::leftToRight, {"he"}}, {AlternateDirection::rightToLeft, {"he"}}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(alternates[index]->direction(), expected[index].first) << index;
        EXPECT_EQ(alternates[index]->localeSet(), expected[index].second) << index;
    }

    EXPECT_EQ(all[1]->nameSuffix(), ".fill");
    EXPECT_EQ(all[1]->zOrder(), 1);
    EXPECT_EQ(all[1]->role(), OrvaneCore::VariantRole::separate);
    EXPECT_EQ(all[1]->directionSetting(), VariantDirectionSetting::leftToRight) << "flippable";
    ASSERT_TRUE(all[1]->primaryAlternate());
    EXPECT_EQ(all[1]->primaryAlternate()->direction(), AlternateDirection::leftToRight);
    // Neither flippable nor supplied with a right-to-left template, so the variant is fixed and
    // its alternate carries no direction.
    EXPECT_EQ(all[2]->directionSetting(), VariantDirectionSetting::fixed);
    EXPECT_EQ(all[2]->primaryAlternate()->direction(), AlternateDirection::unspecified);
    EXPECT_EQ(all[2]->zOrder(), 2);
}

TEST_F(SFSymbolFamilyImporterTest, WhatCannotBeReadOrImportedIsLeftOutWithAWarning)
{
    // Three names can be read and two give broken data; "arrow.rtl", "arrow.fr" and "arrow.fill"
    // are in neither set and throw, so both kinds of failure occur among alternates and among
    // members.
    catalogue.readable = {"arrow", "arrow.circle", "arrow.he"};
    catalogue.broken = {"arrow.square", "arrow.ar"};
    const auto warnings
        = importFamily({member("arrow", "", {"ar", "he", "fr"}, true, true), member("arrow.fill", ".fill"),
                           member("arrow.square", ".square"), member("arrow.circle", ".circle")})
              .value();
    // Within a member, failures to read are reported before failures to import, so "fr" comes
    // ahead of "ar" although "ar" is listed first. Across members the warnings follow the family's
    // order.
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "\u201Carrow.rtl\u201D couldn't be read; its right-to-left alternate was left out.",
            "\u201Carrow.fr\u201D couldn't be read and was left out.",
            "\u201Carrow.ar\u201D couldn't be imported and was left out.",
            "\u201Carrow.fill\u201D couldn't be read and was left out.",
            "\u201Carrow.square\u201D couldn't be imported and was left out."}));
    const auto all = variants();
    ASSERT_EQ(all.size(), 2u) << "the broken member's variant is gone again";
    EXPECT_EQ(all[0]->directionSetting(), VariantDirectionSetting::leftToRight) << "the legacy flag decides";
    // The primary and "he" only: without a right-to-left side, a locale yields one alternate where
    // the previous test got two.
    ASSERT_EQ(all[0]->orderedAlternates().size(), 2u);
    EXPECT_EQ(all[0]->orderedAlternates()[1]->localeSet(), std::vector<std::string> {"he"});
    EXPECT_EQ(all[1]->nameSuffix(), ".circle");
    // The number is the member's index in the list, so the two failed members leave a gap at 1 and
    // 2.
    EXPECT_EQ(all[1]->zOrder(), 3) << "members keep their place in the family";
    for (const auto& alternate : controller->alternates()->all())
        EXPECT_TRUE(alternate->parentVariant()) << "no alternate is left without its variant";
}

TEST_F(SFSymbolFamilyImporterTest, TheFirstMemberFailsTheWholeImport)
{
    // The catalogue's error for a member it cannot read comes back in its own words.
    const auto unread = importFamily({member("arrow", ""), member("arrow.fill", ".fill")});
    ASSERT_FALSE(unread);
    EXPECT_EQ(unread.error(), OrvaneAppKit::SFSymbolImportError::unreadable("no such symbol"));
    // Now the template can be read but not imported, the other way in which the first member can
    // fail.
    catalogue.broken = {"arrow"};
    EXPECT_FALSE(importFamily({member("arrow", "")}));
}

TEST_F(SFSymbolFamilyImporterTest, ATemplateImportStoresTheCredit)
{
    OrvaneCore::ImportAttribution credit;
    credit.sourceName = "Symbols";
    credit.title = "arrow";
    (void)SFSymbolImportController::importTemplate(sampleTemplate(), "arrow", *controller, false, credit);
    // Asserted first because the next line dereferences the attribution.
    ASSERT_TRUE(controller->document()->attribution());
    EXPECT_EQ(*controller->document()->attribution(), credit);
    EXPECT_EQ(variants().size(), 1u);
}

} // namespace
} // namespace OrvaneAppKit

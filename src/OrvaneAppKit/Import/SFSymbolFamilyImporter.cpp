/*
 * Imports a family of symbol templates into one model: the first member becomes the primary
 * variant, each later one a separate variant, and right-to-left and locale artwork become
 * alternates of their member's variant. importMembers walks the members in order and calls
 * importAlternates once a member's own artwork is in. Artwork is fetched by name through the load
 * callback, which reports failure by throwing. If the first member's own artwork fails, the import
 * ends with an error; later members and alternates that fail add a warning and the rest goes on.
 */
#include "OrvaneAppKit/Import/SFSymbolFamilyImporter.h"

#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <algorithm>
#include <initializer_list>

namespace OrvaneAppKit {

using OrvaneCore::AlternateDirection;
using OrvaneCore::AlternateModel;
using OrvaneCore::VariantDirectionSetting;
using OrvaneCore::VariantModel;

namespace {

// The pieces are views. A temporary such as a to_string result lives until the calling expression
// ends, so it is still valid while the text is joined.
std::string familyText(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const auto piece : pieces)
        text += piece;
    return text;
}

// Adds an s for every count but one: 1 gives "1 variant", 0 gives "0 variants" and 3 gives "3
// variants".
std::string countedNoun(std::size_t count, std::string_view noun)
{
    return familyText({std::to_string(count), " ", noun, count == 1 ? "" : "s"});
}

std::shared_ptr<AlternateModel> makeFamilyAlternate(OrvaneCore::OrvaneModelController& controller,
    const std::shared_ptr<VariantModel>& variant, AlternateDirection direction,
    std::vector<std::string> locales)
{
    std::int64_t zOrder = 1;
    const auto existing = variant->alternates();
    // Takes one above the highest order in use, not the number of alternates: orders 1 and 3 give
    // 4, where counting would give 3 a second time. A variant's first alternate gets 1.
    if (!existing.empty())
        zOrder = std::ranges::max(existing, {}, [](const auto& alternate) { return alternate->zOrder(); })
                     ->zOrder()
            + 1;
    return controller.alternates()->newObject(std::nullopt, [&](AlternateModel& alternate) {
        alternate.setParentVariantID(variant->id());
        alternate.setZOrder(zOrder);
        alternate.setDirection(direction);
        alternate.setLocaleSet(std::move(locales));
    });
}

// False when the template could not be imported; the alternate is then gone again.
bool importIntoFamilyAlternate(OrvaneCore::OrvaneModelController& controller,
    const std::shared_ptr<AlternateModel>& alternate, const platform::Data& data, const std::string& name)
{
    // The importer's warnings stop here; on false the caller adds a single line of its own.
    std::vector<std::string> dropped;
    if (SFSymbolImporter::import(platform::stringView(data), controller, name,
            SFSymbolImporter::Destination::into(alternate), dropped))
        return true;
    controller.alternates()->deleteObject(alternate);
    return false;
}

} // namespace

std::optional<std::string> SFSymbolFamilyImporter::familyImportTitle(const Family& family)
{
    const std::size_t variants = family.variantCount();
    const std::size_t alternates = family.alternateCount();
    // A lone variant without alternates gets no title. One variant with two alternates gives
    // "Import 1 variant and 2 alternates"; three variants alone give "Import 3 variants".
    if (variants < 2 && alternates < 1)
        return std::nullopt;
    std::string title = familyText({"Import ", countedNoun(variants, "variant")});
    if (alternates > 0)
        title += familyText({" and ", countedNoun(alternates, "alternate")});
    return title;
}

// The result's count adds up variants and alternates, while its name lists hold member names only.
// A member with right-to-left artwork and two locales, all imported, adds 6: its variant, one
// right-to-left alternate, and two locales in two directions each.
std::expected<SFSymbolFamilyImporter::Result, SFSymbolImportError> SFSymbolFamilyImporter::importMembers(
    const std::vector<Family::Member>& members, const std::string& baseName,
    OrvaneCore::OrvaneModelController& controller, const Loader& load, const FlipTest& isFlippable,
    std::vector<std::string>& warnings)
{
    Result result;
    for (std::size_t index = 0; index < members.size(); ++index) {
        const auto& member = members[index];
        platform::Data data;
        try {
            data = load(member.name);
        } catch (const std::exception& error) {
            // Nothing has been added to the model yet when the first member fails to load, so this
            // error leaves it as it was.
            if (index == 0)
                return std::unexpected(SFSymbolImportError::unreadable(error.what()));
            result.leftOutNames.push_back(member.name);
            warnings.push_back(
                familyText({"\u201C", member.name, "\u201D couldn't be read and was left out."}));
            continue;
        }
        std::shared_ptr<VariantModel> variant;
        if (index == 0) {
            auto imported = SFSymbolImporter::import(platform::stringView(data), controller, baseName,
                SFSymbolImporter::Destination::newPrimary(), warnings);
            if (!imported)
                return std::unexpected(std::move(imported.error()));
            variant = std::move(*imported);
        } else {
            // The variant and its primary alternate are made first, because the importer needs an
            // alternate to import into. The z order is the member's position, so a left-out member
            // leaves a gap: if the second of three fails, the third still gets 2.
            variant = controller.variants()->newObject(std::nullopt, [&](VariantModel& made) {
                made.setRole(OrvaneCore::VariantRole::separate);
                made.setNameSuffix(member.suffix);
                made.setZOrder(static_cast<std::int64_t>(index));
            });
            const auto primary = OrvaneCore::SampleSymbol::makePrimaryAlternate(controller, *variant);
            if (!SFSymbolImporter::import(platform::stringView(data), controller, member.name,
                    SFSymbolImporter::Destination::into(primary), warnings)) {
                // Takes back both objects made above, the alternate before the variant it belongs
                // to, so that a failed member leaves no empty variant.
                controller.alternates()->deleteObject(primary);
                controller.variants()->deleteObject(variant);
                result.leftOutNames.push_back(member.name);
                warnings.push_back(
                    familyText({"\u201C", member.name, "\u201D couldn't be imported and was left out."}));
                continue;
            }
        }
        result.importedNames.push_back(member.name);
        result.count += 1;
        if (variant)
            result.count += importAlternates(member, variant, data, controller, load, isFlippable, warnings);
    }
    return result;
}

// Settles the directions first, since they decide how many alternates follow. The first direction
// goes to the primary alternate the variant already has; any other direction and every locale get
// new alternates. The returned number leaves the primary out.
std::size_t SFSymbolFamilyImporter::importAlternates(const Family::Member& member,
    const std::shared_ptr<VariantModel>& variant, const platform::Data&,
    OrvaneCore::OrvaneModelController& controller, const Loader& load, const FlipTest& isFlippable,
    std::vector<std::string>& warnings)
{
    std::vector<AlternateDirection> directions;
    std::optional<platform::Data> rightToLeft;
    if (member.hasRightToLeft) {
        try {
            rightToLeft = load(member.rightToLeftName());
        } catch (const std::exception&) {
            warnings.push_back(familyText({"\u201C", member.rightToLeftName(),
                "\u201D couldn't be read; its right-to-left alternate was left out."}));
        }
    }
    // Tests the loaded artwork, not hasRightToLeft: when loading failed, the member is treated
    // below as one without right-to-left artwork.
    if (rightToLeft) {
        variant->setDirectionSetting(VariantDirectionSetting::both);
        directions = {AlternateDirection::leftToRight, AlternateDirection::rightToLeft};
    } else if (member.isLegacyFlippable || isFlippable(member.name)) {
        variant->setDirectionSetting(VariantDirectionSetting::leftToRight);
        directions = {AlternateDirection::leftToRight};
    } else {
        variant->setDirectionSetting(VariantDirectionSetting::fixed);
        directions = {AlternateDirection::unspecified};
    }
    if (const auto primary = variant->primaryAlternate())
        primary->setDirection(directions.front());

    // Each locale is loaded once here and its artwork reused for every direction; one that fails
    // to load makes no alternates.
    std::vector<std::pair<std::string, platform::Data>> localeArtwork;
    for (const auto& locale : member.locales) {
        try {
            localeArtwork.emplace_back(locale, load(member.nameForLocale(locale)));
        } catch (const std::exception&) {
            warnings.push_back(familyText(
                {"\u201C", member.nameForLocale(locale), "\u201D couldn't be read and was left out."}));
        }
    }

    std::size_t made = 0;
    // Starts at 1 because the primary alternate took direction 0. A second direction exists only
    // when rightToLeft holds artwork, which is what makes the dereference valid.
    for (std::size_t index = 1; index < directions.size(); ++index) {
        const auto alternate = makeFamilyAlternate(controller, variant, directions[index], {});
        if (importIntoFamilyAlternate(controller, alternate, *rightToLeft, member.name))
            ++made;
        else
            warnings.push_back(familyText(
                {"\u201C", member.rightToLeftName(), "\u201D couldn't be imported and was left out."}));
    }
    for (const auto& [locale, data] : localeArtwork) {
        for (const auto direction : directions) {
            const auto alternate = makeFamilyAlternate(controller, variant, direction, {locale});
            if (importIntoFamilyAlternate(controller, alternate, data, member.name))
                ++made;
            else
                warnings.push_back(familyText({"\u201C", member.nameForLocale(locale),
                    "\u201D couldn't be imported and was left out."}));
        }
    }
    return made;
}

} // namespace OrvaneAppKit

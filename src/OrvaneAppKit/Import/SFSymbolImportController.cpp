/*
 * Fills a fresh document from a symbol family or a single template, then applies the same
 * finishing steps to both. The catalogue is passed on as two callbacks, one that loads a member's
 * SVG and one that tells whether it flips. Finishing runs only after a successful import, because
 * stroke inference works on the shapes the import has put in the controller. On failure the
 * importer's error is passed on and the warnings gathered so far are dropped.
 */
#include "OrvaneAppKit/Import/SFSymbolImportController.h"

#include "OrvaneAppKit/Import/SFSymbolFamilyImporter.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Import/SymbolFamilyCatalogue.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"

namespace OrvaneAppKit {

namespace {

void finishSymbolImport(OrvaneCore::OrvaneModelController& controller, bool inferStrokes,
    const std::optional<OrvaneCore::ImportAttribution>& attribution)
{
    // Both limits are set before the upgrade runs. Its return value is discarded, so nothing it
    // returns reaches the warnings.
    if (inferStrokes) {
        OrvaneCore::SFStrokeInferenceUpgrade::Options options;
        options.maxMeanBoundaryError = 0.26;
        options.maxUncoveredBlobArea = 1.8;
        (void)OrvaneCore::SFStrokeInferenceUpgrade::upgrade(controller, options);
    }
    // Without a credit the document's attribution is left as it is, not cleared.
    if (attribution) {
        if (const auto document = controller.document())
            document->setAttribution(attribution);
    }
}

} // namespace

std::expected<std::vector<std::string>, SFSymbolImportError> SFSymbolImportController::importFamily(
    const std::string& name, const std::vector<KQSymbolCatalog::SystemSymbolCatalog::Family::Member>& members,
    OrvaneCore::OrvaneModelController& controller, bool inferStrokes,
    const std::optional<OrvaneCore::ImportAttribution>& attribution, const SymbolFamilyCatalogue& catalogue)
{
    std::vector<std::string> warnings;
    // Both callbacks hold the catalogue by reference, so it must outlive this call.
    const auto imported = SFSymbolFamilyImporter::importMembers(
        members, name, controller, [&](std::string_view symbol) { return catalogue.annotatedSVG(symbol); },
        [&](std::string_view symbol) { return catalogue.isFlippable(symbol); }, warnings);
    if (!imported)
        return std::unexpected(imported.error());
    finishSymbolImport(controller, inferStrokes, attribution);
    return warnings;
}

std::expected<std::vector<std::string>, SFSymbolImportError> SFSymbolImportController::importTemplate(
    std::string_view data, const std::string& name, OrvaneCore::OrvaneModelController& controller,
    bool inferStrokes, const std::optional<OrvaneCore::ImportAttribution>& attribution)
{
    std::vector<std::string> warnings;
    const auto imported = SFSymbolImporter::import(
        data, controller, name, SFSymbolImporter::Destination::newPrimary(), warnings);
    if (!imported)
        return std::unexpected(imported.error());
    finishSymbolImport(controller, inferStrokes, attribution);
    return warnings;
}

} // namespace OrvaneAppKit

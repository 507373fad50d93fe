/*
 * Turns a document's names, file count and stored setting into the choices of an export panel,
 * then turns the user's picks back into a proposed name and a template version. The file count
 * decides whether the scope items exist, and naming later depends on that.
 */
#include "OrvaneAppKit/Document/SymbolExportChoices.h"

#include "OrvaneAppKit/Document/ExportNames.h"

namespace OrvaneAppKit {

SymbolExportChoices SymbolExportChoices::make(std::string symbolName, std::string currentBaseName,
    std::int64_t fileCount, const std::optional<std::string>& storedTemplateVersion)
{
    SymbolExportChoices choices;
    choices.symbolName = std::move(symbolName);
    choices.currentBaseName = std::move(currentBaseName);
    if (fileCount >= 2) {
        std::string current = "Export Current Variant (";
        current += choices.currentBaseName;
        current += ")";
        std::string all = "Export All Variants (";
        all += std::to_string(fileCount);
        all += ")";
        choices.scopeItems = std::array<std::string, 2> {std::move(current), std::move(all)};
    }
    // An absent setting compares unequal, so it gives 0, as does an unknown text. The index must
    // agree with the order of formatItems and with templateVersion().
    choices.initialFormatIndex = storedTemplateVersion == "sfSymbols6" ? 1 : 0;
    return choices;
}

SymbolExportChoices::Naming SymbolExportChoices::naming(bool allVariants) const
{
    if (allVariants && scopeItems)
        return {ExportNames::folderName(symbolName, ExportKind::symbolTemplate), Destination::folder};
    return {ExportNames::fileName(currentBaseName, ExportKind::symbolTemplate), Destination::svgFile};
}

OrvaneCore::SFTemplateVersion SymbolExportChoices::templateVersion(int formatIndex)
{
    return formatIndex == 1 ? OrvaneCore::SFTemplateVersion::sfSymbols6
                            : OrvaneCore::SFTemplateVersion::sfSymbols7;
}

} // namespace OrvaneAppKit

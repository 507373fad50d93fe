// The symbol library's importer in the running editor: an icon's artwork becomes a new untitled
// document, credited to its source and author, or is placed into the frontmost one: a symbol
// template through the template importer into a new document, drawings (one, or several weights as
// the symbol's masters) through the editor's SVG import. Failures are shown. Main thread.
#pragma once

#include "KQCanvasAppKit/Clipboard/CanvasClipboard.h"
#include "OrvaneAppKit/Import/SFSymbolImportError.h"
#include "OrvaneAppKit/SymbolLibrary/SymbolLibraryImporter.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Document/ImportAttribution.h"
#include "platform/foundation/Data.h"
#include "platform/graphics/Point.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace OrvaneAppKit {
class SymbolFamilyCatalogue;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

using KQCanvasAppKit::PastePlacement;

class SymbolLibraryImportHost;

class SymbolLibraryDocumentImporter final : public SymbolLibraryImporter {
public:
    explicit SymbolLibraryDocumentImporter(SymbolLibraryImportHost& application)
        : m_application(application)
    {
    }

    bool canPlace() const override;
    bool importIcon(const KQIconSourceContract::IconImportResult& result,
        const SymbolLibraryImportOptions& options) override;

    // Places the artwork into the document of the view model, where the import puts it or centred
    // on a point (a drop); how many items were made.
    static std::size_t place(const KQIconSourceContract::IconImportResult& result, OrvaneViewModel& viewModel,
        const PastePlacement& placement = PastePlacement::inPlace(), platform::Point center = {});

    // A symbol template's drawing placed into the view model's document as one paste; how many
    // items were made, or the template importer's error, having changed nothing.
    static std::expected<std::size_t, SFSymbolImportError> placeTemplate(const platform::Data& data,
        const std::string& name, OrvaneViewModel& viewModel, const PastePlacement& placement,
        platform::Point center);
    // File ▸ Place ▸ symbol from File…: the template file placed into the frontmost document as one
    // undo step, "Place Symbol", centred in its view; a file that cannot be read or is no
    // template, or no document to place into, is shown as an error and changes nothing.
    static void placeTemplateFile(const std::filesystem::path& file, SymbolLibraryImportHost& application);
    // Who made the icon and under which licence, as a new document keeps it.
    static OrvaneCore::ImportAttribution attribution(
        const KQIconSourceContract::IconImportResult& result, const std::string& sourceName);

    // Where whole families are read from; the system's catalogue unless one is given.
    void setFamilyCatalogue(std::shared_ptr<const SymbolFamilyCatalogue> families)
    {
        m_families = std::move(families);
    }

private:
    SymbolLibraryImportHost& m_application;
    std::shared_ptr<const SymbolFamilyCatalogue> m_families;
};

} // namespace OrvaneAppKitWidgets

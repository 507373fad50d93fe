// The symbol library's importer in the running editor: an icon's artwork becomes a new untitled
// document or is placed into the frontmost one, through the editor's SVG import (one drawing, a
// symbol template, or drawings at several weights as the symbol's masters). Main thread.
#pragma once

#include "OrvaneAppKit/SymbolLibrary/SymbolLibraryImporter.h"

#include <functional>

namespace OrvaneAppKit {

class OrvaneApplication;
class OrvaneViewModel;

class SymbolLibraryDocumentImporter final : public SymbolLibraryImporter {
public:
    explicit SymbolLibraryDocumentImporter(OrvaneApplication& application)
        : m_application(application)
    {
    }

    bool canPlace() const override;
    bool importIcon(const KQIconSourceContract::IconImportResult& result,
        const SymbolLibraryImportOptions& options) override;

    // Places the artwork into the document of the view model; how many items were made.
    static std::size_t place(
        const KQIconSourceContract::IconImportResult& result, OrvaneViewModel& viewModel);

private:
    OrvaneApplication& m_application;
};

} // namespace OrvaneAppKit

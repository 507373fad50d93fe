// Where an icon taken out of the symbol library goes: the importer builds a new document from it
// or places it into the current one, and reports its own failures. The library hands it the
// source's answer with the options chosen in the browser.
#pragma once

#include "icon-source-contract/IconImportResult.h"

#include <string>

namespace OrvaneAppKit {

enum class SymbolLibraryMode { newDocument, placeIntoCurrentDocument };

struct SymbolLibraryImportOptions {
    SymbolLibraryMode mode = SymbolLibraryMode::newDocument;
    // The source's name, "Symbol Library" when it gave none.
    std::string sourceName;
    bool inferStrokes = false;
    bool importFamily = false;
    friend bool operator==(const SymbolLibraryImportOptions&, const SymbolLibraryImportOptions&) = default;
};

class SymbolLibraryImporter {
public:
    virtual ~SymbolLibraryImporter() = default;
    // Whether there is a current document to place into.
    virtual bool canPlace() const = 0;
    // False when nothing was made; the importer has said why.
    virtual bool importIcon(
        const KQIconSourceContract::IconImportResult& result, const SymbolLibraryImportOptions& options)
        = 0;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::SymbolLibraryImportOptions> {
    std::size_t operator()(const OrvaneAppKit::SymbolLibraryImportOptions& options) const noexcept
    {
        return std::hash<std::string> {}(options.sourceName) ^ (static_cast<std::size_t>(options.mode) << 1)
            ^ (options.inferStrokes ? 4u : 0u) ^ (options.importFamily ? 8u : 0u);
    }
};

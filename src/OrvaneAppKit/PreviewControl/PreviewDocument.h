// What a preview palette needs of the document it follows: the view model's identity, presentation
// and announcements, the active alternate and the document's background compile. Main thread.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/PreviewCatalog/CarBuilder.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewMasters.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/foundation/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

class CompiledSymbolStore;

class PreviewDocument {
public:
    virtual ~PreviewDocument() = default;

    // The view model's identity: the sender of its notifications.
    virtual const void* identity() const = 0;
    // The document's compiled-symbol store, made when the document has none yet; none without a
    // compile host.
    virtual std::shared_ptr<CompiledSymbolStore> compileStore() = 0;
    virtual std::optional<KQFile::ModelID> activeAlternateID() const = 0;
    // The view model's announcements of a new presentation and of a new active variant.
    virtual platform::Signal<>& presentationDidChange() const = 0;
    virtual platform::Signal<>& activeVariantDidChange() const = 0;
    virtual OrvaneCore::PresentationContext resolvedPresentation() const = 0;
    // The name the symbol is previewed under, for code snippets.
    virtual std::string previewedSymbolName() const = 0;

    virtual std::shared_ptr<CompiledSymbol> compiledSymbol(const KQFile::ModelID& alternate) = 0;
    virtual bool isUpToDate(const KQFile::ModelID& alternate) = 0;
    // A refresh is pending, a compile runs, or masters are being written.
    virtual bool isCompileBusy() = 0;
    virtual void requestWrite(const KQFile::ModelID& alternate) = 0;
    virtual void scheduleRefresh() = 0;

    // The written masters, converted as the catalog takes them (away from the main thread), once
    // the document has had its say: none, with the warning raised once per reason, when some
    // scale cannot be interpolated.
    virtual std::optional<std::vector<CarBuilder::Master>> previewMasters(
        std::optional<ConvertedMasters> converted, const std::vector<std::string>& advisories,
        std::string_view label)
        = 0;
};

} // namespace OrvaneAppKit

// Why an alternate will not export exactly as it looks: per alternate, the compiler's advisories,
// point-structure divergence between weights, raster images in visible layers and adornments or
// slashes in layers whose role does not match them. Rebuilt for one alternate each time the
// compiled-symbol store announces a fresh result; didChange is sent only when the set of lists
// actually changed. One per document window; main thread.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/Signal.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class CompiledSymbol;

class CompatibilityMonitor : public std::enable_shared_from_this<CompatibilityMonitor> {
    struct CreationToken { };

public:
    using WarningsByAlternate = std::unordered_map<KQFile::ModelID, std::vector<OrvaneWarning>>;

    explicit CompatibilityMonitor(CreationToken, std::weak_ptr<CompiledSymbolHost> host);
    // Takes the host's compiled-symbol store, making one when it has none, and listens to it.
    static std::shared_ptr<CompatibilityMonitor> create(const std::shared_ptr<CompiledSymbolHost>& host);

    // The set of lists changed.
    platform::Signal<>& didChange() { return m_didChange; }

    // The lists of the variant's alternates in its alternate order.
    std::vector<OrvaneWarning> warnings(const OrvaneCore::VariantModel* variant) const;
    const WarningsByAlternate& warningsByAlternateID() const { return m_warningsByAlternateID; }

    // The warnings of one alternate from its compile result and its model.
    static std::vector<OrvaneWarning> warnings(
        const OrvaneCore::AlternateModel& alternate, const CompiledSymbol& symbol);

private:
    void compiledSymbolDidChange(const KQFile::ModelID& alternate);

    std::weak_ptr<CompiledSymbolHost> m_host;
    platform::Signal<> m_didChange;
    std::vector<platform::Cancellable> m_cancellables;
    WarningsByAlternate m_warningsByAlternateID;
};

} // namespace OrvaneAppKit

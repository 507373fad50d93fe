// One alternate made ready for export on the main thread: its compile snapshot, the exporter with
// the chosen template version and master set, the symbol name and the document's template
// defaults. Immutable, so it can be handed to a background job.
#pragma once

#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Template/SFMasterSet.h"
#include "OrvaneCore/Template/SFSymbolDefaults.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "OrvaneCore/Template/SFTemplateVersion.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
class OrvaneModelController;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class CompiledSymbolHost;

struct PreparedSymbolExport {
    std::shared_ptr<const OrvaneCore::CompileSnapshot> snapshot;
    OrvaneCore::SFSymbolExporter exporter;
    std::string symbolName;
    OrvaneCore::SFSymbolDefaults defaults;
    std::optional<std::string> baseSymbolName;

    // Shapes the compile will count, for progress.
    std::int64_t shapeCount() const;
};

// Snapshot with the host's placement and text outliner; the store's product cache when the host
// has a store; the version and set given, else those of the output settings; the symbol name is
// the document's followed by the alternate's variant suffix. Main thread.
PreparedSymbolExport prepareSymbolExport(const CompiledSymbolHost& host,
    const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
    std::optional<OrvaneCore::SFTemplateVersion> templateVersion = std::nullopt,
    std::optional<OrvaneCore::SFMasterSet> masterSet = std::nullopt);

// The variants in the order exports and syncs write them: ascending z-order, ties in identifier
// order so that the output is the same every time.
std::vector<std::shared_ptr<OrvaneCore::VariantModel>> variantsByZOrder(
    const OrvaneCore::OrvaneModelController& controller);

} // namespace OrvaneAppKit

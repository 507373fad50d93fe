// What the compiled-symbol store and the compatibility monitor need of the editor they serve (the
// per-document view model): its model, the alternates in the order the editor shows them, the
// alternate being edited, how shapes are placed and text outlined for a compile, the slot where
// the store is kept, and where warnings go. Main thread.
#pragma once

#include "OrvaneAppKit/CompileStore/InnerFilletsWarmSource.h"
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"

#include <memory>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
class OrvaneModelController;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class CompiledSymbol;
class CompiledSymbolStore;

class CompiledSymbolHost {
public:
    virtual ~CompiledSymbolHost() = default;

    virtual std::shared_ptr<OrvaneCore::OrvaneModelController> controller() const = 0;
    // Primary variants before separate ones, then by ascending z-order, stable.
    virtual std::vector<std::shared_ptr<OrvaneCore::VariantModel>> orderedVariants() const;
    virtual std::shared_ptr<OrvaneCore::AlternateModel> activeAlternate() const { return nullptr; }
    // The per-shape, per-weight placement of the alternate's shapes; none places them as stored.
    virtual OrvaneCore::CompileSnapshotBuilder::Transform compileTransform(
        const OrvaneCore::AlternateModel&) const
    {
        return {};
    }
    virtual OrvaneCore::CompileSnapshotBuilder::TextOutline textOutliner() const { return {}; }
    virtual void updateVariableThresholds(const CompiledSymbol&) { }
    virtual void raiseWarnings(const std::vector<OrvaneWarning>& warnings) = 0;
    // The canvas whose fillets are warmed after each refresh; none warms nothing.
    virtual const InnerFilletsWarmSource* innerFilletsWarmSource() const { return nullptr; }

    // The slot that keeps the store; empty until its first user makes one.
    virtual std::shared_ptr<CompiledSymbolStore> compiledSymbolStore() const = 0;
    virtual void setCompiledSymbolStore(std::shared_ptr<CompiledSymbolStore> store) = 0;
};

// Primary variants before separate ones, then by ascending z-order, keeping collection order for
// ties.
std::vector<std::shared_ptr<OrvaneCore::VariantModel>> orderedVariants(
    const OrvaneCore::OrvaneModelController& controller);

} // namespace OrvaneAppKit

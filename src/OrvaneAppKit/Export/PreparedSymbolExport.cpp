/*
 * Gathers from the live document what an export needs, so that the export can work from a snapshot
 * instead of the models. prepareSymbolExport takes the snapshot, sets up a compiler that shares
 * the host's product cache when there is one, wraps it in an exporter and puts the symbol name
 * together. variantsByZOrder gives the order in which several variants are handled.
 */
#include "OrvaneAppKit/Export/PreparedSymbolExport.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneCore/Compile/SnapshotTraversal.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <algorithm>

namespace OrvaneAppKit {

std::vector<std::shared_ptr<OrvaneCore::VariantModel>> variantsByZOrder(
    const OrvaneCore::OrvaneModelController& controller)
{
    auto variants = controller.variants()->all();
    // The identifier sort comes first and the z-order sort after it is stable, so equal z-orders
    // keep identifier order: B at 0, C at -1 and A at 0 end up as C, A, B.
    std::sort(variants.begin(), variants.end(),
        [](const auto& a, const auto& b) { return a->id().uuid.uuidString() < b->id().uuid.uuidString(); });
    std::stable_sort(variants.begin(), variants.end(),
        [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return variants;
}

std::int64_t PreparedSymbolExport::shapeCount() const
{
    return snapshot ? OrvaneCore::shapeCount(*snapshot) : 0;
}

PreparedSymbolExport prepareSymbolExport(const CompiledSymbolHost& host,
    const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
    std::optional<OrvaneCore::SFTemplateVersion> templateVersion,
    std::optional<OrvaneCore::SFMasterSet> masterSet)
{
    auto snapshot
        = std::make_shared<const OrvaneCore::CompileSnapshot>(OrvaneCore::CompileSnapshotBuilder::snapshot(
            alternate, host.compileTransform(*alternate), host.textOutliner()));
    OrvaneCore::SFSymbolCompiler compiler(OrvaneCore::SFSymbolCompiler::defaultStroker());
    if (auto store = host.compiledSymbolStore())
        compiler.productCache = store->productCache();
    compiler.allowsTranslatedProducts = false;
    compiler.waitsForConcurrentCompute = true;
    // The compiler is moved into the exporter here, so its cache and flags have to be set before
    // this.
    OrvaneCore::SFSymbolExporter exporter(std::move(compiler),
        OrvaneCore::SFSymbolSVGWriter(templateVersion.value_or(OutputPreferences::templateVersion())),
        masterSet.value_or(OutputPreferences::masterSet()));

    std::string symbolName;
    auto defaults = OrvaneCore::SFSymbolDefaults::neutral();
    if (auto controller = host.controller()) {
        // Without a controller or a loaded document the name starts empty and the neutral defaults
        // stay; the variant's suffix is still added below.
        if (auto document = controller->documentIfLoaded()) {
            symbolName = document->symbolName();
            defaults = OrvaneCore::SFSymbolDefaults::fromDocument(*document);
        }
    }
    if (auto variant = alternate->parentVariant())
        symbolName += variant->nameSuffix();
    return {std::move(snapshot), std::move(exporter), std::move(symbolName), defaults, std::nullopt};
}

} // namespace OrvaneAppKit

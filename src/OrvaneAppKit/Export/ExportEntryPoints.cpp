/*
 * Exports in two stages: a prepare function captures immutable snapshots and configures an
 * exporter, then the matching export function runs that exporter on them. Snapshots, compilers,
 * template version and master set each come from one helper, so the kinds of export differ only in
 * the arguments they pass. The overloads without an alternate take the view model's active one.
 * The export functions answer none for a null alternate, whereas the prepare functions dereference
 * theirs and need it non-null.
 */
#include "OrvaneAppKit/Export/ExportEntryPoints.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"
#include "platform/foundation/UserDefaults.h"

namespace OrvaneAppKit {

using OrvaneCore::AlternateModel;
using OrvaneCore::SFMasterSet;
using OrvaneCore::SFSymbolCompiler;
using OrvaneCore::SFSymbolExporter;
using OrvaneCore::SFTemplateVersion;

// The view model is kept by reference and must outlive this object.
ExportEntryPoints::ExportEntryPoints(OrvaneViewModel& viewModel, Preference preference)
    : m_viewModel(viewModel)
    , m_preference(std::move(preference))
{
    // Filling in a default here keeps the reader callable, so the resolving functions call it
    // without testing it.
    if (!m_preference)
        m_preference
            = [](std::string_view key) { return platform::UserDefaults::standard().stringValue(key); };
}

SFTemplateVersion ExportEntryPoints::resolvedTemplateVersion(std::optional<SFTemplateVersion> given) const
{
    if (given)
        return *given;
    // Only the exact raw value of sfSymbols6 selects that version; an unset preference or any
    // other text gives sfSymbols7.
    const auto stored = m_preference(OrvaneCore::templateVersionSettingsKey);
    return stored && *stored == OrvaneCore::rawValue(SFTemplateVersion::sfSymbols6)
        ? SFTemplateVersion::sfSymbols6
        : SFTemplateVersion::sfSymbols7;
}

SFMasterSet ExportEntryPoints::resolvedMasterSet(std::optional<SFMasterSet> given) const
{
    // The preference is read only when no set was given, and an unset one is passed on as none,
    // which leaves the fallback to masterSetFromSetting.
    return given ? *given : OrvaneCore::masterSetFromSetting(m_preference(OrvaneCore::masterSetSettingsKey));
}

std::optional<platform::GraphicsPath> ExportEntryPoints::textOutline(
    const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight) const
{
    return m_viewModel.previewCompile().textOutline(shape, weight);
}

OrvaneCore::CompileSnapshot ExportEntryPoints::snapshot(
    const std::shared_ptr<AlternateModel>& alternate) const
{
    // The weight is a parameter, not a captured value, so the builder can ask for the same text
    // shape at several weights. The closure captures this and is usable only while this object
    // lives.
    auto outline = [this](const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight) {
        return textOutline(shape, weight);
    };
    return OrvaneCore::CompileSnapshotBuilder::snapshot(
        alternate, m_viewModel.previewCompile().compileTransforms(*alternate).transform, outline);
}

// With no compiled symbol store, the compiler keeps the product cache it was constructed with.
SFSymbolCompiler ExportEntryPoints::compiler(
    bool allowsTranslatedProducts, bool waitsForConcurrentCompute) const
{
    SFSymbolCompiler compiler(OrvaneCore::FixedSampleStroker(12, 3, 3));
    // The export and the background compile share the shapes' products.
    if (const auto store = m_viewModel.compiledSymbolStore())
        compiler.productCache = store->productCache();
    // Symbol templates are prepared with false here, masters and replace pairs with true.
    compiler.allowsTranslatedProducts = allowsTranslatedProducts;
    compiler.waitsForConcurrentCompute = waitsForConcurrentCompute;
    return compiler;
}

PreparedSymbolExport ExportEntryPoints::prepareSymbolExport(const std::shared_ptr<AlternateModel>& alternate,
    std::optional<SFTemplateVersion> templateVersion, std::optional<SFMasterSet> masterSet,
    bool waitsForConcurrentCompute)
{
    const auto& document = *m_viewModel.controller()->document();
    std::string name = document.symbolName();
    // The variant is looked up by id. An alternate without a parent variant, or whose id finds
    // nothing, gets the document's plain symbol name.
    if (const auto variant = alternate->parentVariantID()
            ? m_viewModel.controller()->variants()->objectWithID(*alternate->parentVariantID())
            : nullptr)
        name += variant->nameSuffix();
    // The snapshot is shared as const, so whoever runs the export later cannot alter what was
    // captured. The closing nullopt leaves the base symbol name unset, unlike in the master
    // export.
    return {std::make_shared<const OrvaneCore::CompileSnapshot>(snapshot(alternate)),
        SFSymbolExporter(compiler(false, waitsForConcurrentCompute),
            OrvaneCore::SFSymbolSVGWriter(resolvedTemplateVersion(templateVersion)),
            resolvedMasterSet(masterSet)),
        std::move(name), OrvaneCore::SFSymbolDefaults::fromDocument(document), std::nullopt};
}

PreparedSymbolExport ExportEntryPoints::prepareMasterExport(const std::shared_ptr<AlternateModel>& alternate,
    std::optional<SFMasterSet> masterSet, bool waitsForConcurrentCompute)
{
    const auto& document = *m_viewModel.controller()->document();
    // The writer's version is fixed, so neither an argument nor the stored template preference
    // affects masters; the master set still follows both.
    return {std::make_shared<const OrvaneCore::CompileSnapshot>(snapshot(alternate)),
        SFSymbolExporter(compiler(true, waitsForConcurrentCompute),
            OrvaneCore::SFSymbolSVGWriter(SFTemplateVersion::sfSymbols6), resolvedMasterSet(masterSet)),
        document.symbolName(), OrvaneCore::SFSymbolDefaults::fromDocument(document), document.symbolName()};
}

PreparedReplacePair ExportEntryPoints::prepareReplacePairExport(
    const std::shared_ptr<AlternateModel>& current, const std::shared_ptr<AlternateModel>& chosen)
{
    const auto& document = *m_viewModel.controller()->document();
    // Current comes before chosen, the order in which exportReplacePairMasters passes them on. One
    // exporter serves both sides, so they share the same compiler settings and master set.
    return {std::make_shared<const OrvaneCore::CompileSnapshot>(snapshot(current)),
        std::make_shared<const OrvaneCore::CompileSnapshot>(snapshot(chosen)),
        SFSymbolExporter(compiler(true, true), OrvaneCore::SFSymbolSVGWriter(SFTemplateVersion::sfSymbols6),
            resolvedMasterSet(std::nullopt)),
        OrvaneCore::SFSymbolDefaults::fromDocument(document), document.symbolName()};
}

std::optional<std::string> ExportEntryPoints::exportSVG(std::optional<SFTemplateVersion> templateVersion,
    std::optional<SFMasterSet> masterSet, std::vector<std::string>& warnings)
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return std::nullopt;
    return exportSVG(alternate, templateVersion, masterSet, warnings);
}

std::optional<std::string> ExportEntryPoints::exportSVG(const std::shared_ptr<AlternateModel>& alternate,
    std::optional<SFTemplateVersion> templateVersion, std::optional<SFMasterSet> masterSet,
    std::vector<std::string>& warnings)
{
    if (!alternate)
        return std::nullopt;
    // Passing false means this call does not wait for products being computed elsewhere;
    // exportMasters does the same, while a replace pair waits.
    const auto prepared = prepareSymbolExport(alternate, templateVersion, masterSet, false);
    // The exporter receives the snapshot by dereference, and the local prepared value keeps it
    // alive for the length of the call.
    return prepared.exporter.svg(*prepared.snapshot, prepared.symbolName, prepared.defaults,
        prepared.baseSymbolName, nullptr, {}, warnings);
}

std::optional<std::vector<SFSymbolExporter::SymbolMaster>> ExportEntryPoints::exportMasters(
    std::optional<SFMasterSet> masterSet, std::vector<std::string>& warnings)
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return std::nullopt;
    return exportMasters(alternate, masterSet, warnings);
}

std::optional<std::vector<SFSymbolExporter::SymbolMaster>> ExportEntryPoints::exportMasters(
    const std::shared_ptr<AlternateModel>& alternate, std::optional<SFMasterSet> masterSet,
    std::vector<std::string>& warnings)
{
    if (!alternate)
        return std::nullopt;
    const auto prepared = prepareMasterExport(alternate, masterSet, false);
    return prepared.exporter.masters(
        *prepared.snapshot, prepared.defaults, prepared.baseSymbolName, {}, warnings);
}

std::optional<SFSymbolExporter::ReplacePair> ExportEntryPoints::exportReplacePairMasters(
    const std::shared_ptr<AlternateModel>& current, const std::shared_ptr<AlternateModel>& chosen,
    std::vector<std::string>& warnings)
{
    // A pair needs both sides, so one missing alternate gives none before anything is captured.
    if (!current || !chosen)
        return std::nullopt;
    const auto prepared = prepareReplacePairExport(current, chosen);
    return prepared.exporter.replacePairMasters(
        *prepared.current, *prepared.chosen, prepared.defaults, prepared.baseSymbolName, {}, warnings);
}

} // namespace OrvaneAppKit

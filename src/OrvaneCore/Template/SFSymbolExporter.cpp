#include "OrvaneCore/Template/SFSymbolExporter.h"

#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Compile/VariableThresholds.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/PointStructure.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Template/EmptyLayerOmission.h"
#include "OrvaneCore/Template/UnsetMetricsCheck.h"

#include <algorithm>

namespace OrvaneCore {

namespace {

const std::string variableDrawWarning
    = "Variable Draw isn't exportable yet (Orvane can't author draw geometry); the symbol exported without "
      "Variable Rendering data. Switch the document's Variable Rendering style to Colour to export "
      "thresholds.";

bool diverges(const OutlinesByWeight& paths)
{
    if (paths.size() < 2)
        return false;
    const auto structures = pointStructure(paths);
    return std::ranges::any_of(
        structures, [&](const auto& structure) { return structure != structures.front(); });
}

// Regular when present, else the first of ultralight, regular, black.
const platform::GraphicsPath& referenceOutline(const OutlinesByWeight& paths)
{
    if (const auto regular = paths.find(Weight::regular); regular != paths.end())
        return regular->second;
    return paths.begin()->second;
}

bool gate(OutlinesByWeight& paths)
{
    if (!diverges(paths))
        return false;
    const platform::GraphicsPath reference = referenceOutline(paths);
    for (auto& [weight, path] : paths)
        path = reference;
    return true;
}

bool gate(CompiledLayerOutlines& paths)
{
    // Shared outlines are copied only when they change.
    if (!diverges(paths))
        return false;
    OutlinesByWeight gated = paths;
    gate(gated);
    paths = std::move(gated);
    return true;
}

void warnOnUnsetMetrics(const SnapshotAlternate& alternate, std::vector<std::string>& warnings)
{
    if (auto warning = unsetMetricsWarning(
            alternate.baseline, alternate.capline, alternate.leftMargin, alternate.rightMargin))
        warnings.push_back(std::move(*warning));
}

std::optional<platform::Point> anchorAt(const SnapshotAlternate& alternate, SFGlyphWeight weight)
{
    if (!alternate.customRotationAnchor)
        return std::nullopt;
    return value(*alternate.customRotationAnchor, weight);
}

} // namespace

std::shared_ptr<VariantModel> SFSymbolExporter::exportedVariant(const OrvaneModelController& controller)
{
    const std::vector<std::shared_ptr<VariantModel>> variants = controller.variants()->all();
    for (const auto& variant : variants) {
        if (variant->role() != VariantRole::separate)
            return variant;
    }
    return variants.empty() ? nullptr : variants.front();
}

std::optional<std::string> SFSymbolExporter::svg(OrvaneModelController& controller,
    CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
    std::vector<std::string>& warnings) const
{
    const auto variant = exportedVariant(controller);
    const auto alternate = variant ? variant->primaryAlternate() : nullptr;
    if (!alternate)
        return std::nullopt;
    const auto document = controller.document();
    return svg(alternate, document->symbolName() + variant->nameSuffix(), std::move(transform),
        std::move(textOutline), SFSymbolDefaults::fromDocument(*document), std::nullopt, warnings);
}

std::optional<std::vector<SFSymbolExporter::SymbolMaster>> SFSymbolExporter::masters(
    OrvaneModelController& controller, CompileSnapshotBuilder::Transform transform,
    CompileSnapshotBuilder::TextOutline textOutline, std::vector<std::string>& warnings) const
{
    const auto variant = exportedVariant(controller);
    const auto alternate = variant ? variant->primaryAlternate() : nullptr;
    if (!alternate)
        return std::nullopt;
    const auto document = controller.document();
    SFSymbolExporter named = *this;
    named.compiler.symbolName = document->symbolName();
    return named.masters(alternate, std::move(transform), std::move(textOutline),
        SFSymbolDefaults::fromDocument(*document), std::nullopt, warnings);
}

std::string SFSymbolExporter::svg(const std::shared_ptr<AlternateModel>& alternate,
    const std::string& symbolName, CompileSnapshotBuilder::Transform transform,
    CompileSnapshotBuilder::TextOutline textOutline, const SFSymbolDefaults& defaults,
    const std::optional<std::string>& baseSymbolName, std::vector<std::string>& warnings) const
{
    const CompileSnapshot snapshot = compileSnapshot(alternate, std::move(transform), std::move(textOutline));
    return svg(snapshot, symbolName, defaults, baseSymbolName, nullptr, {}, warnings)
        .value_or(std::string {});
}

std::string SFSymbolExporter::svg(
    const std::shared_ptr<AlternateModel>& alternate, const std::string& symbolName) const
{
    std::vector<std::string> dropped;
    return svg(alternate, symbolName, {}, {}, neutralDefaults(), std::nullopt, dropped);
}

std::optional<std::string> SFSymbolExporter::svg(const CompileSnapshot& snapshot,
    const std::string& symbolName, const SFSymbolDefaults& defaults,
    const std::optional<std::string>& baseSymbolName, std::shared_ptr<CompileProgress> progress,
    std::function<bool()> isCancelled, std::vector<std::string>& warnings) const
{
    if (!snapshot.alternate)
        return std::nullopt;
    SFSymbolCompiler call = compiler;
    call.symbolName = SFSymbolExporter::baseSymbolName(symbolName, *snapshot.alternate, baseSymbolName);
    call.progress = std::move(progress);
    call.isCancelled = std::move(isCancelled);
    return svg(compile(call, snapshot, warnings), *snapshot.alternate, symbolName, defaults, warnings);
}

std::optional<std::vector<SFSymbolExporter::SymbolMaster>> SFSymbolExporter::masters(
    const std::shared_ptr<AlternateModel>& alternate, CompileSnapshotBuilder::Transform transform,
    CompileSnapshotBuilder::TextOutline textOutline, const SFSymbolDefaults& defaults,
    const std::optional<std::string>& baseSymbolName, std::vector<std::string>& warnings) const
{
    const CompileSnapshot snapshot = compileSnapshot(alternate, std::move(transform), std::move(textOutline));
    return masters(snapshot, defaults, baseSymbolName, {}, warnings);
}

std::optional<std::vector<SFSymbolExporter::SymbolMaster>> SFSymbolExporter::masters(
    const CompileSnapshot& snapshot, const SFSymbolDefaults& defaults,
    const std::optional<std::string>& baseSymbolName, std::function<bool()> isCancelled,
    std::vector<std::string>& warnings) const
{
    if (!snapshot.alternate)
        return std::nullopt;
    SFSymbolCompiler call = compiler;
    if (baseSymbolName)
        call.symbolName = baseSymbolName;
    call.isCancelled = std::move(isCancelled);
    return masters(compile(call, snapshot, warnings), snapshot.alternate, defaults, warnings);
}

std::optional<SFSymbolExporter::ReplacePair> SFSymbolExporter::replacePairMasters(
    const std::shared_ptr<AlternateModel>& current, const std::shared_ptr<AlternateModel>& chosen,
    CompileSnapshotBuilder::Transform currentTransform, CompileSnapshotBuilder::Transform chosenTransform,
    CompileSnapshotBuilder::TextOutline textOutline, const SFSymbolDefaults& defaults,
    const std::optional<std::string>& baseSymbolName, std::vector<std::string>& warnings) const
{
    const CompileSnapshot currentSnapshot
        = compileSnapshot(current, std::move(currentTransform), textOutline);
    const CompileSnapshot chosenSnapshot = compileSnapshot(chosen, std::move(chosenTransform), textOutline);
    return replacePairMasters(currentSnapshot, chosenSnapshot, defaults, baseSymbolName, {}, warnings);
}

std::optional<SFSymbolExporter::ReplacePair> SFSymbolExporter::replacePairMasters(
    const CompileSnapshot& current, const CompileSnapshot& chosen, const SFSymbolDefaults& defaults,
    const std::optional<std::string>& baseSymbolName, std::function<bool()> isCancelled,
    std::vector<std::string>& warnings) const
{
    if (!current.alternate || !chosen.alternate)
        return std::nullopt;
    SFSymbolCompiler call = compiler;
    if (baseSymbolName)
        call.symbolName = baseSymbolName;
    call.isCancelled = std::move(isCancelled);
    std::vector<CompiledSFLayer> currentLayers = compile(call, current, warnings);
    std::vector<CompiledSFLayer> chosenLayers = compile(call, chosen, warnings);
    return replacePairMasters(std::move(currentLayers), std::move(chosenLayers), *current.alternate,
        *chosen.alternate, defaults, warnings);
}

SFSymbolDefaults SFSymbolExporter::neutralDefaults()
{
    SFSymbolDefaults defaults;
    defaults.wiggle.reset();
    defaults.rotatesClockwise.reset();
    defaults.variableMode = SFSymbolDefaults::VariableMode::off;
    defaults.vcContinuous = false;
    defaults.drawReversesMotionGroups = true;
    return defaults;
}

double SFSymbolExporter::sizeScale(Scale scale)
{
    return glyphScaleFactor(scale);
}

std::string SFSymbolExporter::baseSymbolName(
    const std::string& fullName, const SnapshotAlternate& alternate, const std::optional<std::string>& given)
{
    if (given)
        return *given;
    const std::string& suffix = alternate.nameSuffix;
    if (!suffix.empty() && fullName.ends_with(suffix))
        return fullName.substr(0, fullName.size() - suffix.size());
    return fullName;
}

SFSymbolDefaults SFSymbolExporter::exportableDefaults(const SFSymbolDefaults& defaults,
    std::vector<CompiledSFLayer>& layers, std::vector<std::string>& warnings)
{
    using Mode = SFSymbolDefaults::VariableMode;
    SFSymbolDefaults resolved = defaults;
    switch (defaults.variableMode) {
    case Mode::off:
        break;
    case Mode::colour:
        if (!assignVariableThresholds(layers))
            resolved.variableMode = Mode::off;
        break;
    case Mode::draw:
        warnings.push_back(variableDrawWarning);
        resolved.variableMode = Mode::off;
        break;
    }
    return resolved;
}

void SFSymbolExporter::gatePointCompatibility(
    std::vector<CompiledSFLayer>& layers, std::vector<std::string>& warnings)
{
    std::size_t fixed = 0;
    for (CompiledSFLayer& layer : layers) {
        if (auto* simple = std::get_if<CompiledLayer>(&layer)) {
            if (gate(simple->pathsByWeight))
                ++fixed;
            continue;
        }
        bool changed = false;
        for (CompositeStep& step : std::get<CompositeLayer>(layer).steps)
            changed = gate(step.pathsByWeight) || changed;
        if (changed)
            ++fixed;
    }
    if (fixed == 0)
        return;
    warnings.push_back(std::to_string(fixed) + " exported layer" + (fixed == 1 ? "" : "s")
        + " had per-weight outlines that SF Symbols can't interpolate between (different point structures); "
          "each "
          "falls back to one weight's outline for every weight. This is a Orvane bug in whatever produced "
          "those "
          "outlines — please report it.");
}

bool SFSymbolExporter::pointStructureDiverges(const std::vector<CompiledSFLayer>& layers)
{
    for (const CompiledSFLayer& layer : layers) {
        if (const auto* simple = std::get_if<CompiledLayer>(&layer)) {
            if (diverges(simple->pathsByWeight))
                return true;
            continue;
        }
        for (const CompositeStep& step : std::get<CompositeLayer>(layer).steps) {
            if (diverges(step.pathsByWeight))
                return true;
        }
    }
    return false;
}

std::string SFSymbolExporter::svg(std::vector<CompiledSFLayer> layers, const SnapshotAlternate& alternate,
    const std::string& symbolName, const SFSymbolDefaults& defaults, std::vector<std::string>& warnings) const
{
    omitEmptyLayers(layers, warnings);
    warnOnUnsetMetrics(alternate, warnings);
    const SFSymbolDefaults resolved = exportableDefaults(defaults, layers, warnings);
    gatePointCompatibility(layers, warnings);
    return writer.svg(layers, symbolName, alternate.leftMargin, alternate.rightMargin, alternate.baseline,
        alternate.capline, resolved, alternate.customRotationAnchor, masterSet);
}

std::optional<SFSymbolExporter::MasterInput> SFSymbolExporter::masterInput(
    std::vector<CompiledSFLayer> layers, const std::shared_ptr<const SnapshotAlternate>& alternate,
    const SFSymbolDefaults& defaults, std::vector<std::string>& warnings) const
{
    if (!alternate)
        return std::nullopt;
    omitEmptyLayers(layers, warnings);
    if (layers.empty())
        return std::nullopt;
    warnOnUnsetMetrics(*alternate, warnings);
    SFSymbolDefaults resolved = exportableDefaults(defaults, layers, warnings);
    gatePointCompatibility(layers, warnings);
    return MasterInput {std::move(layers), alternate, resolved};
}

std::optional<std::vector<SFSymbolExporter::SymbolMaster>> SFSymbolExporter::masters(
    std::vector<CompiledSFLayer> layers, const std::shared_ptr<const SnapshotAlternate>& alternate,
    const SFSymbolDefaults& defaults, std::vector<std::string>& warnings) const
{
    const auto input = masterInput(std::move(layers), alternate, defaults, warnings);
    if (!input)
        return std::nullopt;
    return masters(*input);
}

std::vector<SFSymbolExporter::SymbolMaster> SFSymbolExporter::masters(const MasterInput& input) const
{
    std::vector<SymbolMaster> result;
    if (!input.alternate)
        return result;
    const SnapshotAlternate& alternate = *input.alternate;
    for (const SFTemplateCell& cell : cells(masterSet)) {
        const double scale = sizeScale(cell.scale);
        result.push_back({cell.weight, cell.scale,
            writer.masterSVG(input.layers, cell.weight, scale, alternate.baseline, alternate.capline,
                value(alternate.leftMargin, cell.weight), value(alternate.rightMargin, cell.weight),
                input.defaults, anchorAt(alternate, cell.weight), std::nullopt)});
    }
    return result;
}

std::optional<SFSymbolExporter::ReplacePair> SFSymbolExporter::replacePairMasters(
    std::vector<CompiledSFLayer> currentLayers, std::vector<CompiledSFLayer> chosenLayers,
    const SnapshotAlternate& current, const SnapshotAlternate& chosen, const SFSymbolDefaults& defaults,
    std::vector<std::string>& warnings) const
{
    if (currentLayers.empty() || chosenLayers.empty())
        return std::nullopt;
    // Both sides are written on the current side's metrics.
    omitEmptyLayers(currentLayers, warnings);
    omitEmptyLayers(chosenLayers, warnings);
    if (currentLayers.empty() || chosenLayers.empty())
        return std::nullopt;
    warnOnUnsetMetrics(current, warnings);
    const SFSymbolDefaults currentDefaults = exportableDefaults(defaults, currentLayers, warnings);
    const SFSymbolDefaults chosenDefaults = exportableDefaults(defaults, chosenLayers, warnings);
    gatePointCompatibility(currentLayers, warnings);
    gatePointCompatibility(chosenLayers, warnings);

    ReplacePair pair;
    for (const SFTemplateCell& cell : cells(masterSet)) {
        const double scale = sizeScale(cell.scale);
        const platform::Rect frame
            = SFSymbolSVGWriter::inkBox(currentLayers, cell.weight, scale)
                  .unionWith(SFSymbolSVGWriter::inkBox(chosenLayers, cell.weight, scale));
        const double left
            = std::min(value(current.leftMargin, cell.weight), value(chosen.leftMargin, cell.weight));
        const double right
            = std::max(value(current.rightMargin, cell.weight), value(chosen.rightMargin, cell.weight));
        pair.current.push_back({cell.weight, cell.scale,
            writer.masterSVG(currentLayers, cell.weight, scale, current.baseline, current.capline, left,
                right, currentDefaults, anchorAt(current, cell.weight), frame)});
        pair.chosen.push_back({cell.weight, cell.scale,
            writer.masterSVG(chosenLayers, cell.weight, scale, current.baseline, current.capline, left, right,
                chosenDefaults, anchorAt(chosen, cell.weight), frame)});
    }
    return pair;
}

} // namespace OrvaneCore

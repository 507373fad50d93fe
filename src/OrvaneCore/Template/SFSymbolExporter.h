// Turns the compiled layers of one alternate into what the system's symbol tools read: the whole
// template, one master per (weight, scale) cell with its metrics, or the masters of a replace pair
// on one shared canvas. Before writing, variable rendering is resolved against what a template
// can carry and every layer is made point-compatible across the master weights.
#pragma once

#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"
#include "OrvaneCore/Template/SFMasterSet.h"
#include "OrvaneCore/Template/SFSymbolDefaults.h"
#include "OrvaneCore/Template/SFSymbolSVGWriter.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

class AlternateModel;
class OrvaneModelController;
class VariantModel;

struct SFSymbolExporter {
    struct SymbolMaster {
        SFGlyphWeight weight = SFGlyphWeight::regular;
        Scale scale = Scale::small;
        SFSymbolSVGWriter::Master master;
    };

    // Prepared layers and what they need, kept to write masters again without compiling.
    struct MasterInput {
        std::vector<CompiledSFLayer> layers;
        std::shared_ptr<const SnapshotAlternate> alternate;
        SFSymbolDefaults defaults;
    };

    struct ReplacePair {
        std::vector<SymbolMaster> current;
        std::vector<SymbolMaster> chosen;
    };

    SFSymbolCompiler compiler;
    SFSymbolSVGWriter writer;
    SFMasterSet masterSet = SFMasterSet::allWeights;

    SFSymbolExporter(SFSymbolCompiler compiler, SFSymbolSVGWriter writer, SFMasterSet masterSet)
        : compiler(std::move(compiler))
        , writer(writer)
        , masterSet(masterSet)
    {
    }
    SFSymbolExporter(SFTemplateVersion templateVersion, SFMasterSet masterSet)
        : compiler(SFSymbolCompiler::defaultStroker())
        , writer(templateVersion)
        , masterSet(masterSet)
    {
    }

    // The defaults used where the caller has none: no wiggle or rotation, variable rendering off.
    static SFSymbolDefaults neutralDefaults();

    // The name without the alternate's variant suffix when it ends with it; the given base name
    // always wins.
    static std::string baseSymbolName(const std::string& fullName, const SnapshotAlternate& alternate,
        const std::optional<std::string>& given = std::nullopt);

    // The variant a document exports: the first that is not separate, else the first; none
    // without variants.
    static std::shared_ptr<VariantModel> exportedVariant(const OrvaneModelController& controller);

    // The document's template (the full name is the symbol name and the variant's suffix) and
    // its masters (the compiler named after the document's symbol). Main thread; none without a
    // variant, without an alternate, or, for masters, without layers.
    std::optional<std::string> svg(OrvaneModelController& controller,
        CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
        std::vector<std::string>& warnings) const;
    std::optional<std::vector<SymbolMaster>> masters(OrvaneModelController& controller,
        CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
        std::vector<std::string>& warnings) const;

    // The template of an alternate captured and compiled on the main thread; the compiler's symbol
    // name is the base name, given or derived from the full name.
    std::string svg(const std::shared_ptr<AlternateModel>& alternate, const std::string& symbolName,
        CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
        const SFSymbolDefaults& defaults, const std::optional<std::string>& baseSymbolName,
        std::vector<std::string>& warnings) const;
    // The same with no transform or text outline, the neutral defaults and the warnings dropped.
    std::string svg(const std::shared_ptr<AlternateModel>& alternate, const std::string& symbolName) const;
    // The same from a snapshot, on any thread; none when the snapshot holds no alternate.
    std::optional<std::string> svg(const CompileSnapshot& snapshot, const std::string& symbolName,
        const SFSymbolDefaults& defaults, const std::optional<std::string>& baseSymbolName,
        std::shared_ptr<CompileProgress> progress, std::function<bool()> isCancelled,
        std::vector<std::string>& warnings) const;

    // Masters of an alternate (main thread) or of a snapshot (any thread); none when the compile
    // gives no layers.
    std::optional<std::vector<SymbolMaster>> masters(const std::shared_ptr<AlternateModel>& alternate,
        CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
        const SFSymbolDefaults& defaults, const std::optional<std::string>& baseSymbolName,
        std::vector<std::string>& warnings) const;
    std::optional<std::vector<SymbolMaster>> masters(const CompileSnapshot& snapshot,
        const SFSymbolDefaults& defaults, const std::optional<std::string>& baseSymbolName,
        std::function<bool()> isCancelled, std::vector<std::string>& warnings) const;

    // The replace pair of two alternates, each captured with its own transform (main thread).
    std::optional<ReplacePair> replacePairMasters(const std::shared_ptr<AlternateModel>& current,
        const std::shared_ptr<AlternateModel>& chosen, CompileSnapshotBuilder::Transform currentTransform,
        CompileSnapshotBuilder::Transform chosenTransform, CompileSnapshotBuilder::TextOutline textOutline,
        const SFSymbolDefaults& defaults, const std::optional<std::string>& baseSymbolName,
        std::vector<std::string>& warnings) const;
    // The replace pair of two snapshots, compiled current side first.
    std::optional<ReplacePair> replacePairMasters(const CompileSnapshot& current,
        const CompileSnapshot& chosen, const SFSymbolDefaults& defaults,
        const std::optional<std::string>& baseSymbolName, std::function<bool()> isCancelled,
        std::vector<std::string>& warnings) const;

    // The template of layers already compiled from the alternate: the compiling entry points end
    // here. An empty list still gives a whole document. Here and in the masters, layers empty at
    // every weight are left out with a warning, and unset metrics are warned about.
    std::string svg(std::vector<CompiledSFLayer> layers, const SnapshotAlternate& alternate,
        const std::string& symbolName, const SFSymbolDefaults& defaults,
        std::vector<std::string>& warnings) const;

    // One master per cell of the master set, in cell order; none when no layer is left.
    std::optional<std::vector<SymbolMaster>> masters(std::vector<CompiledSFLayer> layers,
        const std::shared_ptr<const SnapshotAlternate>& alternate, const SFSymbolDefaults& defaults,
        std::vector<std::string>& warnings) const;
    std::optional<MasterInput> masterInput(std::vector<CompiledSFLayer> layers,
        const std::shared_ptr<const SnapshotAlternate>& alternate, const SFSymbolDefaults& defaults,
        std::vector<std::string>& warnings) const;
    std::vector<SymbolMaster> masters(const MasterInput& input) const;

    // Both sides written cell by cell on one frame, with the current side's baseline and capline
    // and margins spanning both; none when either list is empty.
    std::optional<ReplacePair> replacePairMasters(std::vector<CompiledSFLayer> currentLayers,
        std::vector<CompiledSFLayer> chosenLayers, const SnapshotAlternate& current,
        const SnapshotAlternate& chosen, const SFSymbolDefaults& defaults,
        std::vector<std::string>& warnings) const;

    // Every layer whose weights differ in point structure takes one outline at every weight;
    // one warning counts the layers changed.
    static void gatePointCompatibility(
        std::vector<CompiledSFLayer>& layers, std::vector<std::string>& warnings);
    // Whether the gate would change anything.
    static bool pointStructureDiverges(const std::vector<CompiledSFLayer>& layers);

    // The defaults a template can carry for these layers: colour thresholds written into the
    // layers (or the mode turned off without steps), draw mode turned off with a warning.
    static SFSymbolDefaults exportableDefaults(const SFSymbolDefaults& defaults,
        std::vector<CompiledSFLayer>& layers, std::vector<std::string>& warnings);

    // The size scale of a template scale: 1.0, 1.276, 1.647.
    static double sizeScale(Scale scale);
};

} // namespace OrvaneCore

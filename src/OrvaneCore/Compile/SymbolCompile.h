// The symbol compiler's walk: a whole alternate, taken as an immutable snapshot, becomes its ordered
// compiled layers. Model layers are walked in order and the tree of each one node by node: shapes go
// to the shape compile, proxies and adornment instances place content compiled elsewhere, slashes
// compile from their lines, units merge their pieces and composite layers gather their steps.
// Nothing fails: every problem becomes a warning and the walk goes on.
//
// The compile of a snapshot runs on any thread; the entries that take model objects capture on the
// main thread first.
#pragma once

#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"
#include "OrvaneCore/Compile/NodeCompileContext.h"
#include "OrvaneCore/Compile/NodeOutput.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace OrvaneCore {

class AlternateModel;
class GroupModel;
class LayerModel;

// Captures the alternate and every alternate its proxies reach. Main thread.
CompileSnapshot compileSnapshot(const std::shared_ptr<AlternateModel>& alternate,
    CompileSnapshotBuilder::Transform transform = {}, CompileSnapshotBuilder::TextOutline textOutline = {});

// The compiled layers of the snapshot's alternate, motion groups numbered from the top; nothing, and
// the warnings untouched, when it captured no alternate. Any thread.
std::vector<CompiledSFLayer> compile(
    const SFSymbolCompiler& compiler, const CompileSnapshot& snapshot, std::vector<std::string>& warnings);

// Capture, then compile. Main thread.
std::vector<CompiledSFLayer> compile(const SFSymbolCompiler& compiler,
    const std::shared_ptr<AlternateModel>& alternate, CompileSnapshotBuilder::Transform transform,
    CompileSnapshotBuilder::TextOutline textOutline, std::vector<std::string>& warnings);
std::vector<CompiledSFLayer> compile(const SFSymbolCompiler& compiler,
    const std::shared_ptr<AlternateModel>& alternate, std::vector<std::string>& warnings);
std::vector<CompiledSFLayer> compile(
    const SFSymbolCompiler& compiler, const std::shared_ptr<AlternateModel>& alternate);

// One model layer, visible or not, with the layers as the walk numbered them (no reversal). Main
// thread.
std::vector<CompiledSFLayer> compileLayer(const SFSymbolCompiler& compiler, const LayerModel& layer,
    CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
    std::vector<std::string>& warnings);
// One group. A group that lies in no alternate compiles only its direct shapes. Main thread.
std::vector<CompiledSFLayer> compileGroup(const SFSymbolCompiler& compiler, const GroupModel& group,
    CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
    std::vector<std::string>& warnings);
// The layer that finally holds the group, through parent groups and adornment instances; nothing on
// a cycle of links.
std::shared_ptr<LayerModel> enclosingLayer(const GroupModel& group);

// A proxy's target compiled straight from the model for the editor's preview: the per-layer
// overrides applied, the placement left to the caller, with the centre the placement turns about.
struct ProxiedTargetCompile {
    std::vector<CompiledSFLayer> layers;
    platform::Point referenceCentre;
};
ProxiedTargetCompile compileProxiedTarget(const SFSymbolCompiler& compiler,
    const std::shared_ptr<AlternateModel>& target,
    const std::map<std::string, Weighted<ProxyLayerOverride>>& overrides,
    CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
    std::vector<std::string>& warnings, const std::unordered_set<KQFile::ModelID>& visiting);

// The steps of the walk, for the entries above and for each other.
std::vector<CompiledSFLayer> compileSnapshotLayer(const SFSymbolCompiler& compiler,
    const SnapshotLayer& layer, const std::shared_ptr<const SnapshotAlternate>& alternate,
    const ShapeTransformFunction& transform, const TextOutlineFunction& textOutline,
    std::vector<std::string>& warnings, const std::unordered_set<KQFile::ModelID>& visiting,
    std::int64_t& motionGroups);
// The nodes compiled one apart from another, in order, side by side when the compiler asks for it;
// of nodes that threw, the first in order is rethrown.
std::vector<NodeOutput> compileNodeOutputs(const SFSymbolCompiler& compiler,
    const std::vector<SnapshotNode>& nodes, const NodeCompileContext& context);
void compileNode(const SFSymbolCompiler& compiler, const SnapshotNode& node,
    const NodeCompileContext& context, std::vector<SFSymbolCompiler::ChildOutput>& into,
    std::vector<std::string>& warnings);
std::vector<CompiledSFLayer> compileProxy(const SFSymbolCompiler& compiler, const SnapshotProxy& proxy,
    const std::shared_ptr<const SnapshotAlternate>& current, const ShapeTransformFunction& transform,
    const TextOutlineFunction& textOutline, std::vector<std::string>& warnings,
    const std::unordered_set<KQFile::ModelID>& visiting);
std::vector<CompiledSFLayer> compileAdornment(const SFSymbolCompiler& compiler,
    const SnapshotAdornment& adornment, const std::shared_ptr<const SnapshotAlternate>& current,
    const ShapeTransformFunction& transform, const TextOutlineFunction& textOutline,
    std::vector<std::string>& warnings);

// The cache check: every compile of a snapshot runs twice with one product cache and stops the
// program, after printing what differed, when the two runs disagree. The override holds for the
// compiles of the thread that sets it; otherwise the process environment decides, read once.
struct VerifyShapeCache {
    static std::optional<bool> override();
    static bool fromEnvironment();
    static bool isOn();

    // Sets the override for the calling thread while it lives.
    class Scope {
    public:
        explicit Scope(std::optional<bool> value);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::optional<bool> m_previous;
    };

    // How two runs' layers and warnings differ; nothing when they agree.
    static std::optional<std::string> difference(const std::vector<CompiledSFLayer>& first,
        const std::vector<CompiledSFLayer>& second, const std::vector<std::string>& firstWarnings,
        const std::vector<std::string>& secondWarnings);
};

} // namespace OrvaneCore

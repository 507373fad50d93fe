/*
 * Turns a captured snapshot into compiled layers. A compile goes through the alternate's layers in
 * order, and each layer through its nodes, descending into groups, clips, proxies and adornments;
 * the node outputs are then joined in document order, tagged and given motion groups. One motion
 * group counter is passed by reference from layer to layer, so a layer's numbers depend on those
 * before it. Entry points that take model objects capture them first and compile only the capture.
 * Layers may come from the product cache, which a checking mode tests by compiling twice and
 * comparing.
 */
#include "OrvaneCore/Compile/SymbolCompile.h"

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompiledLayerCache.h"
#include "OrvaneCore/Compile/CompiledLayerRuns.h"
#include "OrvaneCore/Compile/CompositeLayerAssembly.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Compile/MotionGroups.h"
#include "OrvaneCore/Compile/NodeCompileCost.h"
#include "OrvaneCore/Compile/NodeCompileQueue.h"
#include "OrvaneCore/Compile/ShapeCompile.h"
#include "OrvaneCore/Compile/SlashCompile.h"
#include "OrvaneCore/Compile/UnitMerging.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/ConcurrentLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ProgrammerError.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <set>
#include <vector>

namespace OrvaneCore {
namespace {

const platform::Log& log()
{
    static const platform::Log log("SymbolCompile");
    return log;
}

void requireMainThread(const char* what)
{
    // Entries that read model objects would race the editor anywhere else.
    if (!platform::MainQueue::isOnMainThread()) {
        platform::programmerError("SymbolCompile", std::string(what) + " was called off the main thread");
    }
}

// Tags keep the order they were first added in, and adding one again changes nothing.
void appendTag(std::vector<std::string>& tags, const std::string& tag)
{
    if (std::ranges::find(tags, tag) == tags.end())
        tags.push_back(tag);
}

std::optional<std::string> roleSuffix(LayerRole role)
{
    switch (role) {
    case LayerRole::badge:
        return "_badge";
    case LayerRole::enclosure:
        return "_enclosure.fill";
    case LayerRole::slash:
        return "_slash";
    case LayerRole::none:
        break;
    }
    // No suffix means that the caller adds no role tag, and compileSnapshotLayer then leaves
    // placed layers without the symbol's tag too.
    return std::nullopt;
}

// One weight with a real placement is enough to make this false, since the layers then have to be
// transformed for that weight.
bool isIdentityEverywhere(const Weighted<InstancePlacement>& placement)
{
    return std::ranges::all_of(allWeights, [&](Weight weight) { return placement[weight].isIdentity(); });
}

// The layers moved by the placement of each weight, turning about the centre.
std::vector<CompiledSFLayer> placed(const std::vector<CompiledSFLayer>& layers,
    const Weighted<InstancePlacement>& placement, platform::Point centre)
{
    PerWeight<platform::AffineTransform> transforms;
    for (const Weight weight : allWeights)
        transforms[weight] = placementTransform(placement[weight], centre);
    return transformedLayers(layers, transforms);
}

// Joins own layers and placed lists into one list in their given order. The layers are moved out,
// so the outputs must not be read afterwards.
std::vector<CompiledSFLayer> flattened(std::vector<SFSymbolCompiler::ChildOutput>& outputs)
{
    std::vector<CompiledSFLayer> layers;
    for (auto& output : outputs) {
        if (auto* own = std::get_if<CompiledLayer>(&output))
            layers.emplace_back(std::move(*own));
        else
            for (auto& layer : std::get<std::vector<CompiledSFLayer>>(output))
                layers.push_back(std::move(layer));
    }
    return layers;
}

// The nodes in order, side by side when the compiler asks for it: nodes share nothing but the
// caches, which serve any thread, so the outputs are those of a compile on one thread. A node
// whose products are cached takes a microsecond or two, so helpers are woken only by nodes that
// miss, however many nodes there are: helpers taking a thousand cached nodes one at a time
// beside the calling thread made the walk two to three times slower than the calling thread
// alone, as each node they took came to them from another core's cache. Side by side, the nodes
// are taken as a NodeCompileQueue hands them out, the costliest guess first: taken in document
// order, one costly shape near the end kept a thread busy long after the others had run out of
// nodes. The outputs still join in document order, and of nodes that threw, the first in
// document order is rethrown, as on one thread.
void compileNodes(const SFSymbolCompiler& compiler, const std::vector<SnapshotNode>& nodes,
    const NodeCompileContext& given, std::vector<SFSymbolCompiler::ChildOutput>& into,
    std::vector<std::string>& warnings)
{
    std::vector<NodeOutput> outputs = compileNodeOutputs(compiler, nodes, given);
    // Reserved at once: a layer of a thousand shapes gathers half a megabyte of layers here, and
    // growing it step by step moved them and made the allocator map fresh pages on every compile.
    std::size_t gathered = into.size();
    for (const NodeOutput& output : outputs)
        gathered += output.outputs.size();
    into.reserve(gathered);
    for (NodeOutput& output : outputs) {
        // Appended after whatever the caller already gathered. Each node's warnings follow those
        // of the nodes before it, whichever thread finished first.
        into.insert(into.end(), std::make_move_iterator(output.outputs.begin()),
            std::make_move_iterator(output.outputs.end()));
        warnings.insert(warnings.end(), std::make_move_iterator(output.warnings.begin()),
            std::make_move_iterator(output.warnings.end()));
    }
}

// The children of a group or a clip's content: one unit when they start one, else child by child.
void compileChildren(const SFSymbolCompiler& compiler, const std::vector<SnapshotNode>& children,
    const std::optional<SnapshotUnit>& unit, const KQFile::ModelID& containerID,
    const NodeCompileContext& context, std::vector<SFSymbolCompiler::ChildOutput>& into,
    std::vector<std::string>& warnings)
{
    // A unit inside a unit is compiled as a plain container of the outer one.
    if (!context.unitOverride && unit) {
        // The unit's setting goes into a copy, so it reaches everything below this container but
        // not its siblings. A set unitOverride is also what tells containers further down that
        // they are already inside a unit.
        NodeCompileContext inner = context;
        inner.unitOverride = unit->override;
        inner.unit = unit;
        // A step id set by a container further out is kept; only without one does this container
        // supply its own, and then only for a value-driven shading step.
        if (!context.variableStepID)
            inner.variableStepID
                = unit->isValueDrivenShadingStep ? std::optional<KQFile::ModelID>(containerID) : std::nullopt;
        // The pieces are gathered apart from the caller's outputs, so that the merge sees the
        // nodes of this unit and nothing compiled before them.
        std::vector<SFSymbolCompiler::ChildOutput> pieces;
        compileNodes(compiler, children, inner, pieces, warnings);
        // The pieces are merged either way. With a product cache the merge is also given the
        // cache's unit merges, the unit's id and whether compiled shapes may be reused.
        auto merged = compiler.productCache ? mergeUnit(std::move(pieces), unit->name, warnings,
                          UnitMergeKeeping {
                              compiler.productCache->unitMerges(), unit->id, compiler.reusesCompiledShapes})
                                            : mergeUnit(std::move(pieces), unit->name, warnings);
        into.insert(
            into.end(), std::make_move_iterator(merged.begin()), std::make_move_iterator(merged.end()));
        return;
    }
    compileNodes(compiler, children, context, into, warnings);
}

SFSymbolCompiler withAlternates(const SFSymbolCompiler& compiler,
    const std::unordered_map<KQFile::ModelID, std::shared_ptr<const SnapshotAlternate>>& alternates)
{
    // The caller's compiler keeps its own alternates. The product cache is held by pointer, so the
    // copy fills and reads the same one.
    SFSymbolCompiler copy = compiler;
    copy.alternates = alternates;
    return copy;
}

// An empty function tells the compile that there is no outliner, so the capture's flag decides
// this rather than the compiler.
TextOutlineFunction snapshotTextOutlines(bool present)
{
    if (!present)
        return {};
    return snapshotTextOutline;
}

// A model layer of the snapshot's own alternate, taken again from the compiled layers when its
// captured content and setting are those of an earlier compile through the same cache. A capture
// that shares no shapes could never be recognised, so its layers are not kept either: they would
// only push out those of the captures that do.
std::vector<CompiledSFLayer> compileOwnLayer(const SFSymbolCompiler& compiler,
    const std::shared_ptr<const SnapshotLayer>& layer, const CompileSnapshot& snapshot,
    const TextOutlineFunction& textOutline, std::vector<std::string>& warnings, std::int64_t& motionGroups)
{
    if (!compiler.productCache || !snapshot.sharesUnchangedShapes || !CompiledLayerCache::isKeepable(*layer))
        return compileSnapshotLayer(
            compiler, *layer, snapshot.alternate, snapshotTransform, textOutline, warnings, {}, motionGroups);
    CompiledLayerCache& cache = compiler.productCache->compiledLayers();
    // Gathers what shapes the result besides the layer's content. The counter's start belongs to
    // it because compiled layers already carry their numbers: the same layer started at 0 and at 4
    // holds different motion groups.
    CompiledLayerSetting setting {
        .symbolTag = compiler.symbolTag(*snapshot.alternate),
        .hasTextOutliner = snapshot.hasTextOutliner,
        .firstMotionGroup = motionGroups,
        .samplesPerSegment = compiler.stroker.samplesPerSegment(),
        .roundCapArcs = compiler.stroker.roundCapArcs(),
        .roundJoinArcs = compiler.stroker.roundJoinArcs(),
        .sharesSeats = compiler.sharesSeats,
        .allowsTranslatedProducts = compiler.allowsTranslatedProducts,
    };
    CompiledLayerCache::Found found;
    if (compiler.reusesCompiledShapes && !compiler.cancelled()) {
        found = cache.lookUp(*layer, setting);
        if (const auto& compiled = found.compiled) {
            // Progress is still advanced once per shape although none is compiled, so that a layer
            // taken from the cache moves it as far as a compiled one: 200 shapes give 200 steps.
            if (compiler.progress) {
                for (std::size_t shape = 0; shape < compiled->shapeCount; ++shape)
                    compiler.progress->advance();
            }
            // The warnings are repeated and the counter is set to where that compile left it, so
            // the caller and the layers after this one cannot tell that the work was skipped.
            warnings.insert(warnings.end(), compiled->warnings.begin(), compiled->warnings.end());
            motionGroups = compiled->nextMotionGroup;
            return compiled->layers;
        }
    }
    CompiledLayerCache::Compiled compiled;
    std::optional<CompiledLayerCache::Released> released;
    if (CompiledLayerCache::isKeepableByChild(*layer)) {
        // The earlier layers are taken child by child only by a compile that may reuse them.
        EarlierLayerCompile earlier;
        if (compiler.reusesCompiledShapes && !compiler.cancelled() && found.earlier) {
            // The release can come back empty. The third pointer is set only for a released
            // compile, which this call then owns; otherwise the earlier layers are passed with
            // nullptr there. The pointers lead into released, so it has to outlive
            // compileLayerByChild.
            released = cache.release(layer->id, found.earlier);
            earlier = released
                ? EarlierLayerCompile {&released->compiled, released->layer.get(), &released->compiled}
                : EarlierLayerCompile {found.earlier.get(), found.earlierLayer, nullptr};
        }
        const LayerChildrenCompile compileChildren
            = [&compiler](const std::vector<SnapshotNode>& nodes, const NodeCompileContext& context) {
                  return compileNodeOutputs(compiler, nodes, context);
              };
        compiled = compileLayerByChild(
            compiler, *layer, snapshot.alternate, textOutline, earlier, compileChildren, motionGroups);
    } else {
        // Warnings go into the compiled result first and not straight to the caller, so that they
        // can be stored with the layers and repeated when those are reused.
        compiled.layers = compileSnapshotLayer(compiler, *layer, snapshot.alternate, snapshotTransform,
            textOutline, compiled.warnings, {}, motionGroups);
        compiled.nextMotionGroup = motionGroups;
    }
    // Copied, not moved, since the compiled result may still go into the cache with its warnings.
    warnings.insert(warnings.end(), compiled.warnings.begin(), compiled.warnings.end());
    // A cancelled compile may have stopped short anywhere in the layer.
    if (compiler.cancelled())
        return std::move(compiled.layers);
    // Layers kept by child serve the next compile even when the layer changes on every one, as
    // while one of its shapes is dragged: all but the changed children are taken from them.
    if (!found.keepsLayers && !compiled.byChild) {
        // Only the layer and its setting are noted here, so the compiled layers can be moved out
        // without a copy.
        cache.note(layer, std::move(setting));
        return std::move(compiled.layers);
    }
    // The cache takes the compiled result below, so the caller's layers have to be copied before
    // that.
    auto layers = compiled.layers;
    // The earlier compile's shapes, when they are these, need not be listed again.
    if (released && CompiledLayerCache::sameShapes(*layer, *released->layer))
        cache.store(layer, std::move(released->shapeIDs), std::move(setting), std::move(compiled));
    else
        cache.store(layer, std::move(setting), std::move(compiled));
    return layers;
}

std::vector<CompiledSFLayer> compileAllLayers(const SFSymbolCompiler& compiler,
    const CompileSnapshot& snapshot, const TextOutlineFunction& textOutline,
    std::vector<std::string>& warnings)
{
    // Starts at 0 for each compile and runs on through the layers, which is why they are compiled
    // one after another; only the nodes within a layer may run side by side.
    std::int64_t motionGroups = 0;
    std::vector<CompiledSFLayer> result;
    for (const auto& layer : snapshot.alternate->layers) {
        auto layers = compileOwnLayer(compiler, layer, snapshot, textOutline, warnings, motionGroups);
        if (result.empty())
            result = std::move(layers);
        else
            result.insert(
                result.end(), std::make_move_iterator(layers.begin()), std::make_move_iterator(layers.end()));
    }
    // Done once over the complete list, when every number has been given out. The layers stored by
    // compileOwnLayer were kept before this step, so they hold the unreversed numbers that its
    // counter needs.
    reverseMotionGroups(result);
    return result;
}

// One value per thread: an override set through VerifyShapeCache::Scope affects compiles started
// on that thread, while other threads go on following the environment.
thread_local std::optional<bool> verifyOverride;

} // namespace

CompileSnapshot compileSnapshot(const std::shared_ptr<AlternateModel>& alternate,
    CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline)
{
    return CompileSnapshotBuilder::snapshot(alternate, std::move(transform), std::move(textOutline));
}

// Compiles once and returns, unless the cache check is on. The check compiles twice through one
// cache, compares layers and warnings, and returns the first run's result. Without an alternate
// the result is empty and no warning is given.
std::vector<CompiledSFLayer> compile(
    const SFSymbolCompiler& compiler, const CompileSnapshot& snapshot, std::vector<std::string>& warnings)
{
    if (!snapshot.alternate)
        return {};
    // Proxies look up their targets in the compiler's alternates, so these have to be the captured
    // ones before any node is compiled.
    const SFSymbolCompiler working = withAlternates(compiler, snapshot.alternates);
    const TextOutlineFunction textOutline = snapshotTextOutlines(snapshot.hasTextOutliner);
    if (!VerifyShapeCache::isOn())
        return compileAllLayers(working, snapshot, textOutline, warnings);

    SFSymbolCompiler first = working;
    first.allowsTranslatedProducts = false;
    // The first run makes every shape's layers and the second takes the kept ones, so that the
    // check also covers what the compiled shapes serve.
    first.reusesCompiledShapes = false;
    // The check needs a cache for the first run to fill and the second to read. It is created
    // before second is copied from first, so both hold the same one.
    if (!first.productCache)
        first.productCache = std::make_shared<ShapeProductCache>();
    // The caller's list may already hold warnings from earlier work. With 3 in it beforehand, the
    // comparison starts at index 3.
    const std::size_t warningsBefore = warnings.size();
    auto result = compileAllLayers(first, snapshot, textOutline, warnings);

    // Copying first keeps translated products off in this run as well. Progress is removed so that
    // the shapes are not counted twice, and the caller's choice about reuse is put back, since
    // reuse is what is being checked.
    SFSymbolCompiler second = first;
    second.progress = nullptr;
    second.reusesCompiledShapes = working.reusesCompiledShapes;
    std::vector<std::string> secondWarnings;
    const auto again = compileAllLayers(second, snapshot, textOutline, secondWarnings);
    // A cancelled run may have stopped anywhere, so a difference between the two would say nothing
    // about the cache.
    if (working.cancelled())
        return result;

    const std::vector<std::string> firstWarnings(
        warnings.begin() + std::ptrdiff_t(warningsBefore), warnings.end());
    if (const auto difference = VerifyShapeCache::difference(result, again, firstWarnings, secondWarnings)) {
        // The cache served something other than what was computed: a defect that must not reach
        // an exported file.
        platform::programmerError("SymbolCompile", "Shape product cache check failed: " + *difference);
    }
    return result;
}

std::vector<CompiledSFLayer> compile(const SFSymbolCompiler& compiler,
    const std::shared_ptr<AlternateModel>& alternate, CompileSnapshotBuilder::Transform transform,
    CompileSnapshotBuilder::TextOutline textOutline, std::vector<std::string>& warnings)
{
    return compile(
        compiler, compileSnapshot(alternate, std::move(transform), std::move(textOutline)), warnings);
}

std::vector<CompiledSFLayer> compile(const SFSymbolCompiler& compiler,
    const std::shared_ptr<AlternateModel>& alternate, std::vector<std::string>& warnings)
{
    return compile(compiler, alternate, {}, {}, warnings);
}

// The warnings are gathered in a local list and dropped; a caller that wants to show them has to
// use an overload that takes a list.
std::vector<CompiledSFLayer> compile(
    const SFSymbolCompiler& compiler, const std::shared_ptr<AlternateModel>& alternate)
{
    std::vector<std::string> warnings;
    return compile(compiler, alternate, warnings);
}

// Compiles the layer's nodes, then tags and numbers what they gave. Numbering begins at
// motionGroups and leaves it at the next free number, so the caller can pass the same variable for
// the following layer. The visiting set names the alternates further up the proxy chain, without
// the given one.
std::vector<CompiledSFLayer> compileSnapshotLayer(const SFSymbolCompiler& compiler,
    const SnapshotLayer& layer, const std::shared_ptr<const SnapshotAlternate>& alternate,
    const ShapeTransformFunction& transform, const TextOutlineFunction& textOutline,
    std::vector<std::string>& warnings, const std::unordered_set<KQFile::ModelID>& visiting,
    std::int64_t& motionGroups)
{
    NodeCompileContext context;
    context.alternate = alternate;
    context.insideComposite = layer.compositePaint.has_value();
    context.adornmentKind = adornmentKind(layer.role);
    context.transform = transform;
    context.textOutline = textOutline;
    context.visiting = visiting;
    std::vector<SFSymbolCompiler::ChildOutput> outputs;
    compileNodes(compiler, layer.children, context, outputs, warnings);

    const auto symbolTag = compiler.symbolTag(*alternate);
    // Only the layer's own outputs are tagged here; layers placed by proxies and adornments are
    // dealt with in the loop below.
    if (symbolTag)
        for (auto& output : outputs)
            if (auto* own = std::get_if<CompiledLayer>(&output))
                appendTag(own->tags, *symbolTag);

    // A composite layer takes all the outputs together, placed ones included, and gets the counter
    // itself, so the numbering and role tags below are skipped.
    if (layer.compositePaint)
        return compositeLayer(outputs, *layer.compositePaint, layer.name, motionGroups, warnings);

    // The own layers are numbered where they lie and moved once, into the result: at a thousand
    // shapes a list of them in between took half a megabyte of fresh pages on every compile.
    std::vector<CompiledLayer*> own;
    std::size_t placedCount = 0;
    own.reserve(outputs.size());
    for (auto& output : outputs) {
        // These pointers lead into outputs, which therefore must not grow or be reordered until
        // the layers have been moved into the result.
        if (auto* layerOutput = std::get_if<CompiledLayer>(&output))
            own.push_back(layerOutput);
        else
            placedCount += std::get<std::vector<CompiledSFLayer>>(output).size();
    }
    // Has to come before the loop below, which moves the layers away from where the pointers lead.
    // The placed layers then continue from the counter this leaves.
    assignMotionGroups(own, layer.animateContentsTogether, motionGroups);

    std::vector<CompiledSFLayer> result;
    result.reserve(own.size() + placedCount);
    const auto suffix = roleSuffix(layer.role);
    // Walks the outputs in order once more, so own and placed layers keep their document order
    // even though the own ones were numbered first.
    for (auto& output : outputs) {
        if (auto* layerOutput = std::get_if<CompiledLayer>(&output)) {
            result.emplace_back(std::move(*layerOutput));
            continue;
        }
        auto& proxied = std::get<std::vector<CompiledSFLayer>>(output);
        if (proxied.empty())
            continue;
        // Each placed target numbered its groups from 0; they follow on from the counter here.
        const std::int64_t base = motionGroups;
        // The largest number is taken before the base is added. With the counter at 3, placed
        // groups 0, 0 and 1 become 3, 3 and 4, and the counter moves to 3 + 1 + 1 = 5. The start
        // of -1 leaves the counter alone when no layer has a number of 0 or more.
        std::int64_t largest = -1;
        for (auto& placedLayer : proxied) {
            std::visit(
                [&](auto& value) {
                    largest = std::max(largest, value.motionGroup);
                    value.motionGroup += base;
                },
                placedLayer);
            // The role's tag goes only on plain CompiledLayer values. The symbol's tag is added
            // along with it, so in a layer without a role suffix placed layers get neither.
            if (auto* simple = std::get_if<CompiledLayer>(&placedLayer); simple && suffix) {
                appendTag(simple->tags, *suffix);
                if (symbolTag)
                    appendTag(simple->tags, *symbolTag);
            }
            result.push_back(std::move(placedLayer));
        }
        if (largest >= 0)
            motionGroups = base + largest + 1;
    }
    return result;
}

// Compiles each node into a slot of its own, in the order of the given nodes. With a concurrent
// priority, at least two nodes and a pool at least two wide, the costliest are taken first;
// otherwise the loop goes by index. A node's exception reaches the caller in both cases.
std::vector<NodeOutput> compileNodeOutputs(
    const SFSymbolCompiler& compiler, const std::vector<SnapshotNode>& nodes, const NodeCompileContext& given)
{
    // The setting the nodes' shapes keep their layers under, worked out once for all of them; one
    // taken over from around this container would name the surroundings of another.
    NodeCompileContext context = given;
    context.shapeSetting = shapeSetting(compiler, given);
    platform::ConcurrentLoop::Scope concurrency(compiler.concurrentPriority);
    // Sized in full before the loop starts, so each call writes only to its own element and the
    // threads need no lock.
    std::vector<NodeOutput> outputs(nodes.size());
    constexpr auto helpers = platform::ConcurrentLoop::Helpers::whenBusy;
    const auto compileAt = [&](std::size_t index) {
        compileNode(compiler, nodes[index], context, outputs[index].outputs, outputs[index].warnings);
    };
    if (!compiler.concurrentPriority || nodes.size() < 2 || platform::TaskPool::shared().width() < 2) {
        platform::ConcurrentLoop::forEach(nodes.size(), compileAt, helpers);
    } else {
        NodeCompileQueue queue(costliestFirst(nodes, context.unit ? &*context.unit : nullptr));
        std::vector<std::exception_ptr> errors(nodes.size());
        // The loop's index is ignored, since the queue decides which node comes next. There are as
        // many rounds as nodes, so each round takes one.
        platform::ConcurrentLoop::forEach(
            nodes.size(),
            [&](std::size_t) {
                const NodeCompileQueue::Taken taken = queue.take();
                try {
                    compileAt(taken.index);
                } catch (...) {
                    // Kept under the node's index instead of leaving the loop, so that the
                    // remaining nodes are still compiled and the choice of error does not depend
                    // on timing.
                    errors[taken.index] = std::current_exception();
                }
                // Placed after the catch so that the queue is told even when the costliest node
                // threw.
                if (taken.costliest)
                    queue.costliestFinished();
            },
            helpers);
        // If node 7 threw first and node 2 later, node 2's exception is the one rethrown. The
        // finished outputs are then discarded with their warnings.
        for (const std::exception_ptr& error : errors) {
            if (error)
                std::rethrow_exception(error);
        }
    }
    return outputs;
}

// Handles one node by its kind and appends what it gives. A shape adds one entry for each of its
// layers, while a proxy or an adornment adds a single entry holding a list, even an empty one.
// That difference is what later tells own layers from placed ones.
void compileNode(const SFSymbolCompiler& compiler, const SnapshotNode& node,
    const NodeCompileContext& context, std::vector<SFSymbolCompiler::ChildOutput>& into,
    std::vector<std::string>& warnings)
{
    if (const auto* group = node.as<SnapshotGroup>()) {
        compileChildren(compiler, group->children, group->unit, group->id, context, into, warnings);
    } else if (const auto* shape = node.as<SnapshotShape>()) {
        std::vector<CompiledLayer> layers;
        compileShape(compiler, *shape, context, layers, warnings);
        for (auto& layer : layers)
            into.emplace_back(std::move(layer));
    } else if (const auto* clip = node.as<SnapshotClip>()) {
        // The mask's notes come before the warnings of the content it clips.
        warnings.insert(warnings.end(), clip->maskNotes.begin(), clip->maskNotes.end());
        // The combined clip is put in a copy, so it covers this content and everything nested in
        // it, and ends with this container.
        NodeCompileContext clipped = context;
        clipped.clip = nestedClip(clip->mask, context.clip);
        compileChildren(compiler, clip->content, clip->unit, clip->id, clipped, into, warnings);
    } else if (const auto* proxy = node.as<SnapshotProxy>()) {
        into.emplace_back(compileProxy(compiler, *proxy, context.alternate, context.transform,
            context.textOutline, warnings, context.visiting));
    } else if (const auto* adornment = node.as<SnapshotAdornment>()) {
        into.emplace_back(compileAdornment(
            compiler, *adornment, context.alternate, context.transform, context.textOutline, warnings));
    } else if (const auto* slash = node.as<SnapshotSlash>()) {
        // A slash without a shape gives an empty placed list, which the joining loops pass over.
        if (slash->shape)
            into.emplace_back(compileSlashShape(compiler, *slash->shape, warnings));
        else
            into.emplace_back(std::vector<CompiledSFLayer> {});
    }
}

// Compiles the target alternate's layers as if they stood in the proxy's place: each with its
// override, then all moved by the placement. A missing target or a cycle gives a warning and no
// layers, so the rest of the symbol still compiles.
std::vector<CompiledSFLayer> compileProxy(const SFSymbolCompiler& compiler, const SnapshotProxy& proxy,
    const std::shared_ptr<const SnapshotAlternate>& current, const ShapeTransformFunction& transform,
    const TextOutlineFunction& textOutline, std::vector<std::string>& warnings,
    const std::unordered_set<KQFile::ModelID>& visiting)
{
    // A proxy without a target id and one whose id is not among the alternates both end at end(),
    // so a single test covers them. An entry holding null counts as missing too.
    const auto target
        = proxy.targetID ? compiler.alternates.find(*proxy.targetID) : compiler.alternates.end();
    if (target == compiler.alternates.end() || !target->second) {
        warnings.push_back("Proxy \u201C" + proxy.name
            + "\u201D has no target (its variant was deleted); it exported nothing. Retarget it in the "
              "inspector.");
        return {};
    }
    const auto& targetAlternate = target->second;
    // The chain does not contain the current alternate, which is therefore compared by itself;
    // this also catches a proxy aimed at its own canvas.
    if (targetAlternate->id == current->id || visiting.contains(targetAlternate->id)) {
        warnings.push_back("Proxy \u201C" + proxy.name
            + "\u201D creates a cycle (its target ultimately proxies back into this canvas); it exported "
              "nothing.");
        return {};
    }
    // Extended in a copy, so that only nested proxies see it. Two proxies next to each other may
    // place the same target.
    std::unordered_set<KQFile::ModelID> chain = visiting;
    chain.insert(current->id);

    // The layers before their overrides are kept only when the placement needs their centre.
    const bool moves = !isIdentityEverywhere(proxy.placement);
    // The target's groups are numbered from 0 on their own. compileSnapshotLayer shifts them by
    // its counter when it takes the list over.
    std::int64_t motionGroups = 0;
    std::vector<CompiledSFLayer> raw;
    std::vector<CompiledSFLayer> placedLayers;
    for (const auto& layer : targetAlternate->layers) {
        auto layers = compileSnapshotLayer(
            compiler, *layer, targetAlternate, transform, textOutline, warnings, chain, motionGroups);
        // Copied before the override is applied, so that raw keeps the layers as the target itself
        // has them.
        if (moves)
            raw.insert(raw.end(), layers.begin(), layers.end());
        if (const auto override = proxy.layerOverrides.find(layer->id.stringValue());
            override != proxy.layerOverrides.end())
            layers = applied(override->second, layers);
        placedLayers.insert(placedLayers.end(), std::make_move_iterator(layers.begin()),
            std::make_move_iterator(layers.end()));
    }
    if (!moves)
        return placedLayers;
    // The per-layer overrides do not move the point the proxy turns about.
    return placed(placedLayers, proxy.placement, instanceReferenceCentre(raw));
}

// Compiles the definition as a group node and places the outcome. Its context starts afresh, so no
// clip or unit from around the adornment reaches the definition's shapes.
std::vector<CompiledSFLayer> compileAdornment(const SFSymbolCompiler& compiler,
    const SnapshotAdornment& adornment, const std::shared_ptr<const SnapshotAlternate>& current,
    const ShapeTransformFunction& transform, const TextOutlineFunction& textOutline,
    std::vector<std::string>& warnings)
{
    if (!adornment.definition) {
        warnings.push_back(
            "Adornment \u201C" + adornment.name + "\u201D has no definition content; it exported nothing.");
        return {};
    }
    NodeCompileContext context;
    context.alternate = current;
    context.transform = transform;
    context.textOutline = textOutline;
    std::vector<SFSymbolCompiler::ChildOutput> outputs;
    compileNode(compiler, SnapshotNode {adornment.definition}, context, outputs, warnings);
    auto layers = flattened(outputs);
    if (isIdentityEverywhere(adornment.placement))
        return layers;
    // The centre comes from the compiled layers themselves, as there are no per-layer overrides
    // here that could have altered them.
    return placed(layers, adornment.placement, instanceReferenceCentre(layers));
}

// Compiles one model layer with a capture made just for it. The alternate around it is captured as
// well, since the compile needs it for the symbol's tag and for telling proxy cycles. A layer in
// no alternate gives nothing.
std::vector<CompiledSFLayer> compileLayer(const SFSymbolCompiler& compiler, const LayerModel& layer,
    CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
    std::vector<std::string>& warnings)
{
    const auto alternate = layer.alternate();
    if (!alternate)
        return {};
    // Read before the function is moved into the builder on the next line, after which it can no
    // longer be asked.
    const bool outlinesText = static_cast<bool>(textOutline);
    CompileSnapshotBuilder builder(std::move(transform), std::move(textOutline));
    builder.enqueue(alternate);
    builder.capturePending();
    const auto captured = builder.makeLayer(layer);
    // Run again after makeLayer, so that anything still pending from it is captured before the
    // alternates are looked up.
    builder.capturePending();
    const auto found = builder.alternates().find(alternate->id());
    if (found == builder.alternates().end() || !found->second || !captured)
        return {};
    const SFSymbolCompiler working = withAlternates(compiler, builder.alternates());
    std::int64_t motionGroups = 0;
    // The caller's transform already went to the builder, so the compile is given
    // snapshotTransform in its stead, as are the other entries that capture first.
    return compileSnapshotLayer(working, *captured, found->second, snapshotTransform,
        snapshotTextOutlines(outlinesText), warnings, {}, motionGroups);
}

// Compiles one group in one of two ways. Inside an alternate it goes through compileNode with
// everything captured, so nested containers, proxies and units work as in a full compile. Without
// an alternate only the shapes directly in the group are compiled.
std::vector<CompiledSFLayer> compileGroup(const SFSymbolCompiler& compiler, const GroupModel& group,
    CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
    std::vector<std::string>& warnings)
{
    requireMainThread("Compiling a group");
    const bool outlinesText = static_cast<bool>(textOutline);
    CompileSnapshotBuilder builder(std::move(transform), std::move(textOutline));
    const auto layer = enclosingLayer(group);
    const auto alternate = layer ? layer->alternate() : nullptr;

    NodeCompileContext context;
    context.transform = snapshotTransform;
    context.textOutline = snapshotTextOutlines(outlinesText);

    if (alternate) {
        builder.enqueue(alternate);
        builder.capturePending();
        const auto captured = builder.makeGroup(group);
        builder.capturePending();
        const auto found = builder.alternates().find(alternate->id());
        if (found == builder.alternates().end() || !found->second || !captured)
            return {};
        const SFSymbolCompiler working = withAlternates(compiler, builder.alternates());
        context.alternate = found->second;
        std::vector<SFSymbolCompiler::ChildOutput> outputs;
        compileNode(working, SnapshotNode {captured}, context, outputs, warnings);
        return flattened(outputs);
    }

    // A group in no alternate: only its own shapes can be compiled, for want of a layer around them.
    const auto captured = builder.makeGroup(group);
    if (!captured)
        return {};
    // compileNode is not used on this path, so the unit's setting is entered in the context here
    // and the pieces are merged by hand after the loop.
    if (captured->unit) {
        context.unitOverride = captured->unit->override;
        context.unit = captured->unit;
    }
    std::vector<SFSymbolCompiler::ChildOutput> outputs;
    for (const auto& child : captured->children) {
        if (const auto* shape = child.as<SnapshotShape>()) {
            std::vector<CompiledLayer> layers;
            compileShape(compiler, *shape, context, layers, warnings);
            for (auto& layer : layers)
                outputs.emplace_back(std::move(layer));
        }
    }
    if (captured->unit)
        outputs = mergeUnit(std::move(outputs), captured->unit->name, warnings);
    return flattened(outputs);
}

// Climbs from the group through parent groups and adornments until one of them lies in a layer. At
// each step a parent layer is preferred to a parent group, and that to a parent adornment. Null
// means that the chain ended without a layer or ran in a circle.
std::shared_ptr<LayerModel> enclosingLayer(const GroupModel& start)
{
    std::set<const GroupModel*> visited;
    const GroupModel* group = &start;
    // The loop works with a raw pointer, so this holds on to the parent it currently points to.
    // The start itself needs no holding, as the caller's reference covers it.
    std::shared_ptr<GroupModel> holder;
    while (group && visited.insert(group).second) {
        if (auto layer = group->parentLayer())
            return layer;
        if (auto parent = group->parentGroup()) {
            holder = std::move(parent);
            group = holder.get();
            continue;
        }
        if (const auto adornment = group->parentAdornment()) {
            if (auto layer = adornment->parentLayer())
                return layer;
            // An adornment may have no parent group either. The pointer is then null, and the loop
            // ends without the warning about a cycle.
            holder = adornment->parentGroup();
            group = holder.get();
            continue;
        }
        return nullptr;
    }
    // The loop ends with a group still set only when that group had been visited before, so this
    // tells a cycle from a chain that simply ran out.
    if (group)
        log().warning("The groups around \u201C{}\u201D link in a cycle; it has no layer", start.name());
    return nullptr;
}

// Compiles a proxy's target without the proxy: the layers come back with their overrides applied
// but not yet placed, together with the centre to turn them about. A target that could not be
// captured gives an empty result.
ProxiedTargetCompile compileProxiedTarget(const SFSymbolCompiler& compiler,
    const std::shared_ptr<AlternateModel>& target,
    const std::map<std::string, Weighted<ProxyLayerOverride>>& overrides,
    CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
    std::vector<std::string>& warnings, const std::unordered_set<KQFile::ModelID>& visiting)
{
    const bool outlinesText = static_cast<bool>(textOutline);
    // An empty transform is replaced by the identity before the builder gets it.
    if (!transform)
        transform = CompileSnapshotBuilder::identityTransform;
    CompileSnapshotBuilder builder(std::move(transform), std::move(textOutline));
    builder.enqueue(target);
    builder.capturePending();
    const auto found = builder.alternates().find(target->id());
    if (found == builder.alternates().end() || !found->second)
        return {};
    const SFSymbolCompiler working = withAlternates(compiler, builder.alternates());
    const auto textOutlines = snapshotTextOutlines(outlinesText);

    std::int64_t motionGroups = 0;
    std::vector<CompiledSFLayer> raw;
    ProxiedTargetCompile result;
    for (const auto& layer : found->second->layers) {
        auto layers = compileSnapshotLayer(working, *layer, found->second, snapshotTransform, textOutlines,
            warnings, visiting, motionGroups);
        // As in compileProxy, the layers are copied before their overrides so that these do not
        // shift the centre. The copy is made every time, because the centre is part of the result.
        raw.insert(raw.end(), layers.begin(), layers.end());
        if (const auto override = overrides.find(layer->id.stringValue()); override != overrides.end())
            layers = applied(override->second, layers);
        result.layers.insert(result.layers.end(), std::make_move_iterator(layers.begin()),
            std::make_move_iterator(layers.end()));
    }
    result.referenceCentre = instanceReferenceCentre(raw);
    return result;
}

std::optional<bool> VerifyShapeCache::override()
{
    return verifyOverride;
}

// The variable is read on the first call and the answer kept for the life of the process, so
// setting it later has no effect. Only the exact text 1 turns the check on; true or 01 leaves it
// off.
bool VerifyShapeCache::fromEnvironment()
{
    static const bool on = [] {
        const char* value = std::getenv("ORVANE_VERIFY_SHAPE_CACHE");
        return value && std::strcmp(value, "1") == 0;
    }();
    return on;
}

bool VerifyShapeCache::isOn()
{
    // An override that holds false still counts as set, so it turns the check off even where the
    // environment turns it on.
    if (const auto value = override())
        return *value;
    return fromEnvironment();
}

// Sets the override for the current thread and remembers the one before it, so scopes can be
// nested. An empty value hands the decision back to the environment for as long as the scope
// lives.
VerifyShapeCache::Scope::Scope(std::optional<bool> value)
    : m_previous(verifyOverride)
{
    verifyOverride = value;
}

VerifyShapeCache::Scope::~Scope()
{
    // Restores the value found at the start, so nested scopes have to end in reverse order, and on
    // the thread that opened them.
    verifyOverride = m_previous;
}

// Describes how two compiles differ, or gives nothing when no difference was noted. Layers and
// warnings are compared separately, so one report can name both: 3 layers against 2 and 1 warning
// against 0 begins with "3 layers, then 2; 1 warnings, then 0".
std::optional<std::string> VerifyShapeCache::difference(const std::vector<CompiledSFLayer>& first,
    const std::vector<CompiledSFLayer>& second, const std::vector<std::string>& firstWarnings,
    const std::vector<std::string>& secondWarnings)
{
    std::string report;
    // Layer by layer only to name the first that differs.
    if (first.size() != second.size()) {
        report = std::to_string(first.size()) + " layers, then " + std::to_string(second.size());
    } else if (!compiledLayersMatch(first, second, 0)) {
        for (std::size_t index = 0; index < first.size(); ++index) {
            if (!compiledLayersMatch({first[index]}, {second[index]}, 0)) {
                report = "layer " + std::to_string(index) + " differs";
                break;
            }
        }
    }
    if (firstWarnings != secondWarnings) {
        if (!report.empty())
            report += "; ";
        report += std::to_string(firstWarnings.size()) + " warnings, then "
            + std::to_string(secondWarnings.size());
        // Runs to the end of the longer list. Where the shorter one has run out, "(none)" stands
        // in, so an extra warning at the end is named as the difference. Only the first differing
        // position is reported.
        for (std::size_t index = 0; index < std::max(firstWarnings.size(), secondWarnings.size()); ++index) {
            const std::string a = index < firstWarnings.size() ? firstWarnings[index] : "(none)";
            const std::string b = index < secondWarnings.size() ? secondWarnings[index] : "(none)";
            if (a != b) {
                report += "; warning " + std::to_string(index) + ": \"" + a + "\" then \"" + b + "\"";
                break;
            }
        }
    }
    if (report.empty())
        return std::nullopt;
    return report;
}

} // namespace OrvaneCore

/*
 * Builds a layer's compiled layers from runs kept by an earlier compile and fresh output for the
 * children that changed. compileLayerByChild asks earlierRun about each child, hands the unmatched
 * ones to compileChildren in a single call, then either patches the earlier compile in place or
 * appends everything anew. The two sources are joined by position: a null in `taken` marks a
 * changed child, and the counter `fresh` moves on by one output at each null. Both ways leave runs
 * that cover layers and warnings in child order.
 */
#include "OrvaneCore/Compile/CompiledLayerRuns.h"

#include "OrvaneCore/Compile/MotionGroups.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneCore {
namespace {

// Counts by recursion: a shape is 1, a group or a clip's content is the sum of what it holds, and
// a node of another kind is 0. A group of two shapes and a clip with one more gives 3.
std::size_t shapesIn(const SnapshotNode& node)
{
    std::size_t count = 0;
    const auto within = [&count](const std::vector<SnapshotNode>& nodes) {
        for (const SnapshotNode& inner : nodes)
            count += shapesIn(inner);
    };
    if (node.as<SnapshotShape>())
        return 1;
    if (const auto* group = node.as<SnapshotGroup>())
        within(group->children);
    else if (const auto* clip = node.as<SnapshotClip>())
        within(clip->content);
    return count;
}

// The earlier compile's run of the child at `index`, when that child is this one.
const CompiledLayerCache::ChildRun* earlierRun(
    const SnapshotLayer& layer, std::size_t index, const EarlierLayerCompile& earlier)
{
    // The index must name the same child in the layer and in its runs, so the two counts have to
    // agree. There is no search: after an insertion at the front, each later child is compared
    // with its former neighbour.
    if (!earlier.compiled || !earlier.layer || index >= earlier.layer->children.size()
        || earlier.compiled->children.size() != earlier.layer->children.size())
        return nullptr;
    if (!CompiledLayerCache::sameChild(layer.children[index], earlier.layer->children[index]))
        return nullptr;
    return &earlier.compiled->children[index];
}

// Adds the tag at most once. Only fresh layers pass through here; taken layers keep the tags they
// were stored with.
void addSymbolTag(CompiledLayer& layer, const std::optional<std::string>& symbolTag)
{
    if (symbolTag && std::ranges::find(layer.tags, *symbolTag) == layer.tags.end())
        layer.tags.push_back(*symbolTag);
}

void advanceProgress(const SFSymbolCompiler& compiler, std::size_t shapes)
{
    if (!compiler.progress)
        return;
    for (std::size_t shape = 0; shape < shapes; ++shape)
        compiler.progress->advance();
}

// Whether the changed children made as many layers and warnings as they did before, so that the
// earlier compile, when owned, can take theirs in their places and be kept whole otherwise.
bool fitsInPlace(const SnapshotLayer& layer, const EarlierLayerCompile& earlier,
    const std::vector<const CompiledLayerCache::ChildRun*>& taken, const std::vector<NodeOutput>& outputs)
{
    // A differing child count rules patching out even when every present child was taken: if only
    // the first two of three earlier children remain, the third's layers must go. The check also
    // keeps the index below within the earlier runs.
    if (!earlier.owned || earlier.compiled->children.size() != layer.children.size())
        return false;
    for (std::size_t index = 0, fresh = 0; index < taken.size(); ++index) {
        if (taken[index])
            continue;
        const CompiledLayerCache::ChildRun& before = earlier.compiled->children[index];
        const NodeOutput& output = outputs[fresh++];
        // Equal counts keep firstLayer and firstWarning of the later runs valid; one layer more
        // would shift them.
        if (output.outputs.size() != before.layerCount || output.warnings.size() != before.warningCount)
            return false;
    }
    return true;
}

// The earlier compile with the changed children's layers and warnings put in their places. The
// motion groups are numbered again only where they could differ: a changed layer of another
// source shape than the one it replaces may move a boundary between groups.
CompiledLayerCache::Compiled patchedInPlace(const SFSymbolCompiler& compiler, const SnapshotLayer& layer,
    const EarlierLayerCompile& earlier, const std::vector<const CompiledLayerCache::ChildRun*>& taken,
    std::vector<NodeOutput>& outputs, const std::optional<std::string>& symbolTag, std::int64_t& motionGroups)
{
    // The old numbers can stand only if counting starts from the same value with the same grouping
    // flag; the loop below adds the test on source shapes.
    bool sameNumbering = earlier.owned->firstMotionGroup == motionGroups
        && earlier.layer->animateContentsTogether == layer.animateContentsTogether;
    // Empties the caller's compile. From here on `taken` is only tested for null, and the runs are
    // read from `compiled`.
    CompiledLayerCache::Compiled compiled = std::move(*earlier.owned);
    for (std::size_t index = 0, fresh = 0; index < taken.size(); ++index) {
        CompiledLayerCache::ChildRun& run = compiled.children[index];
        if (taken[index]) {
            advanceProgress(compiler, run.shapeCount);
            continue;
        }
        NodeOutput& output = outputs[fresh++];
        for (std::size_t offset = 0; offset < output.outputs.size(); ++offset) {
            auto& made = std::get<CompiledLayer>(output.outputs[offset]);
            addSymbolTag(made, symbolTag);
            auto& slot = std::get<CompiledLayer>(compiled.layers[run.firstLayer + offset]);
            // Has to come before the move below, which overwrites the slot's source shape.
            sameNumbering = sameNumbering && made.sourceShapeID == slot.sourceShapeID;
            // The slot's group outlives the replacement: it is final if the numbering holds, and
            // is assigned anew below if not.
            const std::int64_t group = slot.motionGroup;
            slot = std::move(made);
            slot.motionGroup = group;
        }
        std::ranges::move(output.warnings, compiled.warnings.begin() + std::ptrdiff_t(run.firstWarning));
        // The shape count is no part of the fit, so it may change although the layer count did
        // not.
        run.shapeCount = shapesIn(layer.children[index]);
    }
    if (sameNumbering) {
        motionGroups = compiled.nextMotionGroup;
        return compiled;
    }
    std::vector<CompiledLayer*> own;
    own.reserve(compiled.layers.size());
    for (CompiledSFLayer& made : compiled.layers)
        own.push_back(&std::get<CompiledLayer>(made));
    // Recorded before assignMotionGroups moves the counter on; a later patch compares its own
    // start against it.
    compiled.firstMotionGroup = motionGroups;
    assignMotionGroups(own, layer.animateContentsTogether, motionGroups);
    compiled.nextMotionGroup = motionGroups;
    return compiled;
}

} // namespace

CompiledLayerCache::Compiled compileLayerByChild(const SFSymbolCompiler& compiler, const SnapshotLayer& layer,
    const std::shared_ptr<const SnapshotAlternate>& alternate, const TextOutlineFunction& textOutline,
    const EarlierLayerCompile& earlier, const LayerChildrenCompile& compileChildren,
    std::int64_t& motionGroups)
{
    const std::size_t childCount = layer.children.size();
    std::vector<const CompiledLayerCache::ChildRun*> taken(childCount, nullptr);
    std::vector<SnapshotNode> changed;
    for (std::size_t index = 0; index < childCount; ++index) {
        taken[index] = earlierRun(layer, index, earlier);
        if (!taken[index])
            changed.push_back(layer.children[index]);
    }

    NodeCompileContext context;
    context.alternate = alternate;
    context.adornmentKind = adornmentKind(layer.role);
    context.transform = snapshotTransform;
    context.textOutline = textOutline;
    // One output per changed child, in their order, is what lets `fresh` index `outputs` from here
    // on.
    std::vector<NodeOutput> outputs = compileChildren(changed, context);

    const std::optional<std::string> symbolTag = compiler.symbolTag(*alternate);
    if (fitsInPlace(layer, earlier, taken, outputs))
        return patchedInPlace(compiler, layer, earlier, taken, outputs, symbolTag, motionGroups);

    CompiledLayerCache::Compiled compiled;
    compiled.byChild = true;
    compiled.firstMotionGroup = motionGroups;
    std::size_t layerCount = 0;
    std::size_t warningCount = 0;
    for (std::size_t index = 0, fresh = 0; index < childCount; ++index) {
        if (const auto* run = taken[index]) {
            layerCount += run->layerCount;
            warningCount += run->warningCount;
        } else {
            layerCount += outputs[fresh].outputs.size();
            warningCount += outputs[fresh].warnings.size();
            ++fresh;
        }
    }
    compiled.layers.reserve(layerCount);
    compiled.warnings.reserve(warningCount);
    compiled.children.reserve(childCount);

    for (std::size_t index = 0, fresh = 0; index < childCount; ++index) {
        CompiledLayerCache::ChildRun run {
            .firstLayer = compiled.layers.size(), .firstWarning = compiled.warnings.size()};
        if (const auto* before = taken[index]) {
            const auto first = std::ptrdiff_t(before->firstLayer);
            const auto last = first + std::ptrdiff_t(before->layerCount);
            // Moving hollows out these entries of the caller's compile, so its layers are spent
            // afterwards; the warnings are copied either way.
            if (earlier.owned) {
                // Moved layers keep their holds on the shared outlines; copies would take new ones.
                auto& layers = earlier.owned->layers;
                compiled.layers.insert(compiled.layers.end(), std::make_move_iterator(layers.begin() + first),
                    std::make_move_iterator(layers.begin() + last));
            } else {
                const auto& layers = earlier.compiled->layers;
                compiled.layers.insert(compiled.layers.end(), layers.begin() + first, layers.begin() + last);
            }
            const auto warnings = earlier.compiled->warnings.begin() + std::ptrdiff_t(before->firstWarning);
            compiled.warnings.insert(
                compiled.warnings.end(), warnings, warnings + std::ptrdiff_t(before->warningCount));
            run.shapeCount = before->shapeCount;
            advanceProgress(compiler, run.shapeCount);
        } else {
            NodeOutput& output = outputs[fresh++];
            for (auto& made : output.outputs) {
                // A layer without placed content makes only layers of its own shapes.
                auto& own = std::get<CompiledLayer>(made);
                addSymbolTag(own, symbolTag);
                compiled.layers.emplace_back(std::move(own));
            }
            compiled.warnings.insert(compiled.warnings.end(),
                std::make_move_iterator(output.warnings.begin()),
                std::make_move_iterator(output.warnings.end()));
            run.shapeCount = shapesIn(layer.children[index]);
        }
        // The counts are what the child added since its start was noted: children making 2, 0 and
        // 3 layers get firstLayer 0, 2 and 2.
        run.layerCount = compiled.layers.size() - run.firstLayer;
        run.warningCount = compiled.warnings.size() - run.firstWarning;
        compiled.children.push_back(run);
    }

    // Taken layers still carry their earlier group numbers, so the whole layer is numbered again.
    // The pointers are gathered after the last insertion, since a reallocation would leave them
    // dangling.
    std::vector<CompiledLayer*> own;
    own.reserve(compiled.layers.size());
    for (CompiledSFLayer& made : compiled.layers)
        own.push_back(&std::get<CompiledLayer>(made));
    assignMotionGroups(own, layer.animateContentsTogether, motionGroups);
    compiled.nextMotionGroup = motionGroups;
    return compiled;
}

} // namespace OrvaneCore

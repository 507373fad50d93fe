#include "OrvaneCore/Compile/CompiledLayerRuns.h"

#include "OrvaneCore/Compile/MotionGroups.h"
#include "OrvaneCore/Compile/SymbolCompile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneCore {
namespace {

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
const CompiledLayerCache::ChildRun* earlierRun(const SnapshotLayer& layer, std::size_t index,
    const CompiledLayerCache::Compiled* earlier, const SnapshotLayer* earlierLayer)
{
    if (!earlier || !earlierLayer || index >= earlierLayer->children.size()
        || earlier->children.size() != earlierLayer->children.size())
        return nullptr;
    if (!CompiledLayerCache::sameChild(layer.children[index], earlierLayer->children[index]))
        return nullptr;
    return &earlier->children[index];
}

} // namespace

CompiledLayerCache::Compiled compileLayerByChild(const SFSymbolCompiler& compiler, const SnapshotLayer& layer,
    const std::shared_ptr<const SnapshotAlternate>& alternate, const TextOutlineFunction& textOutline,
    const CompiledLayerCache::Compiled* earlier, const SnapshotLayer* earlierLayer,
    std::int64_t& motionGroups)
{
    const std::size_t childCount = layer.children.size();
    std::vector<const CompiledLayerCache::ChildRun*> taken(childCount, nullptr);
    std::vector<SnapshotNode> changed;
    for (std::size_t index = 0; index < childCount; ++index) {
        taken[index] = earlierRun(layer, index, earlier, earlierLayer);
        if (!taken[index])
            changed.push_back(layer.children[index]);
    }

    NodeCompileContext context;
    context.alternate = alternate;
    context.adornmentKind = adornmentKind(layer.role);
    context.transform = snapshotTransform;
    context.textOutline = textOutline;
    std::vector<NodeOutput> outputs = compileNodeOutputs(compiler, changed, context);

    CompiledLayerCache::Compiled compiled;
    compiled.byChild = true;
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

    const std::optional<std::string> symbolTag = compiler.symbolTag(*alternate);
    for (std::size_t index = 0, fresh = 0; index < childCount; ++index) {
        CompiledLayerCache::ChildRun run {
            .firstLayer = compiled.layers.size(), .firstWarning = compiled.warnings.size()};
        if (const auto* before = taken[index]) {
            const auto layers = earlier->layers.begin() + std::ptrdiff_t(before->firstLayer);
            compiled.layers.insert(
                compiled.layers.end(), layers, layers + std::ptrdiff_t(before->layerCount));
            const auto warnings = earlier->warnings.begin() + std::ptrdiff_t(before->firstWarning);
            compiled.warnings.insert(
                compiled.warnings.end(), warnings, warnings + std::ptrdiff_t(before->warningCount));
            run.shapeCount = before->shapeCount;
            if (compiler.progress) {
                for (std::size_t shape = 0; shape < run.shapeCount; ++shape)
                    compiler.progress->advance();
            }
        } else {
            NodeOutput& output = outputs[fresh++];
            for (auto& made : output.outputs) {
                // A layer without placed content makes only layers of its own shapes.
                auto& own = std::get<CompiledLayer>(made);
                if (symbolTag && std::ranges::find(own.tags, *symbolTag) == own.tags.end())
                    own.tags.push_back(*symbolTag);
                compiled.layers.emplace_back(std::move(own));
            }
            compiled.warnings.insert(compiled.warnings.end(),
                std::make_move_iterator(output.warnings.begin()),
                std::make_move_iterator(output.warnings.end()));
            run.shapeCount = shapesIn(layer.children[index]);
        }
        run.layerCount = compiled.layers.size() - run.firstLayer;
        run.warningCount = compiled.warnings.size() - run.firstWarning;
        compiled.children.push_back(run);
    }

    std::vector<CompiledLayer*> own;
    own.reserve(compiled.layers.size());
    for (CompiledSFLayer& made : compiled.layers)
        own.push_back(&std::get<CompiledLayer>(made));
    assignMotionGroups(own, layer.animateContentsTogether, motionGroups);
    compiled.nextMotionGroup = motionGroups;
    return compiled;
}

} // namespace OrvaneCore

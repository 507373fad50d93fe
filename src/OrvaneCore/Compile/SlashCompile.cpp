/*
 * Compiles a slash in two steps: the model is captured as a snapshot shape, and that shape goes
 * through the ordinary shape compile under a fresh context. Callers that already hold a captured
 * shape enter at the second step.
 */
#include "OrvaneCore/Compile/SlashCompile.h"

#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"
#include "OrvaneCore/Compile/NodeCompileContext.h"
#include "OrvaneCore/Compile/ShapeCompile.h"
#include "OrvaneCore/Document/SlashModel.h"

namespace OrvaneCore {

std::vector<CompiledSFLayer> compileSlash(const SFSymbolCompiler& compiler, const SlashModel& slash,
    const std::optional<Weighted<SlashGeometry>>& geometry, std::vector<std::string>& warnings)
{
    const std::shared_ptr<const SnapshotSlash> captured = CompileSnapshotBuilder::makeSlash(
        geometry.value_or(slash.geometry()), slash.stroke(), slash.knockout(), slash.id());
    // A capture that gives no shape yields no layers and adds no warning here.
    if (!captured || !captured->shape)
        return {};
    return compileSlashShape(compiler, *captured->shape, warnings);
}

std::vector<CompiledSFLayer> compileSlashShape(
    const SFSymbolCompiler& compiler, const SnapshotShape& shape, std::vector<std::string>& warnings)
{
    // No unit, no composite paint, no clip, the identity placement and no text outliner.
    NodeCompileContext context;
    context.adornmentKind = AdornmentKind::slash;
    std::vector<CompiledLayer> layers;
    compileShape(compiler, shape, context, layers, warnings);
    // The move iterators build each result layer from a compiled one without copying it; the local
    // list is not used again.
    return {std::make_move_iterator(layers.begin()), std::make_move_iterator(layers.end())};
}

} // namespace OrvaneCore

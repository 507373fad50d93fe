// One shape of a snapshot becomes the layers that stand for it in the exported symbol: an eraser
// for its knockout moat, then one layer for fill and stroke together or a fill layer and a stroke
// layer. The paints, flags and knockout come from the enclosing unit when there is one; the heavy
// geometry comes from the shape's products, through the compiler's cache when it has one.
#pragma once

#include "OrvaneCore/Compile/NodeCompileContext.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

// Appends zero to three layers and any warnings; advances the compiler's progress exactly once.
void compileShape(const SFSymbolCompiler& compiler, const SnapshotShape& shape,
    const NodeCompileContext& context, std::vector<CompiledLayer>& into, std::vector<std::string>& warnings);

// The setting the context's shapes keep their compiled layers on themselves under (see
// CompiledShapeMemo), for NodeCompileContext::shapeSetting; null when they keep none there: without
// a product cache, when the compiler does not reuse compiled shapes, or when the shapes are not
// placed by their captured transforms.
std::shared_ptr<const void> shapeSetting(const SFSymbolCompiler& compiler, const NodeCompileContext& context);

// The inner mask intersected, weight by weight, with the clip already in force around it; the
// inner mask alone where the outer clip lacks that weight. Weights only the outer clip has are
// dropped.
OutlinesByWeight nestedClip(const OutlinesByWeight& mask, const std::optional<OutlinesByWeight>& outer);

} // namespace OrvaneCore

// A model layer compiled child by child, so that a recompile after a change takes the layers of
// every child that did not change from the earlier compile as one run, instead of visiting its
// shapes and gathering their kept layers one by one: at thousands of shapes the gathering touched
// every shape's layers scattered through memory on every step of a drag, and grew faster than the
// document. Only the children that changed are compiled; the motion groups are then numbered over
// the whole layer as a compile from nothing numbers them.
#pragma once

#include "OrvaneCore/Compile/CompiledLayerCache.h"
#include "OrvaneCore/Compile/NodeCompileContext.h"
#include "OrvaneCore/Compile/NodeOutput.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace OrvaneCore {

// An earlier compile of the layer under the same setting but for its first motion group.
struct EarlierLayerCompile {
    const CompiledLayerCache::Compiled* compiled = nullptr;
    // The content it was compiled from.
    const SnapshotLayer* layer = nullptr;
    // The same compile when the caller owns it and its layers may be moved out of it.
    CompiledLayerCache::Compiled* owned = nullptr;
};

// Compiles the given top-level children of a layer, one output per child in their order, each
// under the context the layer's own children compile in.
using LayerChildrenCompile
    = std::function<std::vector<NodeOutput>(const std::vector<SnapshotNode>&, const NodeCompileContext&)>;

// The layer's layers and warnings with the run of each child, for a layer that
// CompiledLayerCache::isKeepableByChild accepts, numbered from `motionGroups`, which is moved past
// them. A child that is the earlier compile's child at the same place (CompiledLayerCache::sameChild)
// is taken from it; the others, or without an earlier compile every child, are handed to
// `compileChildren` at once.
CompiledLayerCache::Compiled compileLayerByChild(const SFSymbolCompiler& compiler, const SnapshotLayer& layer,
    const std::shared_ptr<const SnapshotAlternate>& alternate, const TextOutlineFunction& textOutline,
    const EarlierLayerCompile& earlier, const LayerChildrenCompile& compileChildren,
    std::int64_t& motionGroups);

} // namespace OrvaneCore

// A model layer compiled child by child, so that a recompile after a change takes the layers of
// every child that did not change from the earlier compile as one run, instead of visiting its
// shapes and gathering their kept layers one by one: at thousands of shapes the gathering touched
// every shape's layers scattered through memory on every step of a drag, and grew faster than the
// document. Only the children that changed are compiled; the motion groups are then numbered over
// the whole layer as a compile from nothing numbers them.
#pragma once

#include "OrvaneCore/Compile/CompiledLayerCache.h"
#include "OrvaneCore/Compile/NodeCompileContext.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"

#include <cstdint>
#include <memory>

namespace OrvaneCore {

// The layer's layers and warnings with the run of each child, for a layer that
// CompiledLayerCache::isKeepableByChild accepts, numbered from `motionGroups`, which is moved past
// them. A child that is the earlier compile's child at the same place (CompiledLayerCache::sameChild)
// is taken from `earlier`, whose layer is `earlierLayer`; either may be null, and then every child is
// compiled. The earlier compile must have been made under the same setting but for its first motion
// group.
CompiledLayerCache::Compiled compileLayerByChild(const SFSymbolCompiler& compiler, const SnapshotLayer& layer,
    const std::shared_ptr<const SnapshotAlternate>& alternate, const TextOutlineFunction& textOutline,
    const CompiledLayerCache::Compiled* earlier, const SnapshotLayer* earlierLayer,
    std::int64_t& motionGroups);

} // namespace OrvaneCore

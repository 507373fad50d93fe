// A unit (a group or clipping group whose colour override replaces its children's) exports as a
// handful of its own layers instead of one set per shape: its eraser pieces as they are, one layer
// for every fill piece (taking the stroke pieces too when they share the fills' paint) and one for
// the stroke pieces. Each piece is rewound before it is concatenated, so that opposite windings
// cannot cancel where the shapes overlap.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"
#include "OrvaneCore/Compile/UnitMergingCache.h"

#include <string>
#include <vector>

namespace OrvaneCore {

// The unit's content with its own layers replaced by the merged layers, which stand where the
// last own layer stood; proxied content keeps its place (and raises one warning, since it then
// lies out of order with the unit's shapes). Content without an own layer is returned unchanged.
// The content is taken by value so that its layers move into the result.
std::vector<SFSymbolCompiler::ChildOutput> mergeUnit(std::vector<SFSymbolCompiler::ChildOutput> outputs,
    const std::string& unitName, std::vector<std::string>& warnings);

// Where a unit's merge is kept between compiles.
struct UnitMergeKeeping {
    UnitMergingCache& cache;
    KQFile::ModelID unitID;
    // False to merge afresh and still keep the result, so that a later merge can be checked
    // against what was computed.
    bool reuses = true;
};

// As above, taking the merged layers and their warnings from the cache when the unit's own layers
// equal those of a kept merge, and keeping a fresh merge there.
std::vector<SFSymbolCompiler::ChildOutput> mergeUnit(std::vector<SFSymbolCompiler::ChildOutput> outputs,
    const std::string& unitName, std::vector<std::string>& warnings, const UnitMergeKeeping& keeping);

// One layer of all the pieces' outlines, each rewound as its regular outline's winding analysis
// prescribes (at every weight whose subpath count matches), every other field from the template;
// stroke source, keyframes and unit piece dropped. Every weight is present, possibly empty.
CompiledLayer mergePieces(const std::vector<CompiledLayer>& pieces, const CompiledLayer& templateLayer,
    const std::string& unitName, std::vector<std::string>& warnings);

} // namespace OrvaneCore

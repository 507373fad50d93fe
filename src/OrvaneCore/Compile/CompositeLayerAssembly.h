// A model layer with a composite paint exports as one composite layer: the layer's one paint and
// its content as an ordered list of draw and erase steps. A step has no paint of its own, so each
// compiled layer of the content is classified as drawing or erasing; composite layers arriving
// through proxies are flattened into the same list, since composites cannot nest.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"
#include "OrvaneCore/Values/Paint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvaneCore {

// Nothing when the content yields no step; otherwise one composite layer whose motion group is the
// counter's value, the counter then advanced by one. The composite takes the effect flags and the
// variable-rendering steps of its drawing content.
std::vector<CompiledSFLayer> compositeLayer(const std::vector<SFSymbolCompiler::ChildOutput>& outputs,
    const Paint& paint, const std::string& layerName, std::int64_t& motionGroup,
    std::vector<std::string>& warnings);

} // namespace OrvaneCore

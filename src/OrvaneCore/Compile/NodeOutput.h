// What one node of a layer's tree contributed to a compile, kept apart from what the nodes beside
// it did, so that a caller can place each node's layers and warnings where that node stands.
#pragma once

#include "OrvaneCore/Compile/SFSymbolCompiler.h"

#include <string>
#include <vector>

namespace OrvaneCore {

struct NodeOutput {
    std::vector<SFSymbolCompiler::ChildOutput> outputs;
    std::vector<std::string> warnings;
};

} // namespace OrvaneCore

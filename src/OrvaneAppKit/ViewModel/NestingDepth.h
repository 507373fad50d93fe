// How deep the editor follows containers inside containers. A damaged document can nest a group in
// itself; every walk through the structure (up to the layer, down into groups, through proxies)
// stops after this many levels instead of running for ever.
#pragma once

namespace OrvaneAppKit {

inline constexpr int maxNestingDepth = 64;

} // namespace OrvaneAppKit

// The symbols the benchmarks measure, made the same way in each: the sample symbol, an alternate
// of 50 shapes (a grid of ellipses and rectangles, half of them stroked) and the prepared masters
// that a renderer is made from.
#pragma once

#include "OrvaneCore/Template/SFSymbolExporter.h"

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneBench {

using Populate = void (*)(OrvaneCore::OrvaneModelController&);

// The sample symbol, named "sample".
void populateSample(OrvaneCore::OrvaneModelController& model);
// One alternate of 50 shapes on the "grid" skeleton.
void populateFiftyShapes(OrvaneCore::OrvaneModelController& model);

// The first alternate of a fresh model filled by `populate`, compiled and prepared as the
// template exporter prepares every master, with neutral defaults.
OrvaneCore::SFSymbolExporter::MasterInput masterInput(Populate populate);

} // namespace OrvaneBench

// Reads SVG and places the scene on a layout engine through the application's mapper, in one
// call. Reading problems come first in the result's report, placing problems after them.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasSVG/SVGImporter.h"
#include "vector-scene/Canvas/VectorImportDriver.h"

#include <cstdint>
#include <span>

namespace KQCanvasSVG {

// With the importer's options. Throws SVGParseError before anything reaches the engine, or
// VectorImportError from placing.
KQVectorScene::VectorImportResult importSVG(const SVGImporter& importer, std::span<const std::uint8_t> bytes,
    KQCanvasCore::BaseLayoutEngine& engine, KQVectorScene::VectorImportMapper& mapper);

} // namespace KQCanvasSVG

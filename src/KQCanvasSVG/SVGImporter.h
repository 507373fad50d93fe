// The one-call entry of the SVG reader: parse and build the scene, keeping the options with which
// the canvas import (KQCanvasSVG/Canvas/SVGCanvasImport.h) places it.
#pragma once

#include "vector-scene/VectorImportReport.h"
#include "vector-scene/VectorReadOptions.h"
#include "vector-scene/VectorScene.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace KQCanvasSVG {

struct SVGImporter {
    KQVectorScene::VectorReadOptions options;

    // Throws SVGParseError.
    std::pair<KQVectorScene::VectorScene, KQVectorScene::VectorImportReport> makeScene(
        std::span<const std::uint8_t> bytes) const;
    std::pair<KQVectorScene::VectorScene, KQVectorScene::VectorImportReport> makeScene(
        std::string_view text) const;
};

} // namespace KQCanvasSVG

// The one-call entry of the SVG reader: parse, build the scene and, on request, place it on a
// layout engine through the application's mapper. Reading problems come first in the result's
// report, placing problems after them.
#pragma once

#include "vector-scene/Canvas/VectorImportDriver.h"
#include "vector-scene/VectorImportReport.h"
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

    // Throws SVGParseError before anything reaches the engine, or VectorImportError from placing.
    KQVectorScene::VectorImportResult import(std::span<const std::uint8_t> bytes,
        KQCanvasCore::BaseLayoutEngine& engine, KQVectorScene::VectorImportMapper& mapper) const;
    KQVectorScene::VectorImportResult driveScene(const KQVectorScene::VectorScene& scene,
        KQVectorScene::VectorImportReport report, KQCanvasCore::BaseLayoutEngine& engine,
        KQVectorScene::VectorImportMapper& mapper) const;
};

} // namespace KQCanvasSVG

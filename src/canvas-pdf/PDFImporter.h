// The one-call entry of the PDF reader: read the first page into a scene in page coordinates
// (y up, the page's rotation not applied) and, on request, place it on a layout engine through
// the application's mapper. Reading problems come first in the result's report.
#pragma once

#include "canvas-pdf/PDFImportError.h"
#include "vector-scene/Canvas/VectorImportDriver.h"
#include "vector-scene/VectorImportReport.h"
#include "vector-scene/VectorScene.h"

#include <cstdint>
#include <span>
#include <utility>

namespace KQCanvasPDF {

struct PDFImporter {
    KQVectorScene::VectorReadOptions options;

    // Throws PDFImportError.
    std::pair<KQVectorScene::VectorScene, KQVectorScene::VectorImportReport> makeScene(
        std::span<const std::uint8_t> bytes) const;

    // Throws PDFImportError before anything reaches the engine, or VectorImportError from placing.
    KQVectorScene::VectorImportResult import(std::span<const std::uint8_t> bytes,
        KQCanvasCore::BaseLayoutEngine& engine, KQVectorScene::VectorImportMapper& mapper) const;
    KQVectorScene::VectorImportResult driveScene(const KQVectorScene::VectorScene& scene,
        KQVectorScene::VectorImportReport report, KQCanvasCore::BaseLayoutEngine& engine,
        KQVectorScene::VectorImportMapper& mapper) const;
};

} // namespace KQCanvasPDF

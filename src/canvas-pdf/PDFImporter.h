// The one-call entry of the PDF reader: read the first page into a scene in page coordinates
// (y up, the page's rotation not applied), keeping the options with which the canvas import
// (canvas-pdf/Canvas/PDFCanvasImport.h) places it.
#pragma once

#include "canvas-pdf/PDFImportError.h"
#include "vector-scene/VectorImportReport.h"
#include "vector-scene/VectorReadOptions.h"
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
};

} // namespace KQCanvasPDF

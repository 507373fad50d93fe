// Reads the first page of a PDF document and places it on a layout engine through the
// application's mapper, in one call. Reading problems come first in the result's report.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "canvas-pdf/PDFImporter.h"
#include "vector-scene/Canvas/VectorImportDriver.h"

#include <cstdint>
#include <span>

namespace KQCanvasPDF {

// With the importer's options. Throws PDFImportError before anything reaches the engine, or
// VectorImportError from placing.
KQVectorScene::VectorImportResult importPDF(const PDFImporter& importer, std::span<const std::uint8_t> bytes,
    KQCanvasCore::BaseLayoutEngine& engine, KQVectorScene::VectorImportMapper& mapper);

} // namespace KQCanvasPDF

/*
 * Builds a vector scene from the bytes, then hands it with the importer's options and its report
 * to the import driver.
 */
#include "canvas-pdf/Canvas/PDFCanvasImport.h"

namespace KQCanvasPDF {

KQVectorScene::VectorImportResult importPDF(const PDFImporter& importer, std::span<const std::uint8_t> bytes,
    KQCanvasCore::BaseLayoutEngine& engine, KQVectorScene::VectorImportMapper& mapper)
{
    auto [scene, report] = importer.makeScene(bytes);
    return KQVectorScene::importVectorScene(scene, engine, importer.options, std::move(report), mapper);
}

} // namespace KQCanvasPDF

/*
 * Parses the bytes into a scene and a report, then moves the report into the placing step, which
 * returns the result.
 */
#include "KQCanvasSVG/Canvas/SVGCanvasImport.h"

namespace KQCanvasSVG {

KQVectorScene::VectorImportResult importSVG(const SVGImporter& importer, std::span<const std::uint8_t> bytes,
    KQCanvasCore::BaseLayoutEngine& engine, KQVectorScene::VectorImportMapper& mapper)
{
    auto [scene, report] = importer.makeScene(bytes);
    return KQVectorScene::importVectorScene(scene, engine, importer.options, std::move(report), mapper);
}

} // namespace KQCanvasSVG

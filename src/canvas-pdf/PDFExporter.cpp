#include "canvas-pdf/PDFExporter.h"

#include "platform/graphics/CairoGraphicsContext.h"
#include "vector-scene/VectorSceneRasterizer.h"

namespace KQCanvasPDF {

std::optional<PDFExporter::Output> PDFExporter::write(const KQVectorScene::VectorScene& scene) const
{
    const auto& box = scene.viewBox;
    if (!(box.size.width > 0) || !(box.size.height > 0))
        return std::nullopt;
    auto context = platform::CairoGraphicsContext::createPDF(box.size);
    if (!context)
        return std::nullopt;
    // The page is the view box, y up as the scene has it; the same walk as the bitmaps, so the
    // page shows what the rasterizer draws, gradients included.
    context->translate(-box.origin.x, box.origin.y + box.size.height);
    context->scale(1, -1);
    const auto walk
        = KQVectorScene::drawSceneContents(scene, platform::Color::sRGB(0, 0, 0, 1), *context, box.size);
    auto data = context->finishPDF();
    if (!data)
        return std::nullopt;
    return Output {std::move(*data), walk.skippedNodeCount};
}

std::optional<platform::Data> PDFExporter::data(const KQVectorScene::VectorScene& scene) const
{
    auto output = write(scene);
    if (!output)
        return std::nullopt;
    return std::move(output->data);
}

} // namespace KQCanvasPDF

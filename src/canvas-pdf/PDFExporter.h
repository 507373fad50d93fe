// Writes a vector scene as a one-page PDF document through the rasterizer's walk: groups with
// their transforms, clips and opacity, and shapes filled with solid colours and gradients and
// stroked. Text, images and foreign elements are not written; the output says how many were left
// out so that callers can warn.
#pragma once

#include "platform/foundation/Data.h"
#include "vector-scene/VectorScene.h"

#include <cstdint>
#include <optional>

namespace KQCanvasPDF {

struct PDFExporter {
    struct Output {
        platform::Data data;
        // Text, image and foreign graphics reached in drawn groups.
        std::int64_t skippedNodeCount = 0;
    };

    // None for a view box without positive width and height or when no writer can be made.
    std::optional<Output> write(const KQVectorScene::VectorScene& scene) const;
    std::optional<platform::Data> data(const KQVectorScene::VectorScene& scene) const;
};

} // namespace KQCanvasPDF

// The graphics state a PDF content stream changes as it runs: the transformation into page space,
// colours and their constant alpha, line settings and the clip in force, as far as painted paths
// need them.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/AffineTransform.h"
#include "vector-scene/VectorColor.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace KQCanvasPDF {

struct PDFGraphicsState {
    // User space to page space.
    platform::AffineTransform ctm;
    KQVectorScene::VectorColor fill {0, 0, 0, 1};
    KQVectorScene::VectorColor stroke {0, 0, 0, 1};
    // The constant alpha of fills (and shadings) and of strokes, set by graphics-state dictionaries.
    double fillAlpha = 1;
    double strokeAlpha = 1;
    double lineWidth = 1;
    // 0 butt, 1 round, 2 square.
    std::int32_t lineCap = 0;
    // 0 miter, 1 round, 2 bevel.
    std::int32_t lineJoin = 0;
    double miterLimit = 10;
    // In user space.
    std::vector<double> dash;
    double dashPhase = 0;
    // In page space; absent means unclipped.
    std::optional<KQCanvasCore::Path> clip;

    friend bool operator==(const PDFGraphicsState&, const PDFGraphicsState&) = default;
};

} // namespace KQCanvasPDF

template<> struct std::hash<KQCanvasPDF::PDFGraphicsState> {
    std::size_t operator()(const KQCanvasPDF::PDFGraphicsState& state) const noexcept
    {
        std::size_t seed = std::hash<platform::AffineTransform> {}(state.ctm);
        auto mix = [&seed](std::size_t value) {
            seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        };
        mix(std::hash<KQVectorScene::VectorColor> {}(state.fill));
        mix(std::hash<KQVectorScene::VectorColor> {}(state.stroke));
        mix(std::hash<double> {}(state.fillAlpha));
        mix(std::hash<double> {}(state.strokeAlpha));
        mix(std::hash<double> {}(state.lineWidth));
        mix(std::hash<std::int32_t> {}(state.lineCap));
        mix(std::hash<std::int32_t> {}(state.lineJoin));
        mix(std::hash<double> {}(state.miterLimit));
        mix(state.dash.size());
        mix(state.clip ? std::hash<KQCanvasCore::Path> {}(*state.clip) : 0);
        return seed;
    }
};

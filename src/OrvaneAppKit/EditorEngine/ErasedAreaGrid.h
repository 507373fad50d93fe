// What it takes to draw the canvas grid again inside an area that a knockout erased, so that the
// grid still shows through where the content cut it away.
#pragma once

#include "KQCanvasCore/Layout/GridSnap.h"
#include "KQCanvasRenderer/CanvasGridStyle.h"

#include <optional>

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace OrvaneAppKit {

struct ErasedAreaGrid {
    KQCanvasCore::GridSnap grid;
    KQCanvasRenderer::CanvasGridStyle style;
    double viewScale = 1;

    friend bool operator==(const ErasedAreaGrid&, const ErasedAreaGrid&) = default;

    // Present only when erasing does not erase the grid and a grid is shown.
    static std::optional<ErasedAreaGrid> of(const KQCanvasCore::BaseLayoutEngine& engine);
};

} // namespace OrvaneAppKit

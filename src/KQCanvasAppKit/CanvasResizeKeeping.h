// What a change of the canvas viewport's size keeps of what it showed: the part of the drawing
// that was in view stays whole in view, moved as little as that allows (the top left stays where
// nothing needs to move) and shown smaller, about the middle, only when the viewport became too
// small for it. Growing never zooms in. So a window made smaller (by the user, by tiling, by a
// smaller screen) cuts nothing off that was seen.
#pragma once

#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <optional>

namespace KQCanvasAppKit {

struct CanvasResizeKeeping {
    struct View {
        double magnification = 1;
        // The view point at the viewport's top left.
        platform::Point clipOrigin;
        friend bool operator==(const View&, const View&) = default;
    };

    // `shownDrawing`: the part of the drawing that was in view before, in view points (the
    // canvas's coordinates from its top left); none when nothing of it was. The magnification
    // goes no lower than `minimumMagnification`.
    static View afterResize(const View& before, platform::Size oldClip, platform::Size newClip,
        std::optional<platform::Rect> shownDrawing, double minimumMagnification);
};

} // namespace KQCanvasAppKit

// Where the floating palettes go, as frame maths in screen coordinates with the origin at the
// bottom left and y upwards: the corner of a palette placed beside the document window, a corner
// kept on the visible screen, the palettes laid out along the screen edges or around the document
// window, and a frame fitted into the screen. The widgets convert to and from the toolkit's
// top-left coordinates only when they apply a frame.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <optional>
#include <vector>

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKitWidgets {

// The side of the document window a palette without a saved frame is first placed at.
enum class PalettePlacement { leftTop, rightTop, rightMiddle, leftMiddle };

// The top-left corner of a palette of that width at the placement beside the document frame.
platform::Point paletteTopLeft(
    const platform::Rect& document, double paletteWidth, PalettePlacement placement);

// Keeps a window of that size whose top-left corner is the point inside the visible rectangle;
// a window wider (taller) than it sits on its left (top) edge. Without a rectangle, unchanged.
platform::Point clampTopLeft(
    platform::Point topLeft, platform::Size size, const std::optional<platform::Rect>& visible);

struct PaletteSizes {
    platform::Size tools {104, 268};
    platform::Size layers {280, 187};
    platform::Size inspector {280, 460};
    platform::Size preview {380, 480};
    platform::Size animationPreview {320, 620};
    friend bool operator==(const PaletteSizes&, const PaletteSizes&) = default;
};

struct PaletteLayout {
    platform::Rect tools;
    platform::Rect layers;
    platform::Rect inspector;
    platform::Rect preview;
    platform::Rect animationPreview;
    // The area meant for the document window.
    platform::Rect document;
    friend bool operator==(const PaletteLayout&, const PaletteLayout&) = default;
};

struct PaletteArranger {
    PaletteArranger() = delete;

    static constexpr double gap = 12;
    static constexpr double minimumLayersHeight = 120;

    // Set at launch when no palette or document window has a saved frame yet; the first document
    // window presented clears it and arranges the palettes along the screen edges around itself.
    static inline bool arrangesOnFirstRun = false;
    // Whether the tools palette, the layers palette or the document window has a saved frame.
    static bool hasSavedFrames(const platform::UserDefaults& defaults);
    // Set at launch when a saved frame of the document window or of a palette beside it lies off
    // the screens as they are now (saved on a larger or another screen); the first document window
    // presented clears it and lays itself and the palettes shown out along this screen's edges, so
    // that they come back side by side rather than piled on each other where they were clamped.
    static inline bool arrangesForNewScreens = false;
    // Whether one of those saved frames does not lie wholly within one of the visible screens
    // (their usable areas, top-left origin as the toolkit places windows).
    static bool hasFramesOffScreens(
        const platform::UserDefaults& defaults, const std::vector<platform::Rect>& visibleScreens);

    // Tools at the top left, the inspector at the bottom right with the layers above it, the
    // animation preview at the bottom left and the preview between; the document in the middle.
    static PaletteLayout edgeLayout(const PaletteSizes& sizes, const platform::Rect& visible);
    // Tools to the left of the document, layers and inspector to its right, the previews below.
    static PaletteLayout layoutAround(const platform::Rect& document, const PaletteSizes& sizes);
    // Shrunk to the visible rectangle where larger and moved inside it.
    static platform::Rect fit(const platform::Rect& frame, const platform::Rect& visible);
};

} // namespace OrvaneAppKitWidgets

template<> struct std::hash<OrvaneAppKitWidgets::PaletteSizes> {
    std::size_t operator()(const OrvaneAppKitWidgets::PaletteSizes& sizes) const noexcept
    {
        std::size_t seed = 0;
        for (const auto& size :
            {sizes.tools, sizes.layers, sizes.inspector, sizes.preview, sizes.animationPreview}) {
            seed ^= std::hash<double> {}(size.width) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
            seed ^= std::hash<double> {}(size.height) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
        }
        return seed;
    }
};

template<> struct std::hash<OrvaneAppKitWidgets::PaletteLayout> {
    std::size_t operator()(const OrvaneAppKitWidgets::PaletteLayout& layout) const noexcept
    {
        std::size_t seed = 0;
        for (const auto& rect : {layout.tools, layout.layers, layout.inspector, layout.preview,
                 layout.animationPreview, layout.document})
            seed ^= std::hash<platform::Rect> {}(rect) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
        return seed;
    }
};

// A small reader of SVG path data and icon files for the tests, until the SVG reader exists.
// Arcs become cubics of at most a quarter turn; quadratics are kept for the path conversion.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

#include <optional>
#include <string>
#include <string_view>

namespace KQCanvasCore::TestSupport {

std::optional<platform::GraphicsPath> graphicsPathFromSvgData(std::string_view data);
std::optional<Path> pathFromSvgData(std::string_view data, FillRule fillRule = FillRule::nonZero);

struct IconOutline {
    std::string name;
    Path path;
};

// Reads the path data of every <path d="…"> in the file, scaled and moved so that the viewBox
// becomes the square 0…100.
std::optional<IconOutline> loadIcon(const std::string& relativePath);

} // namespace KQCanvasCore::TestSupport

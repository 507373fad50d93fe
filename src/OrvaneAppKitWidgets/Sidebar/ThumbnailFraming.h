// The one scale every sidebar thumbnail of a document shares: each shows a square window of the
// symbol canvas centred on its alternate's glyph box, and the window's side comes from the largest
// glyph box of all alternates at all three master weights, with room around it, so that a glyph
// drawn at a heavier weight still fits and thumbnails side by side compare. Main thread only.
#pragma once

#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Rect.h"

#include <memory>
#include <optional>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
}

namespace OrvaneAppKitWidgets::ThumbnailFraming {

// Points added to the largest glyph box's larger extent.
inline constexpr double framingRoom = 20;

// Between the margins at the weight (whichever lies left) and between cap line and baseline.
platform::Rect glyphBox(const OrvaneCore::AlternateModel& alternate, OrvaneCore::Weight weight);

// The largest max(width, height) + room over every alternate and master weight; none for no
// alternates.
std::optional<double> thumbnailFramingSide(
    const std::vector<std::shared_ptr<OrvaneCore::AlternateModel>>& alternates);

// The square of the given side centred on the alternate's glyph box at the weight.
CompiledSymbolImage::CanvasWindow canvasWindow(
    const OrvaneCore::AlternateModel& alternate, OrvaneCore::Weight weight, double side);

} // namespace OrvaneAppKitWidgets::ThumbnailFraming

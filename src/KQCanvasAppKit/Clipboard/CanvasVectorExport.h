// Canvas items drawn into a one-page PDF document in memory, strokes as stroke operators, the
// page fitted to the items' render bounds with their top left at the page's top left.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "platform/foundation/Data.h"
#include "platform/graphics/Rect.h"

#include <optional>

namespace KQCanvasAppKit::CanvasVectorExport {

// The union of the items' render bounds; none when it has no finite, positive area, so that no
// picture of the items is made.
std::optional<platform::Rect> renderBounds(
    const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine);

// None for no items, items without area, or when the PDF cannot be made.
std::optional<platform::Data> pdfData(
    const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine);

} // namespace KQCanvasAppKit::CanvasVectorExport

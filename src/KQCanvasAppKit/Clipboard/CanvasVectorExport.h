// Canvas items drawn into a one-page PDF document in memory, strokes as stroke operators, the
// page fitted to the items' render bounds with their top left at the page's top left.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "platform/foundation/Data.h"

#include <optional>

namespace KQCanvasAppKit::CanvasVectorExport {

// None for no items, items without area, or when the PDF cannot be made.
std::optional<platform::Data> pdfData(
    const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine);

} // namespace KQCanvasAppKit::CanvasVectorExport

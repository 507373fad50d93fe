#include "KQCanvasCore/Render/StrokeAlignment.h"

namespace KQCanvasCore {

std::string_view rawValue(StrokeAlignment alignment)
{
    const std::string_view raw = platform::rawValue(alignment);
    return raw.empty() ? "center" : raw;
}

std::optional<StrokeAlignment> strokeAlignment(std::string_view rawValue)
{
    return platform::fromRawValue<StrokeAlignment>(rawValue);
}

double bandWidth(StrokeAlignment alignment, double lineWidth)
{
    return alignment == StrokeAlignment::center ? lineWidth : 2 * lineWidth;
}

double outwardReach(StrokeAlignment alignment, double lineWidth)
{
    switch (alignment) {
    case StrokeAlignment::center:
        return lineWidth / 2;
    case StrokeAlignment::inside:
        return 0;
    case StrokeAlignment::outside:
        return lineWidth;
    }
    return lineWidth / 2;
}

} // namespace KQCanvasCore

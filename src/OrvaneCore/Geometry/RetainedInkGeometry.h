// A freehand stroke as a shape geometry: its raw samples and the smoothing that turns them into
// the drawn path.
#pragma once

#include "KQCanvasCore/Layout/RetainedInk.h"
#include "OrvaneCore/Values/ValueHashing.h"
#include "platform/foundation/Codable.h"
#include "platform/graphics/GraphicsPath.h"

namespace OrvaneCore {

struct RetainedInkGeometry {
    // What the pencil tool stores with a finished stroke.
    static constexpr double defaultSmoothing = 0.4;

    KQCanvasCore::RetainedInk ink;
    double smoothing = defaultSmoothing;

    // The smoothed path, every segment written as a curve.
    platform::GraphicsPath graphicsPath() const;

    friend bool operator==(const RetainedInkGeometry&, const RetainedInkGeometry&) = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::RetainedInkGeometry> {
    std::size_t operator()(const OrvaneCore::RetainedInkGeometry& geometry) const noexcept
    {
        return OrvaneCore::hashMembers(geometry.ink, geometry.smoothing);
    }
};

// {"ink": {...}, "smoothing": number}, both required.
template<> struct platform::Coding<OrvaneCore::RetainedInkGeometry> {
    static void encode(Encoder& encoder, const OrvaneCore::RetainedInkGeometry& value);
    static OrvaneCore::RetainedInkGeometry decode(const Decoder& decoder);
};

// The last committed move or rotation, kept by the engine so that it can be repeated, and the
// point a recorded rotation turns about.
#pragma once

#include "platform/graphics/HashCombine.h"
#include "platform/graphics/Point.h"

namespace KQCanvasCore {

struct TransformPivot {
    enum class Kind { canvasPoint, selectionCenter, eachItemCenter };

    Kind kind = Kind::canvasPoint;
    // Only for a canvas point.
    platform::Point point;

    static TransformPivot canvasPoint(platform::Point point) { return {Kind::canvasPoint, point}; }
    static TransformPivot selectionCenter() { return {Kind::selectionCenter, {}}; }
    static TransformPivot eachItemCenter() { return {Kind::eachItemCenter, {}}; }

    friend bool operator==(const TransformPivot& a, const TransformPivot& b)
    {
        return a.kind == b.kind && (a.kind != Kind::canvasPoint || a.point == b.point);
    }
};

struct RecordedTransform {
    enum class Kind { translate, rotate };

    Kind kind = Kind::translate;
    platform::Point delta;
    bool copies = false;
    // Radians, positive turning clockwise on screen.
    double angle = 0;
    TransformPivot pivot;

    static RecordedTransform translate(platform::Point delta, bool copies)
    {
        return {Kind::translate, delta, copies, 0, {}};
    }
    static RecordedTransform rotate(double angle, TransformPivot pivot)
    {
        return {Kind::rotate, {}, false, angle, pivot};
    }
    static RecordedTransform rotate(double angle, platform::Point pivot)
    {
        return rotate(angle, TransformPivot::canvasPoint(pivot));
    }

    friend bool operator==(const RecordedTransform& a, const RecordedTransform& b)
    {
        if (a.kind != b.kind)
            return false;
        if (a.kind == Kind::translate)
            return a.delta == b.delta && a.copies == b.copies;
        return a.angle == b.angle && a.pivot == b.pivot;
    }
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::TransformPivot> {
    std::size_t operator()(const KQCanvasCore::TransformPivot& pivot) const noexcept
    {
        std::size_t seed = static_cast<std::size_t>(pivot.kind);
        if (pivot.kind == KQCanvasCore::TransformPivot::Kind::canvasPoint) {
            platform::hashCombineDouble(seed, pivot.point.x);
            platform::hashCombineDouble(seed, pivot.point.y);
        }
        return seed;
    }
};

template<> struct std::hash<KQCanvasCore::RecordedTransform> {
    std::size_t operator()(const KQCanvasCore::RecordedTransform& transform) const noexcept
    {
        std::size_t seed = static_cast<std::size_t>(transform.kind);
        if (transform.kind == KQCanvasCore::RecordedTransform::Kind::translate) {
            platform::hashCombineDouble(seed, transform.delta.x);
            platform::hashCombineDouble(seed, transform.delta.y);
            seed = seed * 31 + (transform.copies ? 1 : 0);
        } else {
            platform::hashCombineDouble(seed, transform.angle);
            seed = seed * 31 + std::hash<KQCanvasCore::TransformPivot> {}(transform.pivot);
        }
        return seed;
    }
};

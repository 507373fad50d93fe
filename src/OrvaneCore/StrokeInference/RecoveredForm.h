// The centreline of one inferred stroke at one master: a circle, an axis-aligned rounded
// rectangle, a line or a node path, with its conversions to shape geometry and to a centreline
// path for verification.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/StrokeCap.h"
#include "OrvaneCore/Values/ValueHashing.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <vector>

namespace OrvaneCore {

// One node of an inferred node path; controls are absolute, absent for a corner.
struct RNode {
    platform::Point point;
    std::optional<platform::Point> controlIn;
    std::optional<platform::Point> controlOut;
    double cornerRadius = 0;

    friend bool operator==(const RNode&, const RNode&) = default;
};

struct RecoveredForm {
    struct Circle {
        platform::Point centre;
        double radius = 0;
        friend bool operator==(const Circle&, const Circle&) = default;
    };
    struct RoundedRect {
        platform::Rect rect;
        double cornerRadius = 0;
        friend bool operator==(const RoundedRect&, const RoundedRect&) = default;
    };
    struct Line {
        platform::Point from;
        platform::Point to;
        friend bool operator==(const Line&, const Line&) = default;
    };
    struct PathForm {
        std::vector<RNode> nodes;
        bool closed = false;
        StrokeCap cap = StrokeCap::round;
        friend bool operator==(const PathForm&, const PathForm&) = default;
    };

    enum class Kind { circle, roundedRect, line, pathForm };

    // Only the member of the form's kind is meaningful; the others keep their defaults, so that
    // equality compares forms of one kind by their own values.
    Kind kind = Kind::circle;
    Circle circleValue;
    RoundedRect rectValue;
    Line lineValue;
    PathForm pathValue;

    static RecoveredForm circle(platform::Point centre, double radius)
    {
        RecoveredForm form;
        form.circleValue = {centre, radius};
        return form;
    }
    static RecoveredForm roundedRect(const platform::Rect& rect, double cornerRadius)
    {
        RecoveredForm form;
        form.kind = Kind::roundedRect;
        form.rectValue = {rect, cornerRadius};
        return form;
    }
    static RecoveredForm line(platform::Point from, platform::Point to)
    {
        RecoveredForm form;
        form.kind = Kind::line;
        form.lineValue = {from, to};
        return form;
    }
    static RecoveredForm pathForm(std::vector<RNode> nodes, bool closed, StrokeCap cap)
    {
        RecoveredForm form;
        form.kind = Kind::pathForm;
        form.pathValue = {std::move(nodes), closed, cap};
        return form;
    }

    const PathForm* asPathForm() const { return kind == Kind::pathForm ? &pathValue : nullptr; }

    // Node i of a path form takes the i-th identifier when there is one and a fresh one otherwise,
    // so one list given to all three masters makes corresponding nodes share their identity.
    ShapeGeometry geometry(const std::vector<platform::UUID>& nodeIDs) const;
    // The form as cubic subpaths; an open path form stays open even where its outline closes.
    KQCanvasCore::Path centreline() const;

    friend bool operator==(const RecoveredForm&, const RecoveredForm&) = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::RNode> {
    std::size_t operator()(const OrvaneCore::RNode& node) const noexcept
    {
        return OrvaneCore::hashMembers(node.point, node.controlIn.value_or(node.point),
            node.controlOut.value_or(node.point), node.cornerRadius);
    }
};

template<> struct std::hash<OrvaneCore::RecoveredForm> {
    std::size_t operator()(const OrvaneCore::RecoveredForm& form) const noexcept;
};

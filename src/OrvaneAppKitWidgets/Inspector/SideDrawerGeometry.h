// The frame arithmetic of a side drawer: a panel that slides out from under the left or right edge
// of its parent window. It picks the side with room on the screen, places the drawer window for a
// width and a revealed amount, and follows a drag of its outer edge, below whose minimum width the
// drawer slides back under the parent and closes when released.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/graphics/Rect.h"

#include <optional>

namespace OrvaneAppKitWidgets {

struct SideDrawerGeometry {
    enum class Edge { minX, maxX };

    Edge preferredEdge = Edge::maxX;
    double border = 6;
    double minContentWidth = 150;
    double maxContentWidth = 600;
    double edgeInset = 12;
    double outerMargin = 4;

    double clampedContentWidth(double width) const;
    // Content plus a border on each side.
    double chromeWidth(double contentWidth) const { return 2 * border + contentWidth; }
    // The drawer window for a chrome width and how far it sticks out of the parent (screen
    // coordinates, y up); empty without a parent.
    platform::Rect windowFrame(
        const std::optional<platform::Rect>& parent, Edge edge, double chromeWidth, double reveal) const;
    platform::Rect closedFrame(
        const std::optional<platform::Rect>& parent, Edge edge, double contentWidth) const;
    platform::Rect openFrame(
        const std::optional<platform::Rect>& parent, Edge edge, double contentWidth) const;
    // The preferred side when it has room for the content and a border, else the other side when
    // it has, else the roomier side (the preferred one on a tie).
    Edge resolvedEdge(const std::optional<platform::Rect>& parent,
        const std::optional<platform::Rect>& screen, double contentWidth) const;

    // One step of dragging the outer edge to a pointer x.
    struct DragStep {
        platform::Rect frame;
        // The content width the drag reached; none while below the minimum.
        std::optional<double> contentWidth;
        friend bool operator==(const DragStep&, const DragStep&) = default;
    };
    DragStep drag(const platform::Rect& parent, Edge edge, double pointerX) const;
};

} // namespace OrvaneAppKitWidgets

/*
 * Computes where a side drawer's window goes from the parent's frame and a width, without touching
 * a window. closedFrame, openFrame and drag all go through windowFrame and differ in the reveal
 * they pass. That is 0 when shut and the chrome width less one border when open, so the inner
 * border stays behind the parent.
 */
#include "OrvaneAppKitWidgets/Inspector/SideDrawerGeometry.h"

#include <algorithm>

namespace OrvaneAppKitWidgets {

double SideDrawerGeometry::clampedContentWidth(double width) const
{
    return std::min(std::max(width, minContentWidth), maxContentWidth);
}

platform::Rect SideDrawerGeometry::windowFrame(
    const std::optional<platform::Rect>& parent, Edge edge, double chromeWidth, double reveal) const
{
    if (!parent)
        return platform::Rect::make(0, 0, 0, 0);
    // For a right drawer on a parent ending at 1000, content 200 and border 6 make the chrome 212
    // wide; open reveals 206, so x is 994.
    const double x
        = edge == Edge::maxX ? parent->maxX() + reveal - chromeWidth : parent->minX() - reveal - outerMargin;
    return platform::Rect::make(
        x, parent->minY() + edgeInset, chromeWidth + outerMargin, parent->size.height - 2 * edgeInset);
}

platform::Rect SideDrawerGeometry::closedFrame(
    const std::optional<platform::Rect>& parent, Edge edge, double contentWidth) const
{
    return windowFrame(parent, edge, chromeWidth(contentWidth), 0);
}

platform::Rect SideDrawerGeometry::openFrame(
    const std::optional<platform::Rect>& parent, Edge edge, double contentWidth) const
{
    const double width = chromeWidth(contentWidth);
    return windowFrame(parent, edge, width, width - border);
}

SideDrawerGeometry::Edge SideDrawerGeometry::resolvedEdge(const std::optional<platform::Rect>& parent,
    const std::optional<platform::Rect>& screen, double contentWidth) const
{
    if (!parent || !screen)
        return preferredEdge;
    // The same amount the open frame reveals; outerMargin is not counted.
    const double needed = contentWidth + border;
    const double right = screen->maxX() - parent->maxX();
    const double left = parent->minX() - screen->minX();
    const Edge other = preferredEdge == Edge::maxX ? Edge::minX : Edge::maxX;
    const double preferredRoom = preferredEdge == Edge::maxX ? right : left;
    const double otherRoom = preferredEdge == Edge::maxX ? left : right;
    if (preferredRoom >= needed)
        return preferredEdge;
    if (otherRoom >= needed)
        return other;
    return otherRoom > preferredRoom ? other : preferredEdge;
}

SideDrawerGeometry::DragStep SideDrawerGeometry::drag(
    const platform::Rect& parent, Edge edge, double pointerX) const
{
    const double distance = edge == Edge::maxX ? pointerX - parent.maxX() : parent.minX() - pointerX;
    const double proposed = distance - border;
    // With that parent, border 6 and minimum 150, a pointer at 1100 proposes 94, so the 162-wide
    // chrome shows 100 and no width is returned. A pointer inside the parent reveals 0.
    if (proposed < minContentWidth) {
        const double width = chromeWidth(minContentWidth);
        return {windowFrame(parent, edge, width, std::max(distance, 0.0)), std::nullopt};
    }
    const double content = std::min(proposed, maxContentWidth);
    const double width = chromeWidth(content);
    return {windowFrame(parent, edge, width, width - border), content};
}

} // namespace OrvaneAppKitWidgets

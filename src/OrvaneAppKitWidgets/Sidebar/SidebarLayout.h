// Where the variants sidebar places its sections, headers, items and section backgrounds: a
// variant with several alternates gets a header and a rounded background, a one-alternate variant
// a plain, slightly taller item (taller still when it shows a direction pill); sections stack from
// the top in sidebar order. Also where a dragged section would land for a vertical position. Pure;
// coordinates are the list's, y down.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <vector>

namespace OrvaneAppKitWidgets::SidebarLayout {

struct Insets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

struct SectionShape {
    double itemHeight = 0;
    Insets contentInsets;
    double interItemSpacing = 0;
    // Zero for none.
    double headerHeight = 0;
    // None draws no background.
    std::optional<Insets> backgroundInsets;
    friend bool operator==(const SectionShape&, const SectionShape&) = default;
};

// The shape of a variant's section; a dragged section takes the plain one-item shape.
SectionShape sectionShape(bool severalAlternates, bool showsDirection);

struct SectionFrames {
    // Null without a header or a background.
    platform::Rect header = platform::Rect::null();
    platform::Rect background = platform::Rect::null();
    std::vector<platform::Rect> items;
    // The union of the items, the header and the background: what a section drag covers.
    platform::Rect area = platform::Rect::null();
};

struct Section {
    SectionShape shape;
    int itemCount = 0;
};

// The frames of every section for a list of the given width, and the height all of them need.
struct Frames {
    std::vector<SectionFrames> sections;
    double contentHeight = 0;
};
Frames layOut(const std::vector<Section>& sections, double width);

// The section index a section dragged from `currentIndex` moves to when dropped at y: the boundary
// nearest y (the top of the first section, the midpoints between sections, the bottom of the last;
// ties keep the upper one), counted after the dragged section is taken out. None for a drop in
// front of the first section or without sections.
std::optional<int> dropSectionIndex(
    double y, const std::vector<platform::Rect>& sectionFrames, int currentIndex);

} // namespace OrvaneAppKitWidgets::SidebarLayout

// The canvas tools of the editor, in the order the tool bar lists them.
#pragma once

namespace OrvaneAppKit {

enum class ToolKind {
    select,
    pen,
    pencil,
    cut,
    rectangle,
    roundedRectangle,
    ellipse,
    line,
    polygon,
    star,
    wave,
    text
};

} // namespace OrvaneAppKit

// Why a colour chosen for a paint shows nowhere on the canvas: the colour is the paint's
// multicolour assignment, and the other rendering modes draw the paint from their own
// assignments. The note names the colour, the mode that shows it and what the presented mode
// draws instead.
#pragma once

#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/RenderMode.h"

#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit::PaintModeNote {

// Empty when the mode is multicolour or none of the paints holds a colour of its own; otherwise
// the note for the first paint that does. `paint` names it in the text ("fill", "stroke").
std::string note(
    const std::vector<OrvaneCore::Paint>& paints, OrvaneCore::RenderMode mode, std::string_view paint);

} // namespace OrvaneAppKit::PaintModeNote

// How each clip mask draws while one of its slots is edited as a scope: the mask's slot with a
// translucent blue fill, the content's with the mask's blue outline, every other clip mask as usual.
#pragma once

#include "KQCanvasCore/Render/ShapeStyle.h"

namespace OrvaneAppKit {

class OrvaneViewModel;

namespace ClipRenderModes {

// Sets every clip mask's render mode from the scope being edited; redraws nothing by itself.
void update(OrvaneViewModel& viewModel);

const KQCanvasCore::ShapeStyle& maskEditingStyle();
const KQCanvasCore::ShapeStyle& maskOutlineStyle();

} // namespace ClipRenderModes

} // namespace OrvaneAppKit

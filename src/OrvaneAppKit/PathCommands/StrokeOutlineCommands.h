// Outline Strokes: the visible strokes of the selected shapes become filled outlines at all three
// master weights in one undo step, each weight stroked in its own canvas placement. What the
// outlining had to settle by a fallback reaches the warnings panel, titled after the shape, and so
// does the reason a shape whose weights could not be kept point-compatible keeps its stroke.
#pragma once

#include "OrvaneCore/Values/RenderMode.h"

#include <optional>

namespace OrvaneAppKit {

class OrvaneViewModel;

class StrokeOutlineCommands {
public:
    explicit StrokeOutlineCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // The first selected shape has a stroke visible in the rendering mode shown.
    bool canOutlineSelectedStrokes() const;
    // The strokes visible in the rendering mode shown.
    void outlineSelectedStrokes();
    // The strokes visible in that mode, or in any mode when none is given. Named "Outline Strokes".
    void outlineSelectedStrokes(std::optional<OrvaneCore::RenderMode> visibleIn);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit

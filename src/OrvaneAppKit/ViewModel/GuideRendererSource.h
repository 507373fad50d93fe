// What the guide renderer reads from the document it draws: the editor's engine, the baseline, cap
// line and margins of the alternate shown, which margin is selected, the centre-guide preferences,
// and the chance to bring the items' render state up to date before they draw.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <memory>
#include <optional>

namespace OrvaneAppKit {

class OrvaneLayoutEngine;

class GuideRendererSource {
public:
    virtual ~GuideRendererSource() = default;
    virtual std::shared_ptr<const OrvaneLayoutEngine> editorEngine() const = 0;
    // None without an alternate to guide.
    virtual std::optional<CanvasPresentation::CanvasGuides> displayGuides() const = 0;
    virtual std::optional<CanvasPresentation::MarginSide> selectedMargin() const = 0;
    virtual bool centreGuidesOrthogonal() const { return true; }
    virtual bool centreGuidesDiagonal() const { return false; }
    // Clip render modes and composite-layer opacities, say.
    virtual void prepareItemsForDrawing() { }
};

} // namespace OrvaneAppKit

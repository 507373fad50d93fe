/*
 * Works out a single shift in canvas space for all the items, then moves each one by that shift
 * converted to its own frame, so that the moved items keep their arrangement. The shift is the
 * given offset or, for viewport centring, what brings the middle of the items' joint visual bounds
 * to the viewport's centre.
 */
#include "OrvaneAppKit/Commands/PastedItemsPlacement.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/CanvasRootTranslatable.h"
#include "OrvaneAppKit/CanvasItems/OrvaneImageItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Document/CanvasChildModel.h"

#include <optional>

namespace OrvaneAppKit {

void placePastedItems(OrvaneViewModel& viewModel, const KQCanvasCore::LayoutItems& items,
    const KQCanvasAppKit::PastePlacement& placement, platform::Point viewportCenter)
{
    if (items.empty() || placement.kind == KQCanvasAppKit::PastePlacement::Kind::inPlace)
        return;
    auto& engine = *viewModel.engine();
    platform::Point delta {placement.offset.width, placement.offset.height};
    if (placement.kind == KQCanvasAppKit::PastePlacement::Kind::viewportCentered) {
        std::optional<platform::Rect> bounds;
        for (const auto& item : items) {
            const auto visual = engine.canvasVisualBounds(*item);
            if (visual.isNull())
                continue;
            bounds = bounds ? bounds->unionWith(visual) : visual;
        }
        // With no visible extent at all there is no centre to move from, so everything stays.
        if (!bounds)
            return;
        const platform::Point centre {bounds->midX(), bounds->midY()};
        // Bounds from (10, 20) to (30, 60) have their centre at (20, 40); a viewport centre of
        // (100, 100) then gives a shift of (80, 60).
        delta = {viewportCenter.x - centre.x, viewportCenter.y - centre.y};
    }
    if (delta == platform::Point {})
        return;
    for (const auto& item : items) {
        if (dynamic_cast<const OrvaneImageItem*>(item.get()))
            continue;
        // Converted per item, because the items' frames need not agree with the canvas or with
        // each other.
        const platform::Point frameDelta = engine.canvasDeltaToFrameSpace(delta, *item);
        if (auto* translatable = dynamic_cast<CanvasRootTranslatable*>(item.get()))
            translatable->translateModel(frameDelta);
        else if (const auto model
            = std::dynamic_pointer_cast<OrvaneCore::LayerChildModel>(backingModel(*item)))
            model->translateAsObject(frameDelta);
    }
}

} // namespace OrvaneAppKit

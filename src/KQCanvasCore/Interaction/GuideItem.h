// A straight horizontal or vertical guide line across a span of the canvas: an item whose frame is
// a band 8 points thick centred on the line, drawn as a thin line, snapped to as an infinite line,
// and never outlined as selected.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasCore/Render/RenderDescription.h"
#include "platform/graphics/GraphicsPath.h"

namespace KQCanvasCore {

class GuideItem : public LayoutItem, public SnapFeatureProviding, public RenderDescribable {
public:
    enum class Orientation { horizontal, vertical };

    static constexpr double halfThickness = 4;

    GuideItem(Orientation orientation, double lineValue, const platform::Rect& canvasBounds,
        std::optional<platform::UUID> parentContainerID);

    Orientation orientation() const { return m_orientation; }
    const platform::Rect& canvasBounds() const { return m_canvasBounds; }
    SelectionID selectionID() const override { return LayoutItem::selectionID(); }

    // The y of a horizontal guide, the x of a vertical one.
    double lineValue() const;
    void setLineValue(double value);
    // On the line, in the middle of the span.
    platform::Point linePoint() const;
    // In the item's local coordinates.
    platform::GraphicsPath linePath() const;
    RenderDescriptionRef renderDescription(const BaseLayoutEngine& engine) const override;
    std::vector<SnapFeature> snapFeatures(const BaseLayoutEngine& engine) const override;
    bool drawsSelectionOutline() const override { return false; }

private:
    Orientation m_orientation;
    platform::Rect m_canvasBounds;
};

} // namespace KQCanvasCore

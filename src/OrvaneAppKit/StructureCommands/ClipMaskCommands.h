// Making and releasing clipping masks, editing the mask or the content slot of a clip mask as a
// scope, the way each clip mask draws while one of its slots is edited, and the opacity of the
// canvas layers that composite a layer colour.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <optional>
#include <utility>

namespace OrvaneAppKit {

class ClipMaskCommands {
public:
    explicit ClipMaskCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // Selected items directly in a layer (in no group and no clip mask), topmost first; equal
    // z-indices keep their selection order.
    KQCanvasCore::LayoutItems clippableSelection() const;
    bool canMakeClippingMask() const;
    // The topmost item becomes the mask, the others the content; "Make Clipping Mask".
    void makeClippingMask();
    bool canReleaseClippingMask() const;
    // Members keep their canvas place and go to the clip mask's own container; a mask shape that
    // would draw nothing takes the default fill. "Release Clipping Mask".
    void releaseSelectedClippingMasks();
    bool canEditClipSlot() const;
    void enterClipContentScope(const OrvaneClipMaskItem& clip);
    void focusClipSlot(KQCanvasCore::ClipRole role);
    std::optional<std::pair<std::shared_ptr<OrvaneClipMaskItem>, KQCanvasCore::ClipRole>>
    activeClipSlot() const;
    void updateClipRenderModes();
    void syncClipRenderModes();
    void updateCompositeLayerOpacities();

    static const KQCanvasCore::ShapeStyle& maskEditingStyle();
    static const KQCanvasCore::ShapeStyle& maskOutlineStyle();

private:
    void enterSlot(const platform::UUID& slotID);

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit

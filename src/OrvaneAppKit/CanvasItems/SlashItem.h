// The canvas item of a slash: the slash compiled into layers and drawn from them inside a frame
// that holds the segment of the shown weight outset by the ink margin. A move or resize draws a
// live compile of the segment the frame implies; the write-back turns the change of frame and
// rotation into one affine transform of the model's segment, at the baked weight or at every
// weight when the slash is linked across weights.
#pragma once

#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "OrvaneAppKit/CanvasItems/CanvasRootTranslatable.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/NaturallyPositionable.h"
#include "OrvaneAppKit/CanvasItems/SealedOnionInkProviding.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Document/SlashGeometry.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/Weighted.h"

#include <memory>
#include <optional>
#include <vector>

namespace OrvaneCore {
class SlashModel;
}

namespace OrvaneAppKit {

class SlashItem final : public KQCanvasCore::LayoutItem,
                        public KQCanvasCore::RenderDescribable,
                        public KQCanvasCore::Movable,
                        public KQCanvasCore::Resizable,
                        public KQCanvasCore::Rotatable,
                        public KQCanvasCore::HandleProvider,
                        public KQCanvasCore::Duplicatable,
                        public KQCanvasCore::NaturalSizable,
                        public ModelWritingItem,
                        public NaturallyPositionable,
                        public CanvasRootTranslatable,
                        public SealedOnionInkProviding {
public:
    SlashItem(const std::shared_ptr<OrvaneCore::SlashModel>& model, platform::UUID parentContainerID);

    // Bakes the weight's segment into the frame and compiles the slash as it rests.
    void setContent(OrvaneCore::Weight weight, std::optional<OrvaneCore::Paint> unitPaint);

    std::shared_ptr<OrvaneCore::SlashModel> model() const { return m_model.lock(); }
    const std::optional<OrvaneCore::Paint>& unitPaint() const { return m_unitPaint; }
    const OrvaneCore::Weighted<OrvaneCore::SlashGeometry>& bakedGeometry() const { return m_bakedGeometry; }
    OrvaneCore::Weight bakedWeight() const { return m_bakedWeight; }
    const platform::Rect& bakedFrame() const { return m_bakedFrame; }
    double bakedMargin() const { return m_bakedMargin; }
    const std::vector<OrvaneCore::CompiledSFLayer>& restCompiled() const { return m_restCompiled; }
    const std::shared_ptr<OrvaneCore::SlashModel>& ownedClone() const { return m_ownedClone; }

    // Maps the baked frame's ink onto the frame's, uniformly by the larger ink extent; a slash with
    // no ink extent at all (a point) only moves.
    platform::AffineTransform bakedToFrameTransform(const platform::Rect& frame) const;
    // The baked weight's segment where the current frame puts it, rotation aside.
    OrvaneCore::SlashGeometry liveSegment() const;

    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    bool contains(platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const override;

    std::unordered_set<KQCanvasCore::ResizeHandle> supportedResizeHandles() const override;
    std::optional<platform::Rect> proposeResize(const platform::Rect& frame,
        KQCanvasCore::ResizeHandle handle, KQCanvasCore::BaseLayoutEngine& engine) override;

    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;
    std::shared_ptr<KQCanvasCore::LayoutItem> duplicate(KQCanvasCore::BaseLayoutEngine& engine) override;

    bool isAtNaturalSize() const override;
    void resetToNaturalSize() override;
    bool isAtNaturalPosition() const override;
    void resetToNaturalPosition() override;
    void translateModel(platform::Point delta) override;
    SealedInk sealedOnionInk(OrvaneCore::Weight weight, OrvaneCore::RenderMode renderMode) const override;

private:
    std::weak_ptr<OrvaneCore::SlashModel> m_model;
    std::optional<OrvaneCore::Paint> m_unitPaint;
    OrvaneCore::Weighted<OrvaneCore::SlashGeometry> m_bakedGeometry;
    OrvaneCore::Weight m_bakedWeight = OrvaneCore::Weight::regular;
    platform::Rect m_bakedFrame = platform::Rect::make(0, 0, 0, 0);
    double m_bakedMargin = 0;
    bool m_isBaked = false;
    std::vector<OrvaneCore::CompiledSFLayer> m_restCompiled;
    std::shared_ptr<OrvaneCore::SlashModel> m_ownedClone;
};

} // namespace OrvaneAppKit

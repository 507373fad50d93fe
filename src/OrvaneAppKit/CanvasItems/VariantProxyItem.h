// The canvas item of a proxy: the proxied alternate shown as compiled content, moved, scaled by its
// corners and turned like any item. Each refresh bakes the placement of the shown weight into the
// item's frame, rotation and pivot; the write-back turns the change since the bake into one affine
// transform and composes it into the placement of that weight, or of every weight when the proxy
// is linked across weights.
#pragma once

#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CanvasItems/CanvasRootTranslatable.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/NaturallyPositionable.h"
#include "OrvaneAppKit/CanvasItems/PlacedInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/SealedOnionInkProviding.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Document/InstancePlacement.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/Weighted.h"

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace OrvaneCore {
class ProxyModel;
}

namespace OrvaneAppKit {

class VariantProxyItem final : public KQCanvasCore::LayoutItem,
                               public KQCanvasCore::RenderDescribable,
                               public KQCanvasCore::Movable,
                               public KQCanvasCore::Resizable,
                               public KQCanvasCore::Rotatable,
                               public KQCanvasCore::HandleProvider,
                               public KQCanvasCore::Duplicatable,
                               public KQCanvasCore::NaturalSizable,
                               public ModelWritingItem,
                               public PlacedInstanceItem,
                               public NaturallyPositionable,
                               public SealedOnionInkProviding,
                               public CanvasRootTranslatable {
public:
    VariantProxyItem(const std::shared_ptr<OrvaneCore::ProxyModel>& model, platform::UUID parentContainerID);

    // Bakes the placement of the weight: the frame is the content's box under the placement without
    // its rotation, and the rotation turns about the image of the reference centre.
    void setContent(std::vector<OrvaneCore::CompiledSFLayer> compiled,
        std::unordered_set<KQFile::ModelID> dependsOn, OrvaneCore::Weight weight,
        platform::Point referenceCentre, std::optional<OrvaneCore::Paint> unitPaint);

    std::shared_ptr<OrvaneCore::ProxyModel> model() const { return m_model.lock(); }
    const std::vector<OrvaneCore::CompiledSFLayer>& compiled() const { return m_compiled; }
    const platform::Rect& contentBounds() const { return m_contentBounds; }
    const std::unordered_set<KQFile::ModelID>& dependsOnVariants() const { return m_dependsOnVariants; }
    bool isEmptyContent() const { return m_compiled.empty(); }
    const platform::AffineTransform& bakedTransform() const { return m_bakedTransform; }
    OrvaneCore::Weight bakedWeight() const { return m_bakedWeight; }
    const std::optional<OrvaneCore::Paint>& unitPaint() const { return m_unitPaint; }
    const std::shared_ptr<OrvaneCore::ProxyModel>& ownedClone() const { return m_ownedClone; }

    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    // Holes that the content erases miss; variable-preview dimming does not.
    bool contains(platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const override;

    std::unordered_set<KQCanvasCore::ResizeHandle> supportedResizeHandles() const override;
    // Keeps the aspect ratio, the corner opposite the handle fixed, never below 1 %.
    std::optional<platform::Rect> proposeResize(const platform::Rect& frame,
        KQCanvasCore::ResizeHandle handle, KQCanvasCore::BaseLayoutEngine& engine) override;

    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;
    std::shared_ptr<KQCanvasCore::LayoutItem> duplicate(KQCanvasCore::BaseLayoutEngine& engine) override;

    bool isAtNaturalSize() const override;
    void resetToNaturalSize() override;
    bool isAtNaturalPosition() const override;
    void resetToNaturalPosition() override;

    platform::Point referenceCentre() const override { return m_referenceCentre; }
    std::shared_ptr<OrvaneCore::PlacedInstanceModel> placedModel() const override;
    SealedInk sealedOnionInk(OrvaneCore::Weight weight, OrvaneCore::RenderMode renderMode) const override;
    void translateModel(platform::Point delta) override;

private:
    void copyContent(const VariantProxyItem& source);
    platform::Rect bakedFrame() const;

    std::weak_ptr<OrvaneCore::ProxyModel> m_model;
    std::vector<OrvaneCore::CompiledSFLayer> m_compiled;
    platform::Point m_referenceCentre;
    platform::Rect m_contentBounds = platform::Rect::make(0, 0, 0, 0);
    platform::AffineTransform m_bakedTransform;
    OrvaneCore::Weighted<OrvaneCore::InstancePlacement> m_bakedPlacement;
    OrvaneCore::Weight m_bakedWeight = OrvaneCore::Weight::regular;
    platform::Point m_bakedOrigin;
    platform::Size m_bakedSize;
    double m_bakedRotation = 0;
    platform::Point m_bakedRotationCentre;
    std::unordered_set<KQFile::ModelID> m_dependsOnVariants;
    std::optional<OrvaneCore::Paint> m_unitPaint;
    std::shared_ptr<OrvaneCore::ProxyModel> m_ownedClone;
};

} // namespace OrvaneAppKit

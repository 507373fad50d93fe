// One layer of a proxied alternate while its proxy is edited in place: the layer compiled on its
// own, placed by the proxy and by the layer's override. It moves, turns by its corner handles and
// flips, but does not resize; the change since the bake is written into the layer's override, so
// that the proxied alternate itself never changes.
#pragma once

#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/NaturallyPositionable.h"
#include "OrvaneAppKit/CanvasItems/SealedOnionInkProviding.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Document/ProxyLayerOverride.h"
#include "OrvaneCore/Values/Paint.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace OrvaneCore {
class ProxyModel;
}

namespace OrvaneAppKit {

class ProxySourceLayerItem final : public KQCanvasCore::LayoutItem,
                                   public KQCanvasCore::RenderDescribable,
                                   public KQCanvasCore::Movable,
                                   public KQCanvasCore::Rotatable,
                                   public KQCanvasCore::Flippable,
                                   public KQCanvasCore::HandleProvider,
                                   public ModelWritingItem,
                                   public SealedOnionInkProviding,
                                   public NaturallyPositionable {
public:
    using OuterTransforms = std::map<OrvaneCore::Weight, platform::AffineTransform>;

    ProxySourceLayerItem(const std::shared_ptr<OrvaneCore::ProxyModel>& model, KQFile::ModelID sourceLayerID,
        platform::UUID parentContainerID);

    // Bakes the weight: the layer's override, then the weight's outer transform, with its rotation
    // shown as the item's rotation about the image of the content's centre.
    void setContent(std::vector<OrvaneCore::CompiledSFLayer> compiled, OuterTransforms outerByWeight,
        OrvaneCore::Weight weight, std::optional<OrvaneCore::Paint> unitPaint);

    std::shared_ptr<OrvaneCore::ProxyModel> model() const { return m_model.lock(); }
    const KQFile::ModelID& sourceLayerID() const { return m_sourceLayerID; }
    const platform::Rect& contentBounds() const { return m_contentBounds; }
    const platform::AffineTransform& bakedTransform() const { return m_bakedTransform; }
    // The identity without a proxy or an override for the layer.
    OrvaneCore::ProxyLayerOverride layerOverride(OrvaneCore::Weight weight) const;

    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    bool contains(platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const override;

    // Written into the override at once.
    void flip(bool horizontal, platform::Point about, KQCanvasCore::BaseLayoutEngine& engine) override;
    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;

    bool isAtNaturalPosition() const override;
    void resetToNaturalPosition() override;
    SealedInk sealedOnionInk(OrvaneCore::Weight weight, OrvaneCore::RenderMode renderMode) const override;

private:
    platform::Point centre(OrvaneCore::Weight weight) const;
    platform::AffineTransform outer(OrvaneCore::Weight weight) const;
    // Composes a canvas-space change into the override of every affected weight.
    void applyToOverride(const platform::AffineTransform& change);

    std::weak_ptr<OrvaneCore::ProxyModel> m_model;
    KQFile::ModelID m_sourceLayerID;
    std::vector<OrvaneCore::CompiledSFLayer> m_compiled;
    std::map<OrvaneCore::Weight, platform::Point> m_centresByWeight;
    OuterTransforms m_outerByWeight;
    platform::Rect m_contentBounds = platform::Rect::make(0, 0, 0, 0);
    platform::AffineTransform m_bakedTransform;
    platform::Point m_bakedOrigin;
    platform::Size m_bakedSize;
    double m_bakedRotation = 0;
    platform::Point m_bakedRotationCentre;
    OrvaneCore::Weight m_bakedWeight = OrvaneCore::Weight::regular;
    std::optional<OrvaneCore::Paint> m_unitPaint;
};

} // namespace OrvaneAppKit

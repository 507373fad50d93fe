// The canvas item of a placed adornment (a badge plate, an enclosure): the compiled content of
// its definition, placed once per master weight, moved, rotated and resized with its aspect kept
// (through the engine's box handles at its four corners), and turned back into placements on the
// model.
#pragma once

#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "OrvaneAppKit/CanvasItems/CanvasRootTranslatable.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/NaturallyPositionable.h"
#include "OrvaneAppKit/CanvasItems/PlacedInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/SealedOnionInkProviding.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Document/AdornmentModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace OrvaneAppKit {

class AdornmentInstanceItem final : public KQCanvasCore::LayoutItem,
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
    AdornmentInstanceItem(
        const std::shared_ptr<OrvaneCore::AdornmentModel>& model, platform::UUID parentContainerID);

    std::shared_ptr<OrvaneCore::AdornmentModel> model() const { return m_model.lock(); }
    const std::shared_ptr<OrvaneCore::AdornmentModel>& ownedClone() const { return m_ownedClone; }
    const std::optional<KQFile::ModelID>& sourceInstanceID() const { return m_sourceInstanceID; }
    const std::vector<OrvaneCore::CompiledSFLayer>& compiled() const { return m_compiled; }
    const std::optional<OrvaneCore::Paint>& unitPaint() const { return m_unitPaint; }
    platform::Point referenceCentre() const override { return m_referenceCentre; }
    std::shared_ptr<OrvaneCore::PlacedInstanceModel> placedModel() const override { return m_model.lock(); }

    // Takes the compiled content and bakes frame, rotation and pivot from the model's placement
    // at the weight.
    void setContent(std::vector<OrvaneCore::CompiledSFLayer> layers, OrvaneCore::Weight weight,
        std::optional<OrvaneCore::Paint> unitPaint);
    // The compiled content in item-local coordinates, following the frame's width (its height when
    // the content has no width).
    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    // Erased holes miss; without content the frame decides.
    bool contains(platform::Point point, const KQCanvasCore::BaseLayoutEngine& engine) const override;

    std::unordered_set<KQCanvasCore::ResizeHandle> supportedResizeHandles() const override;
    // Keeps the aspect, growing by the larger of the two factors about the opposite corner; content
    // without width grows by its height.
    std::optional<platform::Rect> proposeResize(const platform::Rect& frame,
        KQCanvasCore::ResizeHandle handle, KQCanvasCore::BaseLayoutEngine& engine) override;
    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;
    std::shared_ptr<KQCanvasCore::LayoutItem> duplicate(KQCanvasCore::BaseLayoutEngine& engine) override;

    bool isAtNaturalSize() const override;
    void resetToNaturalSize() override;
    bool isAtNaturalPosition() const override;
    void resetToNaturalPosition() override;

    // The content where the model's current placement puts it at that weight, rotation included.
    SealedInk sealedOnionInk(OrvaneCore::Weight weight, OrvaneCore::RenderMode renderMode) const override;
    void translateModel(platform::Point delta) override;

private:
    // The baked placement of the baked weight without its rotation, about the reference centre.
    platform::AffineTransform bakedTransform() const;

    std::weak_ptr<OrvaneCore::AdornmentModel> m_model;
    std::vector<OrvaneCore::CompiledSFLayer> m_compiled;
    platform::Point m_referenceCentre;
    std::optional<OrvaneCore::Paint> m_unitPaint;
    OrvaneCore::Weighted<OrvaneCore::InstancePlacement> m_bakedPlacement {
        OrvaneCore::InstancePlacement::identity()};
    OrvaneCore::Weight m_bakedWeight = OrvaneCore::Weight::regular;
    platform::Point m_bakedOrigin;
    platform::Size m_bakedSize;
    std::shared_ptr<OrvaneCore::AdornmentModel> m_ownedClone;
    std::optional<KQFile::ModelID> m_sourceInstanceID;
};

} // namespace OrvaneAppKit

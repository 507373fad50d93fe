// The canvas item of a placed raster image: the decoded picture stretched over its frame (a grey
// placeholder when nothing decodes), moved, resized, rotated and sheared freely, with one geometry
// for every weight.
#pragma once

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "platform/graphics/Image.h"

#include <memory>
#include <optional>

namespace OrvaneAppKit {

class OrvaneImageItem final : public KQCanvasCore::LayoutItem,
                              public KQCanvasCore::Movable,
                              public KQCanvasCore::Resizable,
                              public KQCanvasCore::Rotatable,
                              public KQCanvasCore::Shearable,
                              public KQCanvasCore::RenderDescribable,
                              public KQCanvasCore::Duplicatable,
                              public KQCanvasCore::Deletable,
                              public KQCanvasCore::GroupableItem,
                              public ModelMembership<OrvaneCore::ImageModel>,
                              public ModelWritingItem {
public:
    static constexpr double minimumSide = 4;

    OrvaneImageItem(const std::shared_ptr<OrvaneCore::ImageModel>& model, platform::UUID parentContainerID);

    std::shared_ptr<OrvaneCore::ImageModel> model() const { return m_model.lock(); }
    const std::shared_ptr<OrvaneCore::ImageModel>& ownedClone() const { return m_ownedClone; }

    // Reloads flags, frame, stacking and transform, and decodes the picture again on next need, so
    // that a changed image file shows.
    void update(const OrvaneCore::ImageModel& model);
    // The picture, decoded once per loaded image file.
    const std::optional<platform::Image>& decodedImage() const;

    KQCanvasCore::RenderDescriptionRef renderDescription(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::unordered_set<KQCanvasCore::ResizeHandle> supportedResizeHandles() const override;
    std::optional<platform::Rect> proposeResize(const platform::Rect& frame,
        KQCanvasCore::ResizeHandle handle, KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<KQCanvasCore::ShearFactors> proposeShear(
        KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine& engine) override;
    void writeBack(KQCanvasCore::BaseLayoutEngine& engine) override;
    std::optional<std::string> provisionalActionName() const override;
    bool restoreIfFrozen(OrvaneCore::Weight weight) override;
    std::shared_ptr<KQCanvasCore::LayoutItem> duplicate(KQCanvasCore::BaseLayoutEngine& engine) override;
    void prepareForDeletion(KQCanvasCore::BaseLayoutEngine& engine) override;

    // A frame, a rotation and a shear cannot hold a mirror: a transform that mirrors is refused
    // (false, nothing changed) rather than baked without it.
    bool canBakeContainerTransform(const platform::AffineTransform& transform) const override;
    bool bakeContainerTransform(const platform::AffineTransform& transform) override;

protected:
    std::shared_ptr<OrvaneCore::ImageModel> membershipModel() const override { return m_model.lock(); }

private:
    void load(const OrvaneCore::ImageModel& model);

    std::weak_ptr<OrvaneCore::ImageModel> m_model;
    std::shared_ptr<OrvaneCore::ImageModel> m_ownedClone;
    mutable std::optional<platform::Image> m_cachedImage;
    mutable bool m_didAttemptDecode = false;
};

} // namespace OrvaneAppKit

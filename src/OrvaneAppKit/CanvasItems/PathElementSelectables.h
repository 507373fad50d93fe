// One node or one subpath of a shape item's node path as a thing the engine can select and move.
// Each holds its item and names the element by identifier only, so it stays valid across geometry
// replacements and finds nothing once the element is gone.
#pragma once

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/SnapFeatureProviding.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"

#include <memory>

namespace OrvaneAppKit {

class AnchorSelectable final : public KQCanvasCore::Movable, public KQCanvasCore::SnapFeatureProviding {
public:
    AnchorSelectable(std::shared_ptr<ShapeItem> item, platform::UUID nodeID)
        : item(std::move(item))
        , nodeID(nodeID)
    {
    }
    KQCanvasCore::SelectionID selectionID() const override;
    platform::Point moveOrigin() const override;
    void applyMove(platform::Point offset) override;
    bool commitMove(KQCanvasCore::BaseLayoutEngine& engine) override;
    void revertMove(platform::Point origin, KQCanvasCore::BaseLayoutEngine& engine) override;
    // The node's point on the canvas, as an anchor the node owns; nothing once the node is gone.
    std::vector<KQCanvasCore::SnapFeature> snapFeatures(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

    const std::shared_ptr<ShapeItem> item;
    const platform::UUID nodeID;
};

class SubpathSelectable final : public KQCanvasCore::Movable {
public:
    SubpathSelectable(std::shared_ptr<ShapeItem> item, platform::UUID subpathID)
        : item(std::move(item))
        , subpathID(subpathID)
    {
    }
    KQCanvasCore::SelectionID selectionID() const override;
    platform::Point moveOrigin() const override;
    void applyMove(platform::Point offset) override;
    bool commitMove(KQCanvasCore::BaseLayoutEngine& engine) override;
    void revertMove(platform::Point origin, KQCanvasCore::BaseLayoutEngine& engine) override;

    const std::shared_ptr<ShapeItem> item;
    const platform::UUID subpathID;
};

} // namespace OrvaneAppKit

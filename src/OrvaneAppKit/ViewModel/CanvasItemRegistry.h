// The canvas item of every model object a view model shows, kind by kind and keyed by the
// object's identity, and the slot items of the clip masks on the canvas. The view model's rebuild
// and the syncs fill it; everything that needs the item of a model object asks it.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQFile/ModelItemMap.h"
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneImageItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"

#include <memory>
#include <vector>

namespace OrvaneAppKit {

class CanvasItemRegistry {
public:
    using ShapeItemMap = KQFile::ModelItemMap<ShapeItem>;
    using TextItemMap = KQFile::ModelItemMap<OrvaneTextItem>;
    using GroupItemMap = KQFile::ModelItemMap<OrvaneGroupItem>;
    using ImageItemMap = KQFile::ModelItemMap<OrvaneImageItem>;
    using ClipItemMap = KQFile::ModelItemMap<OrvaneClipMaskItem>;
    using AdornmentItemMap = KQFile::ModelItemMap<AdornmentInstanceItem>;
    using ProxyItemMap = KQFile::ModelItemMap<VariantProxyItem>;
    using SlashItemMap = KQFile::ModelItemMap<SlashItem>;
    using ClipSlotItems = std::vector<std::shared_ptr<KQCanvasCore::ClipSlotItem>>;

    CanvasItemRegistry() = default;
    CanvasItemRegistry(const CanvasItemRegistry&) = delete;
    CanvasItemRegistry& operator=(const CanvasItemRegistry&) = delete;

    ShapeItemMap& shapeItemsByID() { return *m_shapeItemsByID; }
    const ShapeItemMap& shapeItemsByID() const { return *m_shapeItemsByID; }
    TextItemMap& textItemsByID() { return *m_textItemsByID; }
    const TextItemMap& textItemsByID() const { return *m_textItemsByID; }
    GroupItemMap& groupItemsByID() { return *m_groupItemsByID; }
    const GroupItemMap& groupItemsByID() const { return *m_groupItemsByID; }
    ImageItemMap& imageItemsByID() { return *m_imageItemsByID; }
    const ImageItemMap& imageItemsByID() const { return *m_imageItemsByID; }
    // Adornment items take their compiled content from the preview compile through setContent.
    AdornmentItemMap& adornmentInstanceItemsByID() { return *m_adornmentInstanceItemsByID; }
    const AdornmentItemMap& adornmentInstanceItemsByID() const { return *m_adornmentInstanceItemsByID; }
    ClipItemMap& clipItemsByID() { return *m_clipItemsByID; }
    const ClipItemMap& clipItemsByID() const { return *m_clipItemsByID; }
    ClipSlotItems& clipSlotItems() { return m_clipSlotItems; }
    const ClipSlotItems& clipSlotItems() const { return m_clipSlotItems; }
    // Proxy and slash items are made and kept by the model change handler.
    ProxyItemMap& proxyItemsByID() { return *m_proxyItemsByID; }
    const ProxyItemMap& proxyItemsByID() const { return *m_proxyItemsByID; }
    SlashItemMap& slashItemsByID() { return *m_slashItemsByID; }
    const SlashItemMap& slashItemsByID() const { return *m_slashItemsByID; }

    // The maps the view model's own sync bindings keep, shared with them.
    const std::shared_ptr<ShapeItemMap>& sharedShapeItems() const { return m_shapeItemsByID; }
    const std::shared_ptr<TextItemMap>& sharedTextItems() const { return m_textItemsByID; }
    const std::shared_ptr<GroupItemMap>& sharedGroupItems() const { return m_groupItemsByID; }
    const std::shared_ptr<ImageItemMap>& sharedImageItems() const { return m_imageItemsByID; }
    const std::shared_ptr<AdornmentItemMap>& sharedAdornmentItems() const
    {
        return m_adornmentInstanceItemsByID;
    }

    // The item of the object with the identity, whatever its kind; none when it has none.
    KQCanvasCore::LayoutItemRef item(const KQFile::ModelID& modelID) const;
    std::shared_ptr<ShapeItem> item(const OrvaneCore::ShapeModel& shape) const;
    std::shared_ptr<OrvaneImageItem> item(const OrvaneCore::ImageModel& image) const;

private:
    std::shared_ptr<ShapeItemMap> m_shapeItemsByID = std::make_shared<ShapeItemMap>();
    std::shared_ptr<TextItemMap> m_textItemsByID = std::make_shared<TextItemMap>();
    std::shared_ptr<GroupItemMap> m_groupItemsByID = std::make_shared<GroupItemMap>();
    std::shared_ptr<ImageItemMap> m_imageItemsByID = std::make_shared<ImageItemMap>();
    std::shared_ptr<ClipItemMap> m_clipItemsByID = std::make_shared<ClipItemMap>();
    std::shared_ptr<AdornmentItemMap> m_adornmentInstanceItemsByID = std::make_shared<AdornmentItemMap>();
    ClipSlotItems m_clipSlotItems;
    std::shared_ptr<ProxyItemMap> m_proxyItemsByID = std::make_shared<ProxyItemMap>();
    std::shared_ptr<SlashItemMap> m_slashItemsByID = std::make_shared<SlashItemMap>();
};

} // namespace OrvaneAppKit

// A model class of nodes that may sit inside another node, the container items that show them and
// a binding whose parent closure parks children the way the editor does.
#pragma once

#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/tests/LayoutTestSupport.h"
#include "KQCanvasModelSync/ModelSyncBinding.h"
#include "KQFile/ModelObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ModelSyncTestSupport {

using namespace KQCanvasModelSync;
using KQFile::ModelID;

class Node final : public KQFile::CollectableModelObject {
public:
    using CollectableModelObject::CollectableModelObject;
    static KQFile::ModelType modelType() { return KQFile::ModelType("Node"); }
    static std::shared_ptr<Node> make(std::optional<ModelID> parent = std::nullopt)
    {
        auto node = std::make_shared<Node>(ModelID::random(modelType()));
        node->parentID = std::move(parent);
        return node;
    }
    std::shared_ptr<KQFile::CollectableModelObject> clone() const override { return make(parentID); }

    std::optional<ModelID> parentID;
    std::string name;
    bool visible = true;
};

class NodeItem final : public KQCanvasCore::BaseContainerItem {
public:
    explicit NodeItem(const platform::UUID& parent)
        : BaseContainerItem(platform::UUID::random(), parent)
    {
    }
    std::vector<std::string> updates;
};

using Binding = ModelSyncBinding<Node, NodeItem>;
using Change = KQFile::ModelCollectionChange<Node>;

struct SyncFixture {
    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine
        = std::make_shared<KQCanvasCore::BaseLayoutEngine>();
    std::shared_ptr<LayoutTestSupport::Recorder> recorder
        = std::make_shared<LayoutTestSupport::Recorder>(*engine);
    std::shared_ptr<Binding::Map> map = std::make_shared<Binding::Map>();
    int parks = 0;
    int creates = 0;
    std::shared_ptr<NodeItem> adoptable;
    std::shared_ptr<Binding> binding;
    std::unordered_map<platform::UUID, std::shared_ptr<Node>> modelOfItem;

    SyncFixture()
    {
        binding = Binding::make(
            engine, map, [](const Node& node) { return node.visible; },
            [this](const Node&) { return std::exchange(adoptable, nullptr); },
            [this](const Node& node) {
                ++creates;
                auto item = std::make_shared<NodeItem>(engine->defaultLayer()->id());
                modelOfItem[item->id()] = std::static_pointer_cast<Node>(
                    std::const_pointer_cast<KQFile::CollectableModelObject>(node.shared_from_this()));
                return item;
            },
            [](NodeItem& item, const Node&, const std::optional<std::string>& key) {
                item.updates.push_back(key.value_or("-"));
            },
            [this](const NodeItem& item) { return parentOf(item); });
    }

    SyncParent parentOf(const NodeItem& item)
    {
        const auto& node = modelOfItem.at(item.id());
        if (!node->parentID)
            return SyncParent::defaultLayer();
        if (auto parentItem = (*map)[*node->parentID])
            return SyncParent::engineContainer(parentItem->id());
        return SyncParent::pending(
            [this, parent = *node->parentID, child = item.id()](SyncParent::Retry retry) {
                ++parks;
                map->whenBound(parent, KQFile::ParkedWorkToken(child), [retry](NodeItem&) { retry(); });
            });
    }

    std::shared_ptr<NodeItem> itemOf(const Node& node) const { return (*map)[node.id()]; }
    int notificationsWith(bool KQCanvasCore::LayoutContext::*flag) const
    {
        int count = 0;
        for (const auto& context : recorder->posted)
            count += context.*flag ? 1 : 0;
        return count;
    }
};

} // namespace ModelSyncTestSupport

// Keeps the canvas items of one model class in step with its objects: creates and binds an item
// when an object appears, applies in-place changes, places each item under its parent (parking the
// move while the parent's item does not exist yet) and removes it when the object goes. A change
// group is applied with one engine add, one remove and one modification notice.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasModelSync/SyncParent.h"
#include "KQFile/ModelCollectionChange.h"
#include "KQFile/ModelItemMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KQCanvasModelSync {

// A single change goes straight to the engine. A group is first collected into lists, with the map
// updated on the way, and then handed over in batches. Both paths place items through reparent,
// which asks the parent closure again on every call, so a move follows the closure's present
// answer and not the change itself. The map decides what a change means: an insertion does nothing
// for an object already bound, and a change or deletion does nothing for one that is not.
template<class Model, class Item>
requires std::derived_from<Model, KQFile::CollectableModelObject> && std::derived_from<Item,
    KQCanvasCore::LayoutItem>
class ModelSyncBinding : public std::enable_shared_from_this<ModelSyncBinding<Model, Item>> {
public:
    using Map = KQFile::ModelItemMap<Item>;
    using ItemRef = std::shared_ptr<Item>;
    using ModelRef = std::shared_ptr<Model>;
    using Change = KQFile::ModelCollectionChange<Model>;
    using ShouldMaterialise = std::function<bool(const Model&)>;
    using Adopt = std::function<ItemRef(const Model&)>;
    using Create = std::function<ItemRef(const Model&)>;
    using Update = std::function<void(Item&, const Model&, const std::optional<std::string>&)>;
    using Parent = std::function<SyncParent(const Item&)>;

    // Made shared so that parked retries can hold the binding weakly.
    static std::shared_ptr<ModelSyncBinding> make(std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine,
        std::shared_ptr<Map> map, ShouldMaterialise shouldMaterialise, Adopt adopt, Create create,
        Update update, Parent parent)
    {
        // The constructor is private, which std::make_shared cannot reach, hence the plain new.
        return std::shared_ptr<ModelSyncBinding>(
            new ModelSyncBinding(std::move(engine), std::move(map), std::move(shouldMaterialise),
                std::move(adopt), std::move(create), std::move(update), std::move(parent)));
    }

    const std::shared_ptr<Map>& map() const { return m_map; }
    const std::shared_ptr<KQCanvasCore::BaseLayoutEngine>& engine() const { return m_engine; }

    // On return the object's item is bound, unless the object gets none.
    void materialise(const Model& object)
    {
        // The lookup comes first, so a repeated insertion ends here without asking the predicate
        // or any later closure.
        if ((*m_map)[object.id()] || !m_shouldMaterialise(object))
            return;
        // An adopted item skips the engine add, so adopt has to answer with an item the engine
        // already holds. A null answer leads to create.
        ItemRef item = m_adopt ? m_adopt(object) : nullptr;
        if (!item) {
            item = m_create(object);
            m_engine->add({item});
        }
        // Binding with a flush runs moves parked until this object had an item, and those put
        // children under it. The item must therefore be in the engine before this line.
        m_map->bind(item, object.id(), KQFile::FlushingParkedWork::yes);
        reparent(item);
    }

    void reparent(const ItemRef& item)
    {
        SyncParent answer = m_parent(*item);
        // Unchanged matches no branch and leaves the item where it is. Pending moves nothing yet
        // either: it parks a retry that knows the item by its id.
        std::visit(
            [&](auto& where) {
                using Answer = std::decay_t<decltype(where)>;
                if constexpr (std::is_same_v<Answer, SyncParent::EngineContainer>)
                    m_engine->reparent({item}, where.id);
                else if constexpr (std::is_same_v<Answer, SyncParent::DefaultLayer>)
                    m_engine->reparent({item}, m_engine->defaultLayer()->id());
                else if constexpr (std::is_same_v<Answer, SyncParent::Pending>)
                    where.park(retry(item->id()));
            },
            answer.value);
    }

    void apply(const Change& change)
    {
        using Kind = typename Change::Kind;
        switch (change.kind) {
        case Kind::inserted:
            if (change.object)
                materialise(*change.object);
            return;
        case Kind::deleted:
            if (change.object) {
                // The answer is tested twice, for itself and for the item inside it, so the engine
                // is never handed a null item.
                if (auto removed = m_map->removeBinding(*change.object); removed && *removed)
                    m_engine->remove({*removed});
            }
            return;
        case Kind::changed:
            if (change.object) {
                if (ItemRef item = (*m_map)[change.object->id()]) {
                    // The notice goes out last, when the item has its new values and its new
                    // place.
                    m_update(*item, *change.object, change.key);
                    reparent(item);
                    m_engine->modified({item});
                }
            }
            return;
        case Kind::group:
            applyGroup(change);
            return;
        }
    }

private:
    ModelSyncBinding(std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine, std::shared_ptr<Map> map,
        ShouldMaterialise shouldMaterialise, Adopt adopt, Create create, Update update, Parent parent)
        : m_map(std::move(map))
        , m_engine(std::move(engine))
        , m_shouldMaterialise(std::move(shouldMaterialise))
        , m_adopt(std::move(adopt))
        , m_create(std::move(create))
        , m_update(std::move(update))
        , m_parent(std::move(parent))
    {
    }

    // What one group, nested groups included, leaves for the engine. An object changed twice is
    // listed twice in updated and toReparent, yet still falls under the one modification notice.
    struct GroupLists {
        KQCanvasCore::LayoutItems created;
        KQCanvasCore::LayoutItems removed;
        KQCanvasCore::LayoutItems updated;
        std::vector<ItemRef> toReparent;
    };

    // Nothing is looked up before the retry runs, and nothing is kept alive by it.
    SyncParent::Retry retry(const platform::UUID& itemID)
    {
        std::weak_ptr<ModelSyncBinding> weakBinding = this->weak_from_this();
        std::weak_ptr<KQCanvasCore::BaseLayoutEngine> weakEngine = m_engine;
        // The retry ends quietly if the binding or engine has gone, or if the id no longer leads
        // to an Item. Otherwise it goes through reparent, so the parent is asked again and the
        // move may be parked once more.
        return [weakBinding, weakEngine, itemID] {
            auto binding = weakBinding.lock();
            auto engine = weakEngine.lock();
            if (!binding || !engine)
                return;
            if (auto item = std::dynamic_pointer_cast<Item>(engine->itemWithID(itemID)))
                binding->reparent(item);
        };
    }

    void collect(const Change& change, GroupLists& lists)
    {
        using Kind = typename Change::Kind;
        switch (change.kind) {
        case Kind::inserted: {
            // Bindings are made while collecting, so a second insertion of the same object later
            // in the group stops here, and a later change or deletion finds the item.
            if (!change.object || (*m_map)[change.object->id()] || !m_shouldMaterialise(*change.object))
                return;
            if (ItemRef adopted = m_adopt ? m_adopt(*change.object) : nullptr) {
                m_map->bind(adopted, change.object->id(), KQFile::FlushingParkedWork::no);
                lists.toReparent.push_back(adopted);
                return;
            }
            ItemRef created = m_create(*change.object);
            // No flush yet: the created item joins the engine after collecting ends, and a parked
            // child moved now would be sent to a container the engine does not have.
            m_map->bind(created, change.object->id(), KQFile::FlushingParkedWork::no);
            lists.created.push_back(created);
            lists.toReparent.push_back(created);
            return;
        }
        case Kind::deleted:
            if (change.object) {
                // An item created earlier in the same group stays in the created list too, so it
                // is added and then removed.
                if (auto removed = m_map->removeBinding(*change.object); removed && *removed)
                    lists.removed.push_back(*removed);
            }
            return;
        case Kind::changed:
            if (change.object) {
                if (ItemRef item = (*m_map)[change.object->id()]) {
                    m_update(*item, *change.object, change.key);
                    lists.updated.push_back(item);
                    lists.toReparent.push_back(item);
                }
            }
            return;
        case Kind::group:
            for (const Change& element : change.changes)
                collect(element, lists);
            return;
        }
    }

    void applyGroup(const Change& group)
    {
        GroupLists lists;
        collect(group, lists);
        if (!lists.created.empty())
            m_engine->add(lists.created);
        // By now the group's new items are both bound and in the engine, so parked moves can find
        // their parents. This also runs for a group without elements.
        m_map->flushParkedWork();
        // Placing waits until the whole group is bound, so a child listed before its parent still
        // finds the parent's item.
        for (const ItemRef& item : lists.toReparent)
            reparent(item);
        // Removal follows the moves, so an item changing parent leaves its old container before
        // that container is taken out.
        if (!lists.removed.empty())
            m_engine->remove(lists.removed);
        if (!lists.updated.empty())
            m_engine->modified(lists.updated);
    }

    std::shared_ptr<Map> m_map;
    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> m_engine;
    ShouldMaterialise m_shouldMaterialise;
    // May be empty, in which case items are always created. The other closures are called without
    // such a check and must be set.
    Adopt m_adopt;
    Create m_create;
    Update m_update;
    Parent m_parent;
};

} // namespace KQCanvasModelSync

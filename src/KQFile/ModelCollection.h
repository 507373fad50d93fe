#pragma once

// The store of every object of one model class in one document, keyed by identifier. Insertions
// and deletions register their inverse for undo, a deletion applies the delete rules of every
// collection that links to the deleted object, an inverse index answers "who links here" without
// scanning, and every change is announced on the collection's change stream, batched while change
// groups are open. Collections live in std::shared_ptr (create()) and on the main thread.

#include "KQFile/ChangeGroupScope.h"
#include "KQFile/ModelCollectionChange.h"
#include "KQFile/ModelCollectionDisableFlags.h"
#include "KQFile/ModelCollectionProtocol.h"
#include "KQFile/ModelObject.h"
#include "KQFile/RelationshipDescriptor.h"
#include "platform/foundation/ChangeStream.h"
#include "platform/foundation/UndoManager.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KQFile {

enum class IsNew { no, yes };
enum class Notify { no, yes };

class AnyModelCollection;

template<ModelClass E>
class ModelCollection final : public ModelCollectionProtocol,
                              public std::enable_shared_from_this<ModelCollection<E>> {
    struct CreationToken { };

public:
    using Element = E;
    using Change = ModelCollectionChange<E>;
    using Descriptor = RelationshipDescriptor<E>;

    explicit ModelCollection(CreationToken)
        : m_descriptors(descriptorsOfElementClass())
    {
    }
    static std::shared_ptr<ModelCollection> create()
    {
        return std::make_shared<ModelCollection>(CreationToken {});
    }

    ModelType modelType() const { return E::modelType(); }

    std::shared_ptr<E> objectWithID(const ModelID& id) const
    {
        const auto found = m_storage.find(id);
        return found == m_storage.end() ? nullptr : found->second;
    }

    // Every stored object, in no defined order.
    std::vector<std::shared_ptr<E>> all() const
    {
        std::vector<std::shared_ptr<E>> objects;
        objects.reserve(m_storage.size());
        for (const auto& [id, object] : m_storage)
            objects.push_back(object);
        return objects;
    }

    std::size_t count() const { return m_storage.size(); }

    // Makes an object with the identifier (a fresh one when none is given), lets the setup function
    // change it while it is still in no collection, then inserts it as new.
    std::shared_ptr<E> newObject(std::optional<ModelID> id = std::nullopt,
        const std::function<void(E&)>& setup = {}) requires Initializable<E>
    {
        auto object = std::make_shared<E>(id ? std::move(*id) : ModelID::random(E::modelType()));
        if (setup)
            setup(*object);
        insert(object, IsNew::yes);
        return object;
    }

    void insert(const std::shared_ptr<E>& object, IsNew isNew)
    {
        if (!object || object->id().type != E::modelType())
            return;
        auto [slot, inserted] = m_storage.try_emplace(object->id(), object);
        noteChange();
        if (!inserted && slot->second != object) {
            // The replaced object's links leave the index with it; otherwise a later deletion of
            // one of its targets would nullify or cascade into the new object.
            auto replaced = std::exchange(slot->second, object);
            unindex(*replaced);
            replaced->setCollection({});
            if (!m_disableFlags.contains(ModelCollectionDisableFlags::change()))
                recordChange(Change::deleted(std::move(replaced)));
        }
        object->setCollection(this->weak_from_this());
        index(*object);
        if (!m_disableFlags.contains(ModelCollectionDisableFlags::undo())) {
            registerUndo([object](ModelCollection& collection) {
                collection.deleteObject(std::static_pointer_cast<CollectableModelObject>(object));
            });
        }
        if (isNew == IsNew::yes)
            object->awakeFromInsert();
        if (!m_disableFlags.contains(ModelCollectionDisableFlags::change()))
            recordChange(Change::inserted(object));
    }

    // Deletes an object of the element class: its delete rules run in every collection of the
    // controller, its re-insertion is registered for undo. Anything else, or an object that is not
    // stored, is ignored.
    void deleteObject(const std::shared_ptr<CollectableModelObject>& anyObject) override
    {
        auto object = std::dynamic_pointer_cast<E>(anyObject);
        if (!object)
            return;
        const auto found = m_storage.find(object->id());
        if (found == m_storage.end())
            return;
        // A deletion acts on what is stored under the identifier, even when handed a stale copy.
        object = found->second;
        object->willDelete();
        m_storage.erase(object->id());
        noteChange();
        unindex(*object);
        if (!m_disableFlags.contains(ModelCollectionDisableFlags::deleteRules())) {
            if (auto owner = controller())
                detail::applyDeleteRulesInEveryCollection(*owner, object->id());
        }
        if (!m_disableFlags.contains(ModelCollectionDisableFlags::undo())) {
            registerUndo([object](ModelCollection& collection) { collection.insert(object, IsNew::no); });
        }
        if (!m_disableFlags.contains(ModelCollectionDisableFlags::change()))
            recordChange(Change::deleted(object));
        object->setCollection({});
    }

    // Drops every object without delete rules or undo; with notification, their `deleted` records
    // go out as one group.
    void removeAll(Notify notify)
    {
        if (m_storage.empty())
            return;
        auto objects = all();
        m_storage.clear();
        noteChange();
        m_inverseIndex.clear();
        for (const auto& object : objects)
            object->setCollection({});
        if (notify == Notify::yes && !m_disableFlags.contains(ModelCollectionDisableFlags::change())) {
            pushChangeGroup();
            for (auto& object : objects)
                recordChange(Change::deleted(std::move(object)));
            popChangeGroup();
        }
    }

    void notifyChange(const std::shared_ptr<CollectableModelObject>& anyObject, std::string_view key) override
    {
        // Counted also when nothing is reported: the document changed all the same.
        if (!anyObject)
            noteChange();
        else if (auto owner = controller())
            detail::noteValueChange(*owner, anyObject->id(), key);
        if (m_disableFlags.contains(ModelCollectionDisableFlags::change()))
            return;
        if (auto object = std::dynamic_pointer_cast<E>(anyObject))
            recordChange(Change::changed(std::move(object), std::string(key)));
    }

    void relationshipDidChange(const CollectableModelObject& object, std::string_view key,
        const std::optional<ModelID>& from, const std::optional<ModelID>& to) override
    {
        const auto found = m_storage.find(object.id());
        if (found == m_storage.end() || found->second.get() != &object || from == to)
            return;
        if (from)
            removeFromIndex(key, *from, object.id());
        if (to)
            m_inverseIndex[std::string(key)][*to].insert(object.id());
    }

    // The stored objects whose link of that name points at the target, by identifier text.
    std::vector<std::shared_ptr<E>> sourcesReferencing(
        const ModelID& target, std::string_view relationshipName) const
    {
        std::vector<std::shared_ptr<E>> sources;
        forEachSourceReferencing(
            target, relationshipName, [&](const std::shared_ptr<E>& object) { sources.push_back(object); });
        return sources;
    }

    // Calls visit(const std::shared_ptr<E>&) with each object sourcesReferencing() would list, in
    // that order, straight from the index: a walk over a container of a thousand children then
    // copies nothing. visit must leave this collection's objects and links as they are.
    template<class Visitor>
    void forEachSourceReferencing(
        const ModelID& target, std::string_view relationshipName, Visitor&& visit) const
    {
        const auto relationship = m_inverseIndex.find(relationshipName);
        if (relationship == m_inverseIndex.end())
            return;
        const auto sources = relationship->second.find(target);
        if (sources == relationship->second.end())
            return;
        for (const ModelID& id : sources->second) {
            if (const auto found = m_storage.find(id); found != m_storage.end())
                visit(std::as_const(found->second));
        }
    }

    void rebuildRelationshipIndex()
    {
        m_inverseIndex.clear();
        for (const auto& [id, object] : m_storage)
            index(*object);
    }

    void pushChangeGroup() { m_changeGroupStack.emplace_back(); }

    void popChangeGroup()
    {
        if (m_changeGroupStack.empty())
            return;
        auto changes = std::move(m_changeGroupStack.back());
        m_changeGroupStack.pop_back();
        if (changes.empty())
            return;
        recordChange(Change::group(std::move(changes)));
    }

    // A change group of this collection only, closed when the value goes away.
    ChangeGroupScope<ModelCollection> openChangeGroup() { return ChangeGroupScope<ModelCollection>(*this); }

    std::shared_ptr<ModelController> controller() const override { return m_controller.lock(); }
    void setController(std::weak_ptr<ModelController> controller) override
    {
        m_controller = std::move(controller);
    }

    ModelCollectionDisableFlags disableFlags() const { return m_disableFlags; }
    void setDisableFlags(ModelCollectionDisableFlags flags) { m_disableFlags = flags; }
    bool isUndoDisabled() const override
    {
        return m_disableFlags.contains(ModelCollectionDisableFlags::undo());
    }

    platform::ChangeStream<Change>& changePublisher() { return m_changePublisher; }

private:
    friend class AnyModelCollection;

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept
        {
            return std::hash<std::string_view> {}(text);
        }
    };
    struct TextOrder {
        bool operator()(const ModelID& a, const ModelID& b) const { return textOrderLess(a, b); }
    };
    // Kept in text order, so that a lookup of who links here, which the compile makes for every
    // container on every pass, copies the sources instead of sorting them again.
    using SourceSet = std::set<ModelID, TextOrder>;
    using TargetMap = std::unordered_map<ModelID, SourceSet>;
    using InverseIndex = std::unordered_map<std::string, TargetMap, TextHash, std::equal_to<>>;

    static std::vector<Descriptor> descriptorsOfElementClass()
    {
        if constexpr (requires { E::relationshipDescriptors(); })
            return E::relationshipDescriptors();
        else
            return {};
    }

    // Moves the document's change count on.
    void noteChange()
    {
        if (auto owner = controller())
            detail::noteChange(*owner);
    }

    void recordChange(Change change)
    {
        if (m_changeGroupStack.empty())
            m_changePublisher.send(std::move(change));
        else
            m_changeGroupStack.back().push_back(std::move(change));
    }

    template<class Action> void registerUndo(Action action)
    {
        auto owner = controller();
        if (!owner)
            return;
        platform::UndoManager* undoManager = detail::undoManagerOf(*owner);
        if (!undoManager)
            return;
        std::weak_ptr<ModelCollection> weakSelf = this->weak_from_this();
        undoManager->registerUndo(this, [weakSelf, action = std::move(action)] {
            if (auto collection = weakSelf.lock())
                action(*collection);
        });
    }

    void index(const E& object)
    {
        for (const auto& descriptor : m_descriptors) {
            if (auto target = descriptor.getID(object))
                m_inverseIndex[descriptor.name][*target].insert(object.id());
        }
    }

    void unindex(const E& object)
    {
        for (const auto& descriptor : m_descriptors) {
            if (auto target = descriptor.getID(object))
                removeFromIndex(descriptor.name, *target, object.id());
        }
    }

    // Removes one source and prunes the entries it leaves empty.
    void removeFromIndex(std::string_view name, const ModelID& target, const ModelID& source)
    {
        const auto relationship = m_inverseIndex.find(name);
        if (relationship == m_inverseIndex.end())
            return;
        const auto sources = relationship->second.find(target);
        if (sources == relationship->second.end())
            return;
        sources->second.erase(source);
        if (sources->second.empty())
            relationship->second.erase(sources);
        if (relationship->second.empty())
            m_inverseIndex.erase(relationship);
    }

    std::vector<ModelID> sortedSourceIDs(const ModelID& target, std::string_view name) const
    {
        std::vector<ModelID> ids;
        const auto relationship = m_inverseIndex.find(name);
        if (relationship == m_inverseIndex.end())
            return ids;
        const auto sources = relationship->second.find(target);
        if (sources == relationship->second.end())
            return ids;
        ids.assign(sources->second.begin(), sources->second.end());
        return ids;
    }

    // Runs this collection's delete rules for a deleted identifier on its own sources.
    void applyDeleteRules(const ModelID& deletedID)
    {
        if (m_disableFlags.contains(ModelCollectionDisableFlags::deleteRules()))
            return;
        for (const auto& descriptor : m_descriptors) {
            if (descriptor.deleteRule == DeleteRule::noAction)
                continue;
            // Copied first: nullification and cascades change the index while this runs.
            for (const auto& sourceID : sortedSourceIDs(deletedID, descriptor.name)) {
                auto source = objectWithID(sourceID);
                if (!source)
                    continue;
                if (descriptor.deleteRule == DeleteRule::nullify)
                    descriptor.setID(*source, std::nullopt);
                else
                    deleteObject(std::static_pointer_cast<CollectableModelObject>(source));
            }
        }
    }

    std::unordered_map<ModelID, std::shared_ptr<E>> m_storage;
    std::vector<std::vector<Change>> m_changeGroupStack;
    InverseIndex m_inverseIndex;
    std::weak_ptr<ModelController> m_controller;
    ModelCollectionDisableFlags m_disableFlags;
    platform::ChangeStream<Change> m_changePublisher;
    std::vector<Descriptor> m_descriptors;
};

} // namespace KQFile

#pragma once

// A collection with its element class hidden, so that a controller keeps all of a document's
// collections in one map and the reader, writer and delete rules can work on each of them. It holds
// the typed collection strongly and forwards to it, objects seen as CollectableModelObject.

#include "KQFile/ModelCollection.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace KQFile {

class AnyModelCollection {
public:
    using Object = std::shared_ptr<CollectableModelObject>;

    template<ModelClass E> explicit AnyModelCollection(std::shared_ptr<ModelCollection<E>> collection);

    const ModelType& modelType() const { return m_modelType; }

    Object objectWithID(const ModelID& id) const { return m_objectWithID(id); }
    std::vector<Object> all() const { return m_all(); }
    void pushChangeGroup() { m_pushChangeGroup(); }
    void popChangeGroup() { m_popChangeGroup(); }
    // A change group of the wrapped collection only, closed when the value goes away.
    ChangeGroupScope<AnyModelCollection> openChangeGroup()
    {
        return ChangeGroupScope<AnyModelCollection>(*this);
    }
    void setController(std::weak_ptr<ModelController> controller)
    {
        m_collection->setController(std::move(controller));
    }
    ModelCollectionDisableFlags disableFlags() const { return m_getDisableFlags(); }
    void setDisableFlags(ModelCollectionDisableFlags flags) { m_setDisableFlags(flags); }
    // Objects of another class are ignored.
    void deleteObject(const Object& object) { m_collection->deleteObject(object); }
    void removeAll(Notify notify) { m_removeAll(notify); }
    // Makes an object with default values and inserts it as not new; nothing when the identifier
    // names another type or the element class cannot be made from an identifier.
    Object createObject(const ModelID& id) { return m_createObject(id); }
    void notifyChange(const Object& object, std::string_view key) { m_collection->notifyChange(object, key); }
    std::vector<Object> sourcesReferencing(const ModelID& target, std::string_view relationshipName) const
    {
        return m_sourcesReferencing(target, relationshipName);
    }
    void rebuildRelationshipIndex() { m_rebuildRelationshipIndex(); }

    // The typed collection, when its element class is E.
    template<ModelClass E> std::shared_ptr<ModelCollection<E>> typed() const
    {
        return std::dynamic_pointer_cast<ModelCollection<E>>(m_collection);
    }

    // Runs the wrapped collection's delete rules for an identifier deleted somewhere in the document.
    void applyDeleteRules(const ModelID& deletedID) { m_applyDeleteRules(deletedID); }

private:
    ModelType m_modelType;
    std::shared_ptr<ModelCollectionProtocol> m_collection;
    std::function<Object(const ModelID&)> m_objectWithID;
    std::function<std::vector<Object>()> m_all;
    std::function<void()> m_pushChangeGroup;
    std::function<void()> m_popChangeGroup;
    std::function<ModelCollectionDisableFlags()> m_getDisableFlags;
    std::function<void(ModelCollectionDisableFlags)> m_setDisableFlags;
    std::function<void(Notify)> m_removeAll;
    std::function<Object(const ModelID&)> m_createObject;
    std::function<std::vector<Object>(const ModelID&, std::string_view)> m_sourcesReferencing;
    std::function<void()> m_rebuildRelationshipIndex;
    std::function<void(const ModelID&)> m_applyDeleteRules;
};

template<ModelClass E>
AnyModelCollection::AnyModelCollection(std::shared_ptr<ModelCollection<E>> collection)
    : m_modelType(collection->modelType())
    , m_collection(collection)
{
    ModelCollection<E>* typed = collection.get();
    m_objectWithID = [typed](const ModelID& id) -> Object { return typed->objectWithID(id); };
    m_all = [typed] {
        auto all = typed->all();
        std::vector<Object> objects;
        objects.reserve(all.size());
        for (auto& object : all)
            objects.push_back(std::move(object));
        return objects;
    };
    m_pushChangeGroup = [typed] { typed->pushChangeGroup(); };
    m_popChangeGroup = [typed] { typed->popChangeGroup(); };
    m_getDisableFlags = [typed] { return typed->disableFlags(); };
    m_setDisableFlags = [typed](ModelCollectionDisableFlags flags) { typed->setDisableFlags(flags); };
    m_removeAll = [typed](Notify notify) { typed->removeAll(notify); };
    m_createObject = [typed](const ModelID& id) -> Object {
        if constexpr (Initializable<E>) {
            if (id.type != E::modelType())
                return nullptr;
            auto object = std::make_shared<E>(id);
            typed->insert(object, IsNew::no);
            return object;
        } else {
            return nullptr;
        }
    };
    m_sourcesReferencing = [typed](const ModelID& target, std::string_view name) {
        auto sources = typed->sourcesReferencing(target, name);
        std::vector<Object> objects;
        objects.reserve(sources.size());
        for (auto& object : sources)
            objects.push_back(std::move(object));
        return objects;
    };
    m_rebuildRelationshipIndex = [typed] { typed->rebuildRelationshipIndex(); };
    m_applyDeleteRules = [typed](const ModelID& id) { typed->applyDeleteRules(id); };
}

} // namespace KQFile

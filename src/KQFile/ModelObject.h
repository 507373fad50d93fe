#pragma once

// What a model class supplies so that a collection can store, link, delete, undo, announce and code
// its objects. Model objects are reference objects owned through std::shared_ptr; a collection
// holds its objects strongly and each object holds its collection weakly.
//
// A model class derives from ModelObjectCoding (or CollectableModelObject when it is never
// written), has `static ModelType modelType()`, a constructor from a ModelID (which makes an object
// with default values), clone(), and, when it has links, `static std::vector<RelationshipDescriptor<Self>>
// relationshipDescriptors()`. Its property setters skip a value KQEquality finds equal, store the
// new value, register the old one for undo and report the change with
// didChange(key), or for a link didChangeRelationship(name, old, new); registerUndo() does the
// registration.

#include "KQFile/ModelCodingError.h"
#include "KQFile/ModelID.h"
#include "KQFile/ObjectValue.h"
#include "platform/foundation/UndoManager.h"

#include <concepts>
#include <expected>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KQFile {

class ModelCollectionProtocol;
class ModelController;

class ModelObject {
public:
    explicit ModelObject(ModelID id)
        : m_id(std::move(id))
    {
    }
    virtual ~ModelObject() = default;
    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;

    // Fixed for the object's life; its type is the class's modelType().
    const ModelID& id() const { return m_id; }

private:
    const ModelID m_id;
};

class CollectableModelObject : public ModelObject,
                               public std::enable_shared_from_this<CollectableModelObject> {
public:
    using ModelObject::ModelObject;

    // The collection the object lives in; absent while it is in none. Collections set it.
    std::shared_ptr<ModelCollectionProtocol> collection() const { return m_collection.lock(); }
    void setCollection(std::weak_ptr<ModelCollectionProtocol> collection)
    {
        m_collection = std::move(collection);
    }

    // Called once when a new object enters its collection.
    virtual void awakeFromInsert() { }
    // Called on every object after a document has been read.
    virtual void awakeFromLoad() { }
    // Called at the start of a deletion, while the object is still stored and linked.
    virtual void willDelete() { }
    // Reports a property change to the collection, when there is one.
    virtual void didChange(std::string_view key);
    virtual void didChangeRelationship(std::string_view key);

    // A new object of the same class with a fresh identifier and copies of every stored value,
    // link identifiers included; the copy is in no collection.
    virtual std::shared_ptr<CollectableModelObject> clone() const = 0;

    // The controller of the object's collection, if both exist.
    std::shared_ptr<ModelController> modelController() const;

    // Moves the object's inverse-index entry for the link, then reports the change.
    void didChangeRelationship(
        std::string_view key, const std::optional<ModelID>& from, const std::optional<ModelID>& to);

    // The objects of class U whose link, read by `getID`, names this object. Scans U's collection.
    template<class U, class Getter> std::vector<std::shared_ptr<U>> relationship(Getter getID) const;

    // The objects of class U that link to this object through the relationship of that name,
    // ordered by their identifier texts; answered from U's inverse index.
    template<class U> std::vector<std::shared_ptr<U>> inverse(std::string_view relationshipName) const;
    // Calls visit(const std::shared_ptr<U>&) with each object inverse<U>() would list, in that
    // order, without building the list; visit must leave U's collection as it is. Defined in
    // ModelController.h, which callers include.
    template<class U, class Visitor>
    void forEachInverse(std::string_view relationshipName, Visitor&& visit) const;

protected:
    // The undo manager a property setter registers the old value with: the controller's, when the
    // object is in a collection whose undo is not switched off; otherwise none.
    platform::UndoManager* undoManagerForRegistration() const;

    // Registers an undo action for this object (of class Self) when undo is on; the action runs
    // only while the object is alive.
    template<class Self, class Action> void registerUndo(Action action)
    {
        platform::UndoManager* undoManager = undoManagerForRegistration();
        if (!undoManager)
            return;
        std::weak_ptr<Self> weakSelf = std::static_pointer_cast<Self>(shared_from_this());
        undoManager->registerUndo(this, [weakSelf, action = std::move(action)] {
            if (auto self = weakSelf.lock())
                action(*self);
        });
    }

private:
    std::vector<std::shared_ptr<CollectableModelObject>> objectsOfType(const ModelType& type) const;
    std::vector<std::shared_ptr<CollectableModelObject>> sourcesReferencingThis(
        const ModelType& type, std::string_view relationshipName) const;

    std::weak_ptr<ModelCollectionProtocol> m_collection;
};

class ModelObjectCoding : public CollectableModelObject {
public:
    using CollectableModelObject::CollectableModelObject;

    // The stored values as an object dictionary (how single values are coded is KQValueCoding's).
    virtual std::expected<ObjectDictionary, ModelCodingError> encode() const = 0;
    // Sets the stored values from such a dictionary; fields it lacks keep their values.
    virtual std::expected<void, ModelCodingError> decode(const ObjectDictionary& dictionary) = 0;
};

// A model class as the collections need it.
template<class T>
concept ModelClass = std::derived_from<T, CollectableModelObject> && requires
{
    {
        T::modelType()
        } -> std::convertible_to<ModelType>;
};

// A model class that collections can create from an identifier with default values.
template<class T>
concept Initializable = ModelClass<T> && std::constructible_from<T, ModelID>;

template<class U, class Getter>
std::vector<std::shared_ptr<U>> CollectableModelObject::relationship(Getter getID) const
{
    std::vector<std::shared_ptr<U>> result;
    for (auto& object : objectsOfType(U::modelType())) {
        auto typed = std::dynamic_pointer_cast<U>(object);
        if (!typed)
            continue;
        const std::optional<ModelID> target = std::invoke(getID, *typed);
        if (target && *target == id())
            result.push_back(std::move(typed));
    }
    return result;
}

template<class U>
std::vector<std::shared_ptr<U>> CollectableModelObject::inverse(std::string_view relationshipName) const
{
    std::vector<std::shared_ptr<U>> result;
    for (auto& object : sourcesReferencingThis(U::modelType(), relationshipName)) {
        if (auto typed = std::dynamic_pointer_cast<U>(std::move(object)))
            result.push_back(std::move(typed));
    }
    return result;
}

} // namespace KQFile

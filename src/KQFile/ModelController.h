#pragma once

// The owner of a document's collections: one per model class, each registered so that deletions
// reach every collection's delete rules, with the document's settings and undo manager. A
// document's model controller derives from it and lives in a std::shared_ptr (collections hold it
// weakly); everything runs on the main thread.

#include "KQFile/AnyModelCollection.h"
#include "KQFile/ChangeGroupScope.h"
#include "KQFile/ModelSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
class UndoManager;
}

namespace KQFile {

class ModelController : public std::enable_shared_from_this<ModelController> {
public:
    using CollectionMap = std::unordered_map<ModelType, std::shared_ptr<AnyModelCollection>>;

    ModelController();
    virtual ~ModelController() = default;

    // Where collections and model setters register undo actions; none means nothing is registered.
    virtual platform::UndoManager* undoManager() const = 0;

    const ModelSettings& settings() const { return m_settings; }
    void setSettings(ModelSettings settings)
    {
        m_settings = std::move(settings);
        noteChange();
    }

    // Moves on with every change of the document: any object's setter or link, an insertion or a
    // deletion (undo and redo included, with or without change reports or undo registration), a
    // decode into a stored object, a load and a change of settings. It never comes back and no two
    // documents share one, so a reader that kept what it derived from the whole document at one
    // count may use it for as long as the document still has that count.
    std::uint64_t changeCount() const { return m_changeCount; }
    // Called by the collections and objects on every change; main thread.
    void noteChange();

    // One change of an object's stored value, reported under its key, and the count it moved to.
    struct ValueChange {
        ModelID object;
        std::string key;
        std::uint64_t changeCount = 0;
    };
    // A change of one stored value of the object: the count moves on as for any change, and the
    // change is listed until something other than a value change happens (or too many pile up),
    // so that a reader that kept what it derived at an earlier count may mend just those objects.
    void noteValueChange(const ModelID& object, std::string_view key);
    // The changes after `count`, oldest first, when every change since then was a value change
    // still listed; nothing otherwise.
    std::optional<std::span<const ValueChange>> valueChangesSince(std::uint64_t count) const;

    const CollectionMap& allCollections() const { return m_collections; }

    // Adopts the collection: wraps it, makes this controller its owner and keeps it under its
    // model type. The controller must already be owned by a std::shared_ptr.
    template<ModelClass E> void registerCollection(std::shared_ptr<ModelCollection<E>> collection)
    {
        auto wrapper = std::make_shared<AnyModelCollection>(std::move(collection));
        wrapper->setController(weak_from_this());
        m_collections[wrapper->modelType()] = std::move(wrapper);
    }

    // The class's typed collection, or nothing when the controller keeps none.
    template<ModelClass E> std::shared_ptr<ModelCollection<E>> collection() const
    {
        const auto found = m_collections.find(E::modelType());
        return found == m_collections.end() ? nullptr : found->second->template typed<E>();
    }

    // Open and close a change group in every collection.
    virtual void pushChangeGroup();
    virtual void popChangeGroup();

    // Called once after a document has been read and every object awakened.
    virtual void didFinishLoading() { }

    // Runs the body with undo registration switched off in every collection; collections whose
    // undo was already off stay off, so calls nest.
    template<class Body> decltype(auto) disableUndo(Body&& body)
    {
        const UndoSuspension suspension(*this);
        return std::forward<Body>(body)();
    }

    void removeAllObjects(Notify notify);

    // One open change group of every collection, closed when the value goes away.
    using ChangeGroup = ChangeGroupScope<ModelController>;

    ChangeGroup openChangeGroup() { return ChangeGroup(*this); }

    // Runs the body inside one change group of every collection; the group closes also when the
    // body throws.
    template<class Body> decltype(auto) performChangeGroup(Body&& body)
    {
        const ChangeGroup group(*this);
        return std::forward<Body>(body)();
    }

private:
    class UndoSuspension {
    public:
        explicit UndoSuspension(ModelController& controller);
        ~UndoSuspension();
        UndoSuspension(const UndoSuspension&) = delete;
        UndoSuspension& operator=(const UndoSuspension&) = delete;

    private:
        std::vector<std::shared_ptr<AnyModelCollection>> m_suspended;
    };

    ModelSettings m_settings;
    CollectionMap m_collections;
    std::uint64_t m_changeCount;
    // The value changes since the count the list starts at; any other change empties it.
    std::vector<ValueChange> m_valueChanges;
    std::uint64_t m_valueChangesFrom;
};

template<class U, class Visitor>
void CollectableModelObject::forEachInverse(std::string_view relationshipName, Visitor&& visit) const
{
    const auto controller = modelController();
    if (!controller)
        return;
    const auto& collections = controller->allCollections();
    const auto found = collections.find(U::modelType());
    if (found == collections.end())
        return;
    if (const auto typed = found->second->template typed<U>()) {
        typed->forEachSourceReferencing(id(), relationshipName, visit);
        return;
    }
    // The collection under U's type holds another class: keep the sources that are U, as inverse() does.
    for (auto& object : found->second->sourcesReferencing(id(), relationshipName)) {
        if (const auto typedObject = std::dynamic_pointer_cast<U>(std::move(object)))
            visit(typedObject);
    }
}

} // namespace KQFile

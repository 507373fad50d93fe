#pragma once

// The view of a collection that a model object holds as its `collection`: what the object's change
// reports and link changes need. ModelCollection adopts it.

#include "KQFile/ModelID.h"

#include <memory>
#include <optional>
#include <string_view>

namespace platform {
class UndoManager;
}

namespace KQFile {

class CollectableModelObject;
class ModelController;

class ModelCollectionProtocol {
public:
    virtual ~ModelCollectionProtocol() = default;

    virtual std::shared_ptr<ModelController> controller() const = 0;
    virtual void setController(std::weak_ptr<ModelController> controller) = 0;
    virtual bool isUndoDisabled() const = 0;

    // Records a `changed` change for an object of the element class.
    virtual void notifyChange(const std::shared_ptr<CollectableModelObject>& object, std::string_view key)
        = 0;
    // Moves a stored object's inverse-index entry for the link from one target to another.
    virtual void relationshipDidChange(const CollectableModelObject& object, std::string_view key,
        const std::optional<ModelID>& from, const std::optional<ModelID>& to)
        = 0;
    // Deletes an object of the element class with delete rules and undo.
    virtual void deleteObject(const std::shared_ptr<CollectableModelObject>& object) = 0;
};

namespace detail {

// What a collection asks of its controller, out of line so that the collection template does
// not need the controller's definition.
platform::UndoManager* undoManagerOf(const ModelController& controller);
void noteChange(ModelController& controller);
void noteValueChange(ModelController& controller, const ModelID& object, std::string_view key);
void applyDeleteRulesInEveryCollection(const ModelController& controller, const ModelID& deletedID);

} // namespace detail

} // namespace KQFile

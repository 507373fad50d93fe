// The steps the canvas items of one model object share when they are duplicated or deleted: a
// duplicate stands over a clone of the model, stacked above everything on the canvas and
// provisional until the duplication commits, and a container's duplicate holds duplicates of its
// members; a deleted item takes its model out of the document.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQFile/ModelCollectionProtocol.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace OrvaneAppKit {

class GroupableItem;

// One above the highest z-index of any item the engine holds; 0 on an empty canvas.
std::int64_t zIndexAboveEveryItem(const KQCanvasCore::BaseLayoutEngine& engine);

// Adds a duplicate to the engine as provisional until the duplication commits, stacked above the
// items of its container.
void addProvisionalCopy(
    KQCanvasCore::BaseLayoutEngine& engine, const std::shared_ptr<KQCanvasCore::LayoutItem>& copy);

// Clones the model, stacks the clone above every item, and adds the item that `makeItem` builds
// over the clone (and hands the clone to keep alive) to the engine as provisional, at the clone's
// z-order. Answers that item.
template<class Model, class MakeItem>
auto addProvisionalDuplicate(const Model& model, KQCanvasCore::BaseLayoutEngine& engine, MakeItem&& makeItem)
{
    auto clone = model.cloned();
    const std::int64_t z = zIndexAboveEveryItem(engine);
    clone->setZOrder(z);
    auto copy = makeItem(clone);
    copy->setZIndex(z);
    copy->setProvisional(true);
    engine.add({copy});
    return copy;
}

// Duplicates the members of one container that can be duplicated into another, after `adopt` has
// moved each duplicate's model to where the other container's model holds it.
void duplicateMembers(KQCanvasCore::BaseLayoutEngine& engine, const platform::UUID& from,
    const platform::UUID& into, const std::function<void(GroupableItem&)>& adopt);

// Deletes the model from the collection it belongs to; nothing when the model is gone or belongs
// to none.
template<class Model> void deleteFromItsCollection(const std::weak_ptr<Model>& model)
{
    const auto locked = model.lock();
    if (!locked)
        return;
    if (auto collection = locked->collection())
        collection->deleteObject(locked);
}

} // namespace OrvaneAppKit

// An item whose geometry follows other items: every container follows its children, and some
// editor items follow the items they name. The engine brings dependents up to date in dependency
// order. Adopted by LayoutItem subclasses, which supply the id and frame.
#pragma once

#include "platform/foundation/UUID.h"

#include <unordered_set>

namespace KQCanvasCore {

class BaseLayoutEngine;

using UUIDSet = std::unordered_set<platform::UUID>;

class LayoutDependent {
public:
    virtual ~LayoutDependent() = default;
    // The items depended on explicitly; containment needs no listing.
    virtual UUIDSet layoutDependencies() const = 0;
    // Whether layoutDependencies() answers the same for the item's whole life: the engine then
    // reads it once, not at every resolution.
    virtual bool layoutDependenciesAreFixed() const { return false; }
    virtual void layoutDependenciesDidUpdate(BaseLayoutEngine& engine) = 0;
    // Some items depended on are being removed; removed holds their ids.
    virtual void layoutDependencyRemoved(const UUIDSet& removed, BaseLayoutEngine& engine) = 0;
};

} // namespace KQCanvasCore

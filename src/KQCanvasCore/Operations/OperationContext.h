// What an application gives the canvas operations: the model mutations they ask for (replacing
// items by a new path item, deleting items), the geometry variants of its items, and where notes
// and refusals go. The defaults serve an application without variants that ignores reports.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/PathRepresentable.h"
#include "KQCanvasCore/Operations/OperationNote.h"

#include <string>
#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;
class CanvasOperation;

class OperationContext {
public:
    virtual ~OperationContext() = default;

    virtual LayoutItems selectAllTargets(BaseLayoutEngine& engine) = 0;
    virtual void deleteItems(const LayoutItems& items, BaseLayoutEngine& engine) = 0;
    // Once at the end of every default execute, after all changes.
    virtual void operationDidComplete() { }
    // One new path item with the geometry (canvas coordinates) in place of the items; like is the
    // item whose appearance and stacking place it takes over.
    virtual void replaceItems(
        const LayoutItems&, const Path&, const LayoutItemRef& /*like*/, BaseLayoutEngine&)
    {
    }
    virtual int variantCount() const { return 1; }
    virtual int displayedVariant() const { return 0; }
    // The item's outline on the canvas at the variant; by default the same for every variant.
    virtual Path canvasPath(const PathRepresentable& item, int variant, BaseLayoutEngine& engine);
    // One path per variant. By default the displayed variant's path (the index clamped into the
    // list) replaces the items; an empty list changes nothing.
    virtual void replaceItems(const LayoutItems& items, const std::vector<Path>& variants,
        const LayoutItemRef& like, BaseLayoutEngine& engine);
    virtual void reportOperationNote(const CanvasOperation&, const OperationNote&) { }
    // The operation changed nothing; the reason is a sentence for the user.
    virtual void reportInvalidOperation(const CanvasOperation&, const std::string& /*reason*/) { }
};

} // namespace KQCanvasCore

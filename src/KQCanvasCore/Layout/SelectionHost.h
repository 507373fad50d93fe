// What an engine's selection needs of the canvas it selects on: the items it finds and looks up,
// which of them may be selected, what the editing scopes and element hosts it reaches work on,
// where the selected items lie, and where it reports.
#pragma once

#include "KQCanvasCore/Layout/CanvasLayer.h"
#include "KQCanvasCore/Layout/EditingScope.h"
#include "KQCanvasCore/Layout/ElementHost.h"
#include "KQCanvasCore/Layout/ElementTransformHost.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/TranslationRecord.h"
#include "KQCanvasCore/Values/SelectionID.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace KQCanvasCore {

class SelectionHost {
public:
    // Items held and looked up.

    // The item held under the id, or null.
    virtual LayoutItemRef heldItem(const platform::UUID& id) const = 0;
    virtual const std::unordered_map<platform::UUID, LayoutItemRef>& heldItems() const = 0;
    // Changes with every addition and removal of items.
    virtual std::uint64_t heldItemsGeneration() const = 0;

    // Items and selectables found, in and outside the editing scopes.

    // The items a marquee over the rectangle takes at the top level.
    virtual LayoutItems itemsIn(const platform::Rect& rect) const = 0;
    // The item a click at the point takes at the top level, or null.
    virtual LayoutItemRef itemAt(platform::Point point) const = 0;
    virtual std::vector<SelectionID> selectablesIn(
        const EditingScope& scope, const platform::Rect& rect) const = 0;
    virtual std::optional<SelectionID> selectableAt(
        const EditingScope& scope, platform::Point point, double tolerance) const = 0;

    // Which items may be selected.

    // Whether the item or a container above it is hidden.
    virtual bool itemChainHidden(const LayoutItem& item) const = 0;
    // Never null.
    virtual CanvasLayerRef layerOf(const LayoutItem& item) const = 0;
    // The items to select when the selection would change from the one list to the other.
    virtual LayoutItems selectionToMake(const LayoutItems& from, const LayoutItems& to) = 0;

    // Element hosts.

    virtual void deleteHostElements(ElementHost& host, const std::vector<platform::UUID>& elements) = 0;
    virtual std::optional<platform::Rect> transformableElementBounds(
        const ElementTransformHost& host, const std::vector<platform::UUID>& elements) const = 0;

    // Where the selected items lie, and how the canvas shows them.

    // The union on the canvas of the items' frames under their own and parent transforms; the
    // null rectangle for none.
    virtual platform::Rect canvasBoundingBox(const LayoutItems& items) const = 0;
    // The same frames' corners on the canvas, turned back about the centre by the angle whose
    // cosine and sine are given, then bounded: the box of the items in the frame turned by it.
    virtual platform::Rect turnedCanvasBoundingBox(
        const LayoutItems& items, platform::Point centre, double cosine, double sine) const = 0;
    // What the changes delivered lately did to the items' places.
    virtual const TranslationRecord& deliveredTranslations() const = 0;
    // The items (with what is in them) and the dependents the steps of the record's epoch
    // translated.
    virtual std::span<const platform::UUID> translatedIDs() const = 0;
    // Neither inside a step of a rigid move nor inside a batch: the record tells where items are.
    virtual bool betweenMoveSteps() const = 0;
    virtual double canvasViewScale() const = 0;
    // Whether the current tool shows the handles of the selection.
    virtual bool selectionHandlesShown() const = 0;

    // Reported as it stands: merged into the batch inside one, at once outside.
    virtual void reportChange(const LayoutContext& context) = 0;

protected:
    ~SelectionHost() = default;
};

} // namespace KQCanvasCore

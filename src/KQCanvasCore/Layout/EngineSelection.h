// What is selected on one engine's canvas (items, and the elements of the host being edited), the
// boxes drawn around it, and the handles it shows. It belongs to its engine, its host: it reads the
// engine's items and scopes, asks the engine which items may be selected, and reports through the
// engine.
#pragma once

#include "KQCanvasCore/Layout/ElementHost.h"
#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/LayoutDependent.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/OrientedBox.h"
#include "KQCanvasCore/Layout/SelectionHost.h"
#include "KQCanvasCore/Layout/SelectionState.h"
#include "KQCanvasCore/Layout/TranslationRecord.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;
class ScopeStack;

class EngineSelection {
public:
    EngineSelection(ScopeStack& scopes, SelectionHost& host)
        : m_scopes(scopes)
        , m_host(host)
    {
    }
    EngineSelection(const EngineSelection&) = delete;
    EngineSelection& operator=(const EngineSelection&) = delete;

    const SelectionState& state() const { return m_state; }
    const std::vector<SelectionID>& selectedSelectionIDs() const { return m_state.orderedIDs; }
    bool isSelected(const SelectionID& id) const { return m_state.contains(id); }
    LayoutItems selectedItems() const;
    // The same without a copy, for those that read a large selection often: it holds until the
    // selection or the engine's set of items next changes.
    const LayoutItems& selectedItemList() const;
    std::vector<std::shared_ptr<Selectable>> selectedSelectables() const;
    std::shared_ptr<Selectable> selectable(const SelectionID& id) const;
    std::vector<platform::UUID> selectedElementIDs(const ElementHost& host) const;
    std::shared_ptr<ElementHost> activeElementHost() const;
    // In the current editing scope.
    std::vector<SelectionID> selectables(const platform::Rect& intersecting) const;
    std::optional<SelectionID> selectableHit(platform::Point point, double tolerance) const;
    // Filters out locked and hidden items and items on locked or hidden layers, then asks the
    // engine's shouldChangeSelection.
    void select(const LayoutItems& items, bool extending);
    // Selects the keys as given, without filtering.
    void select(const std::vector<SelectionID>& ids, bool extending);
    void deselect(const LayoutItems& items);
    void deselect(const std::vector<SelectionID>& ids);
    void deselectAll();
    void enterElementHost(const std::shared_ptr<ElementHost>& host);
    void exitElementHost();
    bool deleteSelectedElements();

    // Selection and transform boxes.

    // The rotation recorded for the multi-item box; reading it forgets the rotation once the
    // selected items are no longer those it was recorded for.
    double selectionBoxRotation() const;
    void setSelectionBoxRotation(double angle);
    // The box around two or more selected items, turned by the remembered rotation.
    std::optional<OrientedBox> selectionOrientedBox() const;
    double elementTransformBoxOutset() const { return m_elementTransformBoxOutset; }
    void setElementTransformBoxOutset(double outset) { m_elementTransformBoxOutset = outset; }
    // The selected elements of the active element host that can be transformed.
    std::optional<platform::Rect> elementTransformBounds() const;
    // Those bounds grown by the outset, which keeps its on-screen size at every zoom.
    std::optional<OrientedBox> elementTransformBox() const;
    std::optional<OrientedBox> activeTransformBox() const;
    std::optional<platform::Rect> selectionTransformBox() const;
    // The items whose own handles are shown, then the active element host when it has handles.
    std::vector<std::shared_ptr<HandleProvider>> itemsWithVisibleHandles() const;

private:
    friend class BaseLayoutEngine;

    // Forgets the removed items and the elements of removed hosts without reporting: the removal
    // reports the change itself.
    void dropRemoved(const UUIDSet& removed);
    void refreshSelectedFlags();
    bool passesSelectionFilter(const LayoutItem& item) const;
    // Every change of m_state passes here, so that the items looked up for it are looked up again.
    void stateWillChange()
    {
        m_selectedItems.reset();
        ++m_stateSerial;
    }

    ScopeStack& m_scopes;
    SelectionHost& m_host;
    SelectionState m_state;
    // The selected items as last looked up, for the engine's item set of the generation beside
    // them: a large selection is read many times for each change of the canvas, and looking up each
    // of its keys again was a good part of a drag's step.
    struct SelectedItems {
        std::uint64_t itemsGeneration = 0;
        LayoutItems items;
    };
    mutable std::optional<SelectedItems> m_selectedItems;
    std::uint64_t m_stateSerial = 0;
    mutable double m_aggregateBoxRotation = 0;
    mutable UUIDSet m_aggregateBoxSelectionIDs;
    // The selection and item set for which m_aggregateBoxSelectionIDs were last found to be the
    // selected items: until either changes, reading the rotation need not gather them again.
    mutable std::optional<std::pair<std::uint64_t, std::uint64_t>> m_aggregateBoxIDsCheckedFor;
    // The box of a selection that a drag only translates, with the engine's translation record
    // when it was worked out: the steps of the record's epoch move it by their offset.
    struct TranslatedBox {
        std::uint64_t stateSerial = 0;
        std::uint64_t itemsGeneration = 0;
        double rotation = 0;
        TranslationRecord record;
        OrientedBox box;
        // Whether the epoch's steps translate every selected item; the box is worked out afresh
        // at each frame otherwise.
        bool carried = false;
    };
    mutable std::optional<TranslatedBox> m_translatedBox;
    OrientedBox workOutSelectionOrientedBox(double theta) const;
    double m_elementTransformBoxOutset = 6;
};

} // namespace KQCanvasCore

// Whether the object being edited keeps one geometry for the three master weights or one per
// weight: what the link control of the document window shows and where, the status text while
// only one weight is edited, linking and unlinking, and resetting the selection to the geometry of
// the presented weight. A selected guide or margin takes precedence over the selected items.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/graphics/Point.h"

#include <functional>
#include <optional>
#include <string>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

class WeightLinkToggle {
public:
    // The onion refresh runs after a link change, inside an engine batch of onion maintenance;
    // none refreshes nothing. The proxy scope's items, when a proxy is being edited in place,
    // supply the subject when nothing else does; without a source of them, the view model's
    // proxy scope does.
    explicit WeightLinkToggle(OrvaneViewModel& viewModel, std::function<void()> onionSkinRefresh = {},
        std::function<KQCanvasCore::LayoutItems()> proxyScopeItems = {})
        : m_viewModel(viewModel)
        , m_onionSkinRefresh(std::move(onionSkinRefresh))
        , m_proxyScopeItems(std::move(proxyScopeItems))
    {
    }

    // None while the pen draws, and when there is no subject or its model is gone.
    std::optional<bool> selectedLinkAcrossWeights() const;
    std::optional<bool> selectedSubjectHasDivergence() const;
    // Where the link control is anchored, in canvas coordinates.
    std::optional<platform::Point> selectedItemCanvasTopLeft() const;
    // "Editing only the Black weight variant" while the subject is unlinked.
    std::optional<std::string> weightEditStatusMessage() const;
    // One undo step named "Link Weights" or "Unlink Weights", recorded also when the subject's
    // model is gone.
    void setSelectedLinkAcrossWeights(bool linked);

    // Enables "Reset Position Across Weights".
    bool selectionHasPerWeightGeometry() const;
    // The presented weight's geometry or placement becomes the one of every weight, linked, for
    // every selected item; named "Reset Position Across Weights".
    void resetSelectedGeometryAcrossWeights();

    // The item the control acts on: the text being typed, the path being edited, the one selected
    // item, the first item of the proxy being edited; none while the pen draws.
    KQCanvasCore::LayoutItemRef linkSubjectItem() const;
    static bool itemHasPerWeightGeometry(const KQCanvasCore::LayoutItem& item);
    // The tracking, or a run's font, size or kerning, differs per weight.
    static bool textStylingDiverges(const OrvaneCore::ShapeModel& shape);

private:
    bool guideTakesPrecedence() const;

    OrvaneViewModel& m_viewModel;
    std::function<void()> m_onionSkinRefresh;
    std::function<KQCanvasCore::LayoutItems()> m_proxyScopeItems;
};

} // namespace OrvaneAppKit

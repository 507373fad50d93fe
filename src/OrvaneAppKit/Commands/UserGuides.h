// The guide commands of a document's editor: adding, clearing and deleting the user guides of the
// shown alternate, reading and writing the position of a guide or margin at one weight, linking
// its weights, its name, and the guide selection shared by the canvas, the guide editor and the
// menus. A selected guide and selected canvas items never go together.
#pragma once

#include "OrvaneAppKit/Sync/GuideItems.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/GuideLine.h"

#include <optional>
#include <string>

namespace OrvaneAppKit {

class UserGuides {
public:
    using GuideSelection = CanvasPresentation::GuideSelection;

    // The guide items are the ones the view model's sync keeps, when it has one.
    explicit UserGuides(OrvaneViewModel& viewModel);

    bool canAddUserGuide() const;
    void addUserGuide(OrvaneCore::GuideLine::Axis axis, double position);
    bool canClearAllGuides() const;
    void clearAllGuides();
    // Without an undo name, also for the callers.
    void deleteGuide(const platform::UUID& id);
    // False, and nothing changed, unless an existing user guide was selected. Unnamed, as
    // deleteGuide.
    bool deleteSelectedGuide();

    std::optional<double> guidePosition(const GuideSelection& guide, OrvaneCore::Weight weight) const;
    void setGuidePosition(const GuideSelection& guide, OrvaneCore::Weight weight, double value);
    bool guideWeightsLinked(const GuideSelection& guide) const;
    bool guideWeightsDiverge(const GuideSelection& guide) const;
    void setGuideWeightsLinked(const GuideSelection& guide, bool linked);
    std::string guideDisplayName(const GuideSelection& guide) const;

    void selectGuide(const std::optional<GuideSelection>& guide);
    // Selects the guide, then opens the guide editor at the canvas point.
    void editGuide(const GuideSelection& guide, platform::Point at);
    std::optional<OrvaneCore::GuideLine> userGuide(const platform::UUID& id) const;

private:
    void edit(const std::optional<std::string>& actionName, const std::function<void()>& body);
    void notifyMargins() const;

    OrvaneViewModel& m_viewModel;
    GuideItems* m_items = nullptr;
};

} // namespace OrvaneAppKit

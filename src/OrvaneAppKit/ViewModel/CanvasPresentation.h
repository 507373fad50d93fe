// What a view model's canvas presents and the guides drawn from it: the presented weight, scale
// and colours as the engine keeps them, the active alternate's baseline, cap line and margins, the
// selected guide and the margin drag. Changes of the presentation and of the selected guide are
// announced on signals of their own.
#pragma once

#include "KQFile/ModelController.h"
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/ViewModel/CanvasPreferences.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentationHost.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/foundation/Signal.h"
#include "platform/foundation/UUID.h"
#include "platform/graphics/Point.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace OrvaneAppKit {

class CanvasPresentation {
public:
    struct CanvasGuides {
        double baseline = 0;
        double capline = 0;
        double leftX = 0;
        double rightX = 0;
        friend bool operator==(const CanvasGuides&, const CanvasGuides&) = default;
    };
    enum class MarginSide { left, right };
    // A selected custom guide, by identifier, or one of the two margins.
    struct GuideSelection {
        enum class Kind { userGuide, leftMargin, rightMargin };
        Kind kind = Kind::leftMargin;
        platform::UUID guide;

        static GuideSelection userGuide(platform::UUID id) { return {Kind::userGuide, id}; }
        static GuideSelection leftMargin() { return {Kind::leftMargin, {}}; }
        static GuideSelection rightMargin() { return {Kind::rightMargin, {}}; }
        friend bool operator==(const GuideSelection&, const GuideSelection&) = default;
    };

    // Owned by the view model, whose engine and preferences these are.
    CanvasPresentation(
        CanvasPresentationHost& viewModel, PresentingEngine& engine, const CanvasPreferences& preferences);
    ~CanvasPresentation();
    CanvasPresentation(const CanvasPresentation&) = delete;
    CanvasPresentation& operator=(const CanvasPresentation&) = delete;

    platform::Signal<>& presentationDidChange() const { return m_presentationDidChange; }

    const OrvaneCore::PresentationContext& presentation() const { return m_engine.presentation(); }
    // Stores it in the engine; a new weight rebuilds the canvas. Every item redraws and
    // presentationDidChange is announced.
    void setPresentation(const OrvaneCore::PresentationContext& presentation);
    template<class Change> void modifyPresentation(Change&& change)
    {
        OrvaneCore::PresentationContext value = presentation();
        change(value);
        setPresentation(value);
    }
    OrvaneCore::PresentationContext resolvedPresentation() const { return m_engine.resolvedPresentation(); }
    // How much larger the symbol shows at the presented scale.
    double sizeScale() const;
    // Halfway between the active alternate's margins at the presented weight, and between its
    // baseline and cap line; kept while there is no active alternate.
    platform::Point scalePivot() const { return m_scalePivot; }
    void updateScalePivot();
    // The active alternate's baseline, cap line and margins at the presented weight.
    std::optional<CanvasGuides> currentGuides() const;
    // The same as drawn: baseline and cap line scaled towards the scale pivot.
    std::optional<CanvasGuides> displayGuides() const;
    std::optional<MarginSide> marginGuide(platform::Point near, double tolerance) const;
    // A margin drag is one undo step per margin that moved, named "Move Margin". From its begin to
    // its end the drag holds one change group open and marks the view model as changing the model;
    // a second begin changes nothing, nor does an end without a begin.
    void beginMarginDrag();
    void updateMargin(MarginSide side, double x, bool perWeight, std::optional<OrvaneCore::Weight> weight);
    void endMarginDrag();
    bool isDraggingMargin() const { return m_marginDragBaseline.has_value(); }
    std::optional<std::string> marginGuideStatusMessage() const;
    std::optional<std::string> pathScopeStatusMessage() const;
    // The hints name the keys as this desktop's keyboards label them, and the combination that
    // reaches the canvas: many window managers take Alt with the left button for themselves, so
    // the hints name Ctrl+Alt, which the canvas reads as Alt (plain Alt still works where it gets
    // through).
    static constexpr std::string_view addNodesHint = "Ctrl+Alt-click the path to add nodes";
    static constexpr std::string_view marginOneWeightHintStart = "Ctrl+Alt-drag to adjust only for the ";
    const std::optional<GuideSelection>& selectedGuide() const { return m_selectedGuide; }
    // Announces guideSelectionDidChange when the selection is a new one, whoever selects: the
    // hints that name the selected guide follow it before anything else moves.
    void selectGuide(std::optional<GuideSelection> guide);
    platform::Signal<>& guideSelectionDidChange() const { return m_guideSelectionDidChange; }

private:
    CanvasPresentationHost& m_viewModel;
    PresentingEngine& m_engine;
    const CanvasPreferences& m_preferences;
    platform::Point m_scalePivot;
    std::optional<std::pair<OrvaneCore::Weighted<double>, OrvaneCore::Weighted<double>>> m_marginDragBaseline;
    std::optional<MutationScope<CanvasPresentationHost>> m_marginDragMutation;
    std::optional<KQFile::ModelController::ChangeGroup> m_marginDragGroup;
    std::optional<GuideSelection> m_selectedGuide;
    mutable platform::Signal<> m_presentationDidChange;
    mutable platform::Signal<> m_guideSelectionDidChange;
};

} // namespace OrvaneAppKit

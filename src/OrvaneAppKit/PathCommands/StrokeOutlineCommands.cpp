/*
 * Replaces strokes by outlines on the selected shapes and reports what could not be done cleanly.
 * Both outlining entry points share one path: the shapes whose stroke counts as visible are
 * gathered first, then outlined weight by weight inside one change group, then reselected.
 * Warnings, the model-changed notice and the undo name follow once the group is closed. With no
 * such shape nothing is opened, posted or named.
 */
#include "OrvaneAppKit/PathCommands/StrokeOutlineCommands.h"

#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModelOutlineStroke.h"

namespace OrvaneAppKit {

using OrvaneCore::ShapeModel;

bool StrokeOutlineCommands::canOutlineSelectedStrokes() const
{
    const auto selected = PathCommandSupport::selectedShapes(m_viewModel);
    return !selected.empty()
        && OrvaneCore::hasVisibleStroke(
            *selected.front().model, m_viewModel.presentation().resolvedPresentation().renderMode);
}

void StrokeOutlineCommands::outlineSelectedStrokes()
{
    outlineSelectedStrokes(m_viewModel.presentation().resolvedPresentation().renderMode);
}

void StrokeOutlineCommands::outlineSelectedStrokes(std::optional<OrvaneCore::RenderMode> visibleIn)
{
    std::vector<std::shared_ptr<ShapeModel>> kept;
    for (const auto& selected : PathCommandSupport::selectedShapes(m_viewModel)) {
        const bool visible = visibleIn ? OrvaneCore::hasVisibleStroke(*selected.model, *visibleIn)
                                       : OrvaneCore::hasVisibleStrokeInAnyMode(*selected.model);
        if (visible)
            kept.push_back(selected.model);
    }
    if (kept.empty())
        return;
    const auto alternate = m_viewModel.activeAlternate();
    // Without an active alternate the map stays empty, and every lookup below falls back to a
    // default transform.
    const WeightTransforms transforms
        = alternate ? ModelCanvasTransforms::weightTransforms(*alternate) : WeightTransforms {};
    std::vector<OrvaneWarning> warnings;
    auto& controller = *m_viewModel.controller();
    auto group = controller.openChangeGroup();
    for (const auto& shape : kept) {
        const auto entry = transforms.find(shape->id());
        std::vector<std::string> texts;
        const bool outlined
            = OrvaneCore::outlineStrokeAcrossWeights(*shape, texts, [&](OrvaneCore::Weight weight) {
                  if (entry == transforms.end())
                      return platform::AffineTransform {};
                  const auto atWeight = entry->second.find(weight);
                  return atWeight == entry->second.end() ? platform::AffineTransform {} : atWeight->second;
              });
        // Texts can come with success too, so the title depends on outlined: a shape named Box
        // gives “Outlined “Box” with warnings” or “Couldn't outline “Box””.
        for (auto& text : texts) {
            // A refusal says so in its title: the shape kept its stroke.
            std::string title = outlined ? "Outlined “" : "Couldn't outline “";
            title += shape->name();
            title += outlined ? "” with warnings" : "”";
            warnings.push_back({std::move(title), std::move(text)});
        }
    }
    group.close();
    KQCanvasCore::LayoutItems selection;
    // Refused shapes are in kept as well, so they are selected beside the outlined ones; a shape
    // without an item is passed over.
    for (const auto& shape : kept) {
        if (auto item = m_viewModel.items().shapeItemsByID()[shape->id()])
            selection.push_back(std::move(item));
    }
    if (!selection.empty())
        m_viewModel.engine()->selection().select(selection, false);
    PathCommandSupport::raiseWarnings(m_viewModel, warnings);
    PathCommandSupport::postModelDidChange(m_viewModel);
    PathCommandSupport::nameUndoStep(m_viewModel, "Outline Strokes");
}

} // namespace OrvaneAppKit

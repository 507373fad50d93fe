/*
 * Groups and clip masks go through the same steps, so both overloads hand over to one template. It
 * deals first with the cases where writing the flag is enough, then with the off path, then with
 * the on path, which writes the flag, the unit settings, any missing override and the shapes'
 * participation in that order. The search for the seed paints walks down nested containers with
 * one visited set shared across the recursion.
 */
#include "OrvaneAppKit/Inspection/ColourOverrideSwitch.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Package/OverrideParticipation.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <unordered_set>

namespace OrvaneAppKit::ColourOverrideSwitch {

namespace {

using OrvaneCore::CanvasContainerModel;
using OrvaneCore::ColorOverrideContainer;
using OrvaneCore::OrvaneModelController;
using OrvaneCore::ShapeModel;

template<class Model> std::vector<std::shared_ptr<Model>> byZOrder(std::vector<std::shared_ptr<Model>> models)
{
    // The list is taken by value, so sorting leaves the caller's list alone; the stable sort keeps
    // children of equal z-order in their listed order.
    std::stable_sort(
        models.begin(), models.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return models;
}

// The lowest of the container's own shapes, else the first found in its groups and then its clip
// masks, bottom to top; a damaged document's loop ends the search.
std::shared_ptr<ShapeModel> firstDescendantShape(
    const CanvasContainerModel& container, std::unordered_set<const CanvasContainerModel*>& visited)
{
    if (!visited.insert(&container).second)
        return nullptr;
    if (auto shapes = container.childShapes(); !shapes.empty())
        return shapes.front();
    // Groups are searched to their full depth before any clip mask, even one that lies below them.
    for (const auto& group : byZOrder(container.childGroups())) {
        if (auto found = firstDescendantShape(*group, visited))
            return found;
    }
    for (const auto& clip : byZOrder(container.childClips())) {
        if (auto found = firstDescendantShape(*clip, visited))
            return found;
    }
    return nullptr;
}

template<class Model>
void switchOverride(bool on, const std::shared_ptr<Model>& model, OrvaneCore::RenderMode viewedMode)
{
    if (!model)
        return;
    const ColorOverrideContainer container(model);
    const bool overrides = model->overridesChildColours();
    const bool hasOverride = model->colourOverride().has_value();
    // Either the override is already in force or there is none to take away, so nothing is seeded
    // or handed back. Switching on twice therefore keeps the present override paints.
    if (overrides && ((hasOverride && on) || (!hasOverride && !on))) {
        model->setOverridesChildColours(on);
        return;
    }
    if (!on) {
        if (hasOverride) {
            // The settings go back while the override is still in place; only then are it and the
            // flag cleared.
            OrvaneModelController::giveUnitSettings(container);
            model->setColourOverride(std::nullopt);
        }
        model->setOverridesChildColours(false);
        return;
    }
    model->setOverridesChildColours(true);
    OrvaneModelController::takeUnitSettings(
        OrvaneModelController::settingsSources(container, true), container);
    // An override the container still holds is kept. With no shape at any depth, both paints stay
    // at the default.
    if (!hasOverride) {
        std::unordered_set<const CanvasContainerModel*> visited;
        OrvaneCore::ColorOverride seeded {
            OrvaneCore::Paint::defaultPaint(), OrvaneCore::Paint::defaultPaint()};
        if (auto first = firstDescendantShape(*model, visited)) {
            seeded.fill = first->fill();
            seeded.stroke = first->stroke().paint;
        }
        model->setColourOverride(seeded);
    }
    for (const auto& shape : OrvaneModelController::drawnShapes(container))
        OrvaneCore::OverrideParticipation::seed(*shape, viewedMode);
}

} // namespace

void setOverridesChildColours(
    bool on, const std::shared_ptr<OrvaneCore::GroupModel>& group, OrvaneCore::RenderMode viewedMode)
{
    switchOverride(on, group, viewedMode);
}

void setOverridesChildColours(
    bool on, const std::shared_ptr<OrvaneCore::ClipMaskModel>& clipMask, OrvaneCore::RenderMode viewedMode)
{
    switchOverride(on, clipMask, viewedMode);
}

} // namespace OrvaneAppKit::ColourOverrideSwitch

// The view model's commands on the canvas selection and on the path being edited.
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/PlacedInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/UndoActionName.h"
#include "OrvaneCore/Document/PlacedInstanceModel.h"
#include "OrvaneCore/Shape/ShapeModelPathWeights.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"
#include "platform/foundation/UndoManager.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::Weight;

namespace {

// Mirrors the segment inside its own bounding box.
OrvaneCore::SlashGeometry mirrored(OrvaneCore::SlashGeometry geometry, bool horizontal)
{
    // Each coordinate c becomes 2 * mid - c, so along the chosen axis the two ends swap places
    // while the box stays put. With startX 2 and endX 10, mid is 6, startX becomes 10 and endX
    // becomes 2; the y values are untouched.
    if (horizontal) {
        const double mid
            = std::min(geometry.startX, geometry.endX) + std::abs(geometry.endX - geometry.startX) / 2;
        geometry.startX = 2 * mid - geometry.startX;
        geometry.endX = 2 * mid - geometry.endX;
    } else {
        const double mid
            = std::min(geometry.startY, geometry.endY) + std::abs(geometry.endY - geometry.startY) / 2;
        geometry.startY = 2 * mid - geometry.startY;
        geometry.endY = 2 * mid - geometry.endY;
    }
    return geometry;
}

} // namespace

void OrvaneViewModel::commitPathEdit(ShapeItem& item)
{
    const auto model = item.model();
    if (!model)
        return;
    const Weight weight = m_presentation.presentation().weight;
    const OrvaneCore::ShapeGeometry live = item.resolvedGeometry();
    // An edit that ended where it began leaves here, before a change group is opened or an action
    // named.
    if (model->geometry(weight) == live)
        return;
    const MutationScope mutating(*this);
    // Declared after the mutation scope, so it is destroyed first: the group closes while the
    // scope still stands.
    const auto group = m_controller->openChangeGroup();
    OrvaneCore::applyPathEdit(*model, live, weight);
    nameAction(*m_controller, "Edit Path");
}

void OrvaneViewModel::transformSubpaths(
    const std::vector<platform::UUID>& subpaths, ShapeItem& item, const platform::AffineTransform& transform)
{
    const auto model = item.model();
    // An identity transform would change nothing, so it returns before a change group is opened.
    if (!model || transform.isIdentity())
        return;
    const MutationScope mutating(*this);
    const auto group = m_controller->openChangeGroup();
    OrvaneCore::transformSubpaths(*model, KQCanvasPaths::NodeIDSet(subpaths.begin(), subpaths.end()),
        transform, m_presentation.presentation().weight);
    nameAction(*m_controller, "Transform Subpath");
}

void OrvaneViewModel::rotateSelection(double angle)
{
    const auto items = m_engine->selection().selectedItems();
    if (items.empty())
        return;
    for (const auto& item : items) {
        // Only an item with no rotation takes its centre from its frame; one already turned keeps
        // the centre it has. A frame at (10, 20) sized 40 by 60 gives the centre (30, 50).
        if (item->rotation() == 0) {
            const platform::Rect frame = item->frame();
            item->setRotationCenter(
                {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
        }
        item->setRotation(item->rotation() + angle);
    }
    m_engine->modified(items);
    m_engine->finishedModifying(items);
    nameAction(*m_controller, "Rotate");
    // Records the angle added, not the resulting rotation, with the each-item pivot that matches
    // the loop above.
    m_engine->setLastRecordedTransform(
        KQCanvasCore::RecordedTransform::rotate(angle, KQCanvasCore::TransformPivot::eachItemCenter()));
}

// A single item of certain kinds is flipped by changing its model; other items, and any selection
// of several, go through the engine.
void OrvaneViewModel::flipSelection(bool horizontal)
{
    const auto items = m_engine->selection().selectedItems();
    if (items.empty())
        return;
    const Weight weight = m_presentation.presentation().weight;
    // Set as soon as a placed instance or slash is recognised, even when its model is gone, so
    // that such an item does not fall through to the engine's flip.
    bool handled = false;
    if (items.size() == 1) {
        const auto& item = items.front();
        if (const auto shape = std::dynamic_pointer_cast<ShapeItem>(item)) {
            if (const auto model = shape->model(); model && model->hasPerWeightGeometry()) {
                m_controller->performChangeGroup(
                    [&] { OrvaneCore::flipGeometryAcrossWeights(*model, horizontal, weight); });
                return;
            }
        }
        if (const auto* placed = dynamic_cast<const PlacedInstanceItem*>(item.get())) {
            handled = true;
            if (const auto model = placed->placedModel()) {
                m_controller->performChangeGroup(
                    [&] { model->flipPlacement(horizontal, placed->referenceCentre(), weight); });
            }
        } else if (const auto slash = std::dynamic_pointer_cast<SlashItem>(item)) {
            handled = true;
            if (const auto model = slash->model()) {
                const auto group = m_controller->openChangeGroup();
                auto geometry = model->geometry();
                // The link flag and the shown weight pick which weights change. Each value is then
                // mirrored about the middle of its own segment, not that of the shown weight.
                const auto affected
                    = OrvaneCore::AffectedWeights::forEdit(model->linkedAcrossWeights(), weight);
                geometry.update(affected, [&](const auto& value) { return mirrored(value, horizontal); });
                model->setGeometry(geometry);
            }
        }
    }
    if (!handled) {
        m_engine->flipSelection(horizontal);
        m_engine->finishedModifying(items);
    }
    nameAction(*m_controller, "Flip");
}

// One suitable item is enough: it must be shearable and also offer at least one resize handle. An
// empty selection gives false.
bool OrvaneViewModel::canEnterShearMode() const
{
    for (const auto& item : m_engine->selection().selectedItems()) {
        const auto* resizable = dynamic_cast<const KQCanvasCore::Resizable*>(item.get());
        if (dynamic_cast<const KQCanvasCore::Shearable*>(item.get()) && resizable
            && !resizable->supportedResizeHandles().empty())
            return true;
    }
    return false;
}

void OrvaneViewModel::toggleShearMode()
{
    // Turning the mode on needs a suitable selection, turning it off does not: when it is already
    // on, the second operand is false, so the result is false whatever is selected.
    m_contextFactory->shearMode = canEnterShearMode() && !m_contextFactory->shearMode;
    m_engine->notifyChange(KQCanvasCore::LayoutContext {});
}

// Gives a result only for exactly one selected item of the three kinds tested below. A recognised
// item whose model is gone drops through to the final nullopt.
std::optional<DetachSelection> OrvaneViewModel::detachSelection() const
{
    const auto items = m_engine->selection().selectedItems();
    if (items.size() != 1)
        return std::nullopt;
    const auto& item = items.front();
    if (const auto proxy = std::dynamic_pointer_cast<VariantProxyItem>(item)) {
        if (auto model = proxy->model())
            return DetachSelection {std::move(model)};
    } else if (const auto adornment = std::dynamic_pointer_cast<AdornmentInstanceItem>(item)) {
        if (auto model = adornment->model())
            return DetachSelection {std::move(model)};
    } else if (const auto slash = std::dynamic_pointer_cast<SlashItem>(item)) {
        if (auto model = slash->model())
            return DetachSelection {std::move(model)};
    }
    return std::nullopt;
}

std::optional<std::string> OrvaneViewModel::detachMenuTitle() const
{
    const auto selection = detachSelection();
    if (!selection)
        return std::nullopt;
    if (selection->proxy())
        return "Detach Proxy";
    if (selection->slash())
        return "Detach Slash";
    // detachSelection builds its result from a proxy, an adornment or a slash, so with the other
    // two ruled out the instance is there to dereference.
    const auto kind = (*selection->instance())->kind();
    if (!kind)
        return "Detach Adornment";
    switch (*kind) {
    case OrvaneCore::AdornmentKind::slash:
        return "Detach Slash";
    case OrvaneCore::AdornmentKind::badgePlate:
        return "Detach Badge";
    case OrvaneCore::AdornmentKind::enclosure:
        return "Detach Enclosure";
    }
    return "Detach Adornment";
}

std::shared_ptr<OrvaneCore::ShapeModel> OrvaneViewModel::selectedShapeModel() const
{
    for (const auto& item : m_engine->selection().selectedItems()) {
        if (const auto shape = std::dynamic_pointer_cast<ShapeItem>(item))
            return shape->model();
        // Both paths through the loop body return, so the first item alone decides: a shape that
        // comes second is not found.
        return nullptr;
    }
    return nullptr;
}

std::optional<OrvaneViewModel::SubpathTarget> OrvaneViewModel::selectedSubpathTarget() const
{
    const auto item = std::dynamic_pointer_cast<ShapeItem>(m_engine->selection().activeElementHost());
    const auto model = item ? item->model() : nullptr;
    if (!model)
        return std::nullopt;
    // Null when the base geometry is not a path; every id is then skipped and the empty set gives
    // nullopt below.
    const auto* path = item->baseGeometry().as<KQCanvasPaths::PathGeometry>();
    std::unordered_set<platform::UUID> subpaths;
    for (const auto& id : m_engine->selection().selectedSelectionIDs()) {
        if (id.kind != KQCanvasCore::SelectionID::Kind::element || id.host != item->id() || !path)
            continue;
        // The element id may name a subpath or something within one, which is mapped to the
        // subpath that holds it. Three selected elements of one subpath thus leave one entry in
        // the set, while elements of two subpaths leave two and give no target.
        if (path->locateSubpath(id.element)) {
            subpaths.insert(id.element);
        } else if (const auto index = path->locate(id.element)) {
            subpaths.insert(path->subpaths[static_cast<std::size_t>(index->sub)].id);
        }
    }
    if (subpaths.size() != 1)
        return std::nullopt;
    return SubpathTarget {item, model, *subpaths.begin()};
}

void OrvaneViewModel::reverseSelectedSubpath()
{
    const auto target = selectedSubpathTarget();
    if (!target)
        return;
    {
        // The inner block ends the change group, then the mutation scope, before the item is
        // touched.
        const MutationScope mutating(*this);
        const auto group = m_controller->openChangeGroup();
        OrvaneCore::reverseSubpath(*target->model, target->subpath);
        nameAction(*m_controller, "Reverse Path Direction");
    }
    // commitPathEdit compares the item's geometry with the model's and writes back a difference,
    // so the item has to be reversed too.
    target->item->reverseSubpath(target->subpath);
    m_engine->modified({target->item});
    m_modelDidChange.send();
}

} // namespace OrvaneAppKit

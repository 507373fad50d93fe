/*
 * Shows an alternate's rotation anchor as a draggable marker on the canvas and writes the marker's
 * position back to the model. The marker item exists only while editing is on, and its presence is
 * the sole record of that state. Data runs two ways: sync copies the anchor of the presented
 * weight to the marker after a change, and commit copies the marker's centre to the anchor after a
 * drag or reset. A registry keyed by view model lets other code find the editing that belongs to
 * it.
 */
#include "OrvaneAppKit/StructureCommands/RotationAnchorEditing.h"

#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/InspectorEdits.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"

#include <unordered_map>
#include <vector>

namespace OrvaneAppKit {

using OrvaneCore::Weighted;
using platform::Point;

namespace {

// Main thread only, as every view model is. Short-lived editings made for one commit register
// behind the one a window keeps.
std::unordered_map<const OrvaneViewModel*, std::vector<RotationAnchorEditing*>>& rotationAnchorEditings()
{
    static std::unordered_map<const OrvaneViewModel*, std::vector<RotationAnchorEditing*>> editings;
    return editings;
}

} // namespace

// Taking the front is valid because the destructor erases a list as soon as it is empty, so a list
// found here has at least one entry.
RotationAnchorEditing* RotationAnchorEditing::of(const OrvaneViewModel& viewModel)
{
    const auto found = rotationAnchorEditings().find(&viewModel);
    return found == rotationAnchorEditings().end() ? nullptr : found->second.front();
}

RotationAnchorEditing::RotationAnchorEditing(OrvaneViewModel& viewModel)
    : m_viewModel(viewModel)
{
    rotationAnchorEditings()[&m_viewModel].push_back(this);
    // A rebuild, which also follows a change of the active alternate, announces a model change.
    m_cancellables.push_back(m_viewModel.presentation().presentationDidChange().connect([this] { sync(); }));
    m_cancellables.push_back(m_viewModel.modelDidChange().connect([this] { sync(); }));
    m_cancellables.push_back(m_viewModel.controller()->alternates()->changePublisher().subscribe(
        [this](const KQFile::ModelCollectionChange<OrvaneCore::AlternateModel>&) {
            if (!m_viewModel.isMutating())
                sync();
        }));
}

// The marker is taken off while the view model is still reachable. Dropping the emptied list also
// keeps a later view model at the same address from finding a stale entry.
RotationAnchorEditing::~RotationAnchorEditing()
{
    remove();
    auto& registered = rotationAnchorEditings()[&m_viewModel];
    std::erase(registered, this);
    if (registered.empty())
        rotationAnchorEditings().erase(&m_viewModel);
}

void RotationAnchorEditing::setEditing(bool on)
{
    if (!on) {
        remove();
        return;
    }
    // Switching on twice keeps the present marker and adds no second one.
    if (m_item)
        return;
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return;
    auto& engine = *m_viewModel.engine();
    m_item = std::make_shared<RotationAnchorItem>(platform::UUID::random(), engine.defaultLayer()->id());
    m_item->setCentre(alternate->rotationAnchor().value(m_viewModel.presentation().presentation().weight));
    engine.add({m_item});
}

void RotationAnchorEditing::remove()
{
    if (!m_item)
        return;
    // The member is cleared before the engine is told, so that a sync or removal set off by this
    // call finds no marker and returns.
    const auto item = std::move(m_item);
    m_item = nullptr;
    m_viewModel.engine()->remove({item});
}

void RotationAnchorEditing::sync()
{
    if (!m_item)
        return;
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate) {
        remove();
        return;
    }
    const Point anchor = alternate->rotationAnchor().value(m_viewModel.presentation().presentation().weight);
    const Point centre = m_item->centre();
    // With the marker already in place, as after a commit of its own position, the engine is not
    // told of a change.
    if (centre.x == anchor.x && centre.y == anchor.y)
        return;
    m_item->setCentre(anchor);
    m_viewModel.engine()->modified({m_item});
}

void RotationAnchorEditing::commit(const RotationAnchorItem& item)
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return;
    const auto& controller = m_viewModel.controller();
    const auto group = controller->openChangeGroup();
    const Point centre = item.centre();
    const auto weight = m_viewModel.presentation().presentation().weight;
    Weighted<Point> anchor = alternate->rotationAnchor();
    // Linked weights may still hold different points, so they are shifted and not overwritten. If
    // the presented weight moves from (50, 50) to (53, 48), the offset is (3, -2) and a weight at
    // (40, 60) goes to (43, 58). Unlinked, only the presented weight takes the new point.
    if (alternate->rotationAnchorLinkedAcrossWeights()) {
        const Point current = anchor.value(weight);
        const Point offset {centre.x - current.x, centre.y - current.y};
        anchor.update(OrvaneCore::AffectedWeights::everyWeight(), [&](Point point) {
            return Point {point.x + offset.x, point.y + offset.y};
        });
    } else {
        anchor.set(centre, OrvaneCore::AffectedWeights::only(weight));
    }
    alternate->setRotationAnchor(anchor);
}

std::unique_ptr<RotationAnchorDragContext> RotationAnchorEditing::makeDragContext()
{
    if (!m_item)
        return nullptr;
    // The context shares ownership of the marker, but reaches this editing through a weak pointer
    // to m_self, which expires with it. Capturing this directly would leave a dangling pointer if
    // the drag lasted longer.
    return std::make_unique<RotationAnchorDragContext>(
        m_item, [self = std::weak_ptr(m_self)](RotationAnchorItem& item) {
            if (const auto editing = self.lock())
                (*editing)->commit(item);
        });
}

bool RotationAnchorEditing::canResetToCentre() const
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!m_item || !alternate)
        return false;
    const Point anchor = alternate->rotationAnchor().value(m_viewModel.presentation().presentation().weight);
    const Point centre = alternate->defaultRotationAnchor();
    return anchor.x != centre.x || anchor.y != centre.y;
}

void RotationAnchorEditing::resetToCentre()
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!m_item || !alternate)
        return;
    // The marker moves first because commit reads the anchor from it. While the anchor is linked,
    // the other weights shift by the same offset and so need not land on the centre themselves.
    m_item->setCentre(alternate->defaultRotationAnchor());
    m_viewModel.engine()->modified({m_item});
    commit(*m_item);
    nameUndoStep(*m_viewModel.controller(), "Reset Anchor to Centre");
}

// Needs no marker, unlike the reset to the centre. Either condition is enough: linked weights with
// differing points, or equal points that are not linked.
bool RotationAnchorEditing::canResetAcrossWeights() const
{
    const auto alternate = m_viewModel.activeAlternate();
    return alternate
        && (alternate->rotationAnchor().isVariable() || !alternate->rotationAnchorLinkedAcrossWeights());
}

void RotationAnchorEditing::resetAcrossWeights()
{
    if (!canResetAcrossWeights())
        return;
    const auto alternate = m_viewModel.activeAlternate();
    const auto& controller = m_viewModel.controller();
    // The alternate is changed inside the group and the step is named once the group has ended.
    // The sync that follows does nothing while no marker is shown.
    controller->performChangeGroup([&] {
        InspectorEdits::resetRotationAnchorAcrossWeights(
            *alternate, m_viewModel.presentation().presentation().weight);
    });
    nameUndoStep(*controller, "Reset Anchor Across Weights");
    sync();
}

} // namespace OrvaneAppKit

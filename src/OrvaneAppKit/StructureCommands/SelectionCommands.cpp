/*
 * Works out which canvas items the selection commands may touch and hands the resulting lists to
 * the engine's selection. Select Same and Invert Selection share one candidate list, while Select
 * All applies its own stricter test to the active layer. The can... methods use the same helpers
 * as the commands they enable, so a rule changed in a helper changes both.
 * toggleSmoothCornerPoint() is the exception that edits the model: it changes the path geometry,
 * commits it and names the undo step.
 */
#include "OrvaneAppKit/StructureCommands/SelectionCommands.h"

#include "KQCanvasPaths/EditablePathHost.h"
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Commands/UserGuides.h"
#include "OrvaneAppKit/StructureCommands/LockAndVisibility.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>
#include <variant>

namespace OrvaneAppKit {

namespace {

using Key = std::variant<OrvaneCore::Paint, OrvaneCore::Weighted<double>>;

// Reduces an item to the one value that Select Same compares, or nothing when the attribute does
// not apply. A paint and a width sit in different variant alternatives, so they can never compare
// equal. The typeid tests accept only the two classes themselves, not subclasses, and so make the
// casts valid.
std::optional<Key> keyOf(const KQCanvasCore::LayoutItem& item, SameAttribute attribute)
{
    const bool isShape = typeid(item) == typeid(ShapeItem);
    const bool isText = typeid(item) == typeid(OrvaneTextItem);
    std::shared_ptr<OrvaneCore::ShapeModel> model;
    if (isShape)
        model = static_cast<const ShapeItem&>(item).model();
    else if (isText)
        model = static_cast<const OrvaneTextItem&>(item).model();
    if (!model)
        return std::nullopt;
    switch (attribute) {
    case SameAttribute::fill:
        return Key(model->fill());
    case SameAttribute::stroke:
        // A text can be matched by fill only; stroke and stroke width give it no key.
        if (!isShape)
            return std::nullopt;
        return Key(model->stroke().paint);
    case SameAttribute::strokeWidth: {
        if (!isShape)
            return std::nullopt;
        // A width is no use for matching where the stroke has no paint at any weight, so such
        // shapes neither set the reference nor match it.
        const auto stroke = model->stroke();
        if (stroke.paint.isNoneEverywhere())
            return std::nullopt;
        return Key(stroke.width());
    }
    }
    return std::nullopt;
}

bool isContentItem(const KQCanvasCore::LayoutItem& item)
{
    return contentModel(item) != nullptr;
}

} // namespace

KQCanvasCore::LayoutItems SelectionCommands::selectionCommandCandidates() const
{
    const auto& engine = m_viewModel.engine();
    KQCanvasCore::LayoutItems candidates;
    // Inside an editing scope the children are not tested for a content model or for the layer's
    // state; those tests belong to the layer branch below.
    if (const auto scope = engine->scopes().currentEditingScope()) {
        for (const auto& child : engine->children(scope->id())) {
            if (!child->isLocked())
                candidates.push_back(child);
        }
        return candidates;
    }
    for (const auto& layer : engine->layers()) {
        if (!layer->isVisible() || layer->isLocked())
            continue;
        for (const auto& child : engine->children(layer->id())) {
            if (!child->isLocked() && isContentItem(*child))
                candidates.push_back(child);
        }
    }
    return candidates;
}

// One selected item with a key is enough, which is also what selectSame() needs to find its
// reference.
bool SelectionCommands::canSelectSame(SameAttribute attribute) const
{
    const auto selected = m_viewModel.engine()->selection().selectedItems();
    return std::any_of(selected.begin(), selected.end(),
        [&](const auto& item) { return keyOf(*item, attribute).has_value(); });
}

void SelectionCommands::selectSame(SameAttribute attribute)
{
    const auto& engine = m_viewModel.engine();
    std::optional<Key> reference;
    // The first selected item that has a key sets the reference. With a group followed by a red
    // shape, the group gives none and the red fill is used; later items are not consulted.
    for (const auto& item : engine->selection().selectedItems()) {
        if ((reference = keyOf(*item, attribute)))
            break;
    }
    if (!reference)
        return;
    KQCanvasCore::LayoutItems matching;
    for (const auto& candidate : selectionCommandCandidates()) {
        // A candidate without the attribute yields an empty optional, which never equals the
        // reference, as that is known to hold a value here.
        if (keyOf(*candidate, attribute) == reference)
            matching.push_back(candidate);
    }
    // With no match the selection stays as it was. This can happen when the reference item is
    // itself not a candidate, for example because it is locked.
    if (!matching.empty())
        engine->selection().select(matching, false);
}

bool SelectionCommands::canInvertSelection() const
{
    const auto candidates = selectionCommandCandidates();
    return std::any_of(
        candidates.begin(), candidates.end(), [](const auto& item) { return !item->selected(); });
}

void SelectionCommands::invertSelection()
{
    const auto& engine = m_viewModel.engine();
    // Ids are collected first so that each candidate is tested by a set lookup instead of a walk
    // through the selection.
    std::unordered_set<platform::UUID> selected;
    for (const auto& item : engine->selection().selectedItems())
        selected.insert(item->id());
    KQCanvasCore::LayoutItems kept;
    for (const auto& candidate : selectionCommandCandidates()) {
        if (!selected.contains(candidate->id()))
            kept.push_back(candidate);
    }
    engine->selection().select(kept, false);
}

KQCanvasCore::LayoutItems SelectionCommands::selectableItemsOnActiveLayer() const
{
    KQCanvasCore::LayoutItems items;
    const auto layer = m_viewModel.activeLayer();
    if (!layer || !layer->isVisible() || layer->isLocked())
        return items;
    const auto& engine = m_viewModel.engine();
    for (const auto& child : engine->children(layer->id().uuid)) {
        // The item's own lock and its effective visibility are tested before its model. An item
        // without a content model is left out too.
        if (child->isLocked() || engine->isEffectivelyHidden(*child))
            continue;
        // Select All must never hand a gesture an object that is locked or hidden.
        const auto model = contentModel(*child);
        if (model && !isEffectivelyLocked(model.get()) && !isEffectivelyHidden(model.get()))
            items.push_back(child);
    }
    return items;
}

void SelectionCommands::selectAllOnActiveLayer()
{
    const auto items = selectableItemsOnActiveLayer();
    if (!items.empty())
        m_viewModel.engine()->selection().select(items, false);
}

// A selected guide is held by the presentation and not by the engine's selection, so both have to
// be asked. canDeleteSelection() relies on this same answer.
bool SelectionCommands::canDeselectAll() const
{
    return !m_viewModel.engine()->selection().selectedSelectionIDs().empty()
        || m_viewModel.presentation().selectedGuide().has_value();
}

void SelectionCommands::deselectAllCommand()
{
    m_viewModel.engine()->selection().deselectAll();
    if (m_viewModel.presentation().selectedGuide())
        UserGuides(m_viewModel).selectGuide(std::nullopt);
}

std::vector<platform::UUID> SelectionCommands::selectedPathNodes() const
{
    const auto& engine = m_viewModel.engine();
    const auto host = engine->selection().activeElementHost();
    // The host is viewed through two types: one gives the path geometry, the other the item id.
    // Both are needed, because the selection identifies a node by the pair of item id and node id.
    const auto* editable = dynamic_cast<const KQCanvasPaths::EditablePathHost*>(host.get());
    const auto* item = dynamic_cast<const KQCanvasCore::LayoutItem*>(host.get());
    if (!editable || !item)
        return {};
    const auto geometry = editable->editablePathGeometry();
    if (!geometry)
        return {};
    std::vector<platform::UUID> nodes;
    for (const auto& subpath : geometry->subpaths) {
        for (const auto& node : subpath.nodes) {
            if (engine->selection().isSelected(KQCanvasCore::SelectionID::makeElement(item->id(), node.id)))
                nodes.push_back(node.id);
        }
    }
    return nodes;
}

// The host is looked up again here because selectedPathNodes() returns only ids.
void SelectionCommands::toggleSmoothCornerPoint()
{
    const auto nodes = selectedPathNodes();
    if (nodes.empty())
        return;
    const auto& engine = m_viewModel.engine();
    const auto host = engine->selection().activeElementHost();
    auto* editable = dynamic_cast<KQCanvasPaths::EditablePathHost*>(host.get());
    auto item = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(host);
    if (!editable || !item)
        return;
    auto geometry = editable->editablePathGeometry();
    if (!geometry)
        return;
    // All nodes are toggled on one local geometry, so three selected nodes still make one
    // replacement and one commit.
    for (const auto& node : nodes)
        geometry->toggleSmoothCorner(node);
    // The host must hold the new geometry before the commit. The name comes last, when the edit it
    // describes has been made.
    editable->replacePathGeometry(*geometry);
    editable->commitPathEdit();
    engine->modified({item});
    nameUndoStep(*m_viewModel.controller(), "Anchor Point");
}

} // namespace OrvaneAppKit

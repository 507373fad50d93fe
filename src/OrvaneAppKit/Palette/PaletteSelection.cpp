/*
 * Translates between palette rows and the canvas engine's selection. Reading starts at the
 * selected items, the element host, the text editor or the editing scope, turns them into rows
 * through backingModel, and climbs the tree's parents to collect ids. Writing resolves a row to
 * its layout item, leaves the open editing scopes, enters the item's scope path and only then
 * selects. Entering a row for editing selects it first and opens its scope or editor afterwards,
 * because selecting closes the scopes. No result is stored here, so each answer holds only until
 * the engine's selection or scopes change.
 */
#include "OrvaneAppKit/Palette/PaletteSelection.h"

#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "OrvaneAppKit/Sync/ProxyScope.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <typeinfo>

namespace OrvaneAppKit {

using OrvaneCore::LayerModel;
using OrvaneCore::ShapeModel;

namespace {

// Null for a geometry of another kind. The caller holds the geometry in a local for as long as it
// uses the pointer.
const KQCanvasPaths::PathGeometry* pathOf(const OrvaneCore::ShapeGeometry& geometry)
{
    return geometry.as<KQCanvasPaths::PathGeometry>();
}

bool editsPath(const ShapeItem& item)
{
    return item.baseGeometry().kind() == OrvaneCore::ShapeGeometry::Kind::path;
}

} // namespace

std::vector<PaletteNode> PaletteSelection::selectedPaletteObjects() const
{
    const auto& engine = m_viewModel.engine();
    std::vector<PaletteNode> objects;
    for (const auto& item : engine->selection().selectedItems()) {
        if (auto model = backingModel(*item))
            objects.emplace_back(std::move(model));
    }
    // Subpaths are selected as elements of their host and not as items, so the loop above cannot
    // find them.
    if (const auto host
        = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine->selection().activeElementHost())) {
        for (auto& subpath : selectedSubpathNodes(*host))
            objects.emplace_back(std::move(subpath));
    }
    return objects;
}

std::vector<std::shared_ptr<SubpathPaletteNode>> PaletteSelection::selectedSubpathNodes(
    const KQCanvasCore::LayoutItem& host) const
{
    const auto shape = std::dynamic_pointer_cast<ShapeModel>(backingModel(host));
    if (!shape)
        return {};
    const auto geometry = shape->geometry();
    const auto* path = pathOf(geometry);
    if (!path)
        return {};
    const auto& engine = m_viewModel.engine();
    // An element's selection id joins the host's id with its own, so only elements selected in
    // this very host count.
    auto selected = [&](const platform::UUID& element) {
        return engine->selection().isSelected(KQCanvasCore::SelectionID::makeElement(host.id(), element));
    };
    std::unordered_set<platform::UUID> chosen;
    for (const auto& subpath : path->subpaths) {
        if (selected(subpath.id)
            || std::any_of(subpath.nodes.begin(), subpath.nodes.end(),
                [&](const auto& node) { return selected(node.id); }))
            chosen.insert(subpath.id);
    }
    // Filtering the tree's rows, instead of building rows from the chosen ids, keeps the palette's
    // order: with subpaths A, B, C and A and C chosen, the result is C, A.
    auto nodes = m_tree.subpathPaletteNodes(shape);
    std::erase_if(nodes, [&](const auto& node) { return !chosen.contains(node->subpathID()); });
    return nodes;
}

// Adds the node's own id first and then each parent's, up to the top. A node without an id ends
// the climb, and nothing above it is added. Callers that want the containers alone start at the
// parent.
void PaletteSelection::addWayUp(
    std::optional<PaletteNode> node, std::unordered_set<KQFile::ModelID>& ids) const
{
    while (node) {
        const auto id = LayersPaletteTree::paletteNodeID(*node);
        if (!id)
            return;
        ids.insert(*id);
        node = m_tree.paletteParent(*node);
    }
}

// Asks the element host first, then the text editor, then the editing scope. An active host or
// editor without a model gives none at once; the later sources are not tried, so a container is
// never reported in place of the object really being edited.
std::optional<PaletteNode> PaletteSelection::editedModel() const
{
    const auto& engine = m_viewModel.engine();
    if (const auto host
        = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine->selection().activeElementHost())) {
        if (auto model = backingModel(*host))
            return PaletteNode(std::move(model));
        return std::nullopt;
    }
    if (const auto text
        = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine->textEditing().activeTextEditor())) {
        if (auto model = backingModel(*text))
            return PaletteNode(std::move(model));
        return std::nullopt;
    }
    return editingScopeModel();
}

std::unordered_set<KQFile::ModelID> PaletteSelection::selectedPaletteIDs() const
{
    return selectedPaletteIDs(selectionContainerIDs());
}

std::unordered_set<KQFile::ModelID> PaletteSelection::selectionContainerIDs() const
{
    std::unordered_set<KQFile::ModelID> ids;
    for (const auto& item : m_viewModel.engine()->selection().selectedItems()) {
        // The climb starts at the parent, so a selected item's own id gets in only if it also
        // contains another selected item.
        if (auto model = backingModel(*item))
            addWayUp(m_tree.paletteParent(PaletteNode(std::move(model))), ids);
    }
    return ids;
}

// The set comes in by value and is extended, so a caller can keep its earlier reading and pass a
// copy. Unlike the selected items, the edited object adds its own id as well as those of its
// containers.
std::unordered_set<KQFile::ModelID> PaletteSelection::selectedPaletteIDs(
    std::unordered_set<KQFile::ModelID> containers) const
{
    std::unordered_set<KQFile::ModelID> ids = std::move(containers);
    if (const auto focus = editedModel())
        addWayUp(focus, ids);
    if (const auto layer = m_viewModel.activeLayer())
        ids.insert(layer->id());
    return ids;
}

std::optional<PaletteNode> PaletteSelection::editingScopeModel() const
{
    const auto scope = m_viewModel.engine()->scopes().currentEditingScope();
    if (!scope)
        return std::nullopt;
    // The types are compared exactly, so an item of a derived class matches none of these cases
    // and gives no row.
    const auto& type = exactType(*scope);
    if (type == typeid(OrvaneGroupItem) || type == typeid(OrvaneClipMaskItem)) {
        if (auto model = backingModel(*scope))
            return PaletteNode(std::move(model));
        return std::nullopt;
    }
    if (type != typeid(KQCanvasCore::ClipSlotItem))
        return std::nullopt;
    // A slot item is matched by its id alone, so the clip masks are searched for the one that owns
    // it as mask or content. The role that matched decides which of the two slot rows is returned.
    for (const auto& [id, clipItem] : m_viewModel.items().clipItemsByID()) {
        const bool mask = clipItem->maskSlotID() == scope->id();
        if (!mask && clipItem->contentSlotID() != scope->id())
            continue;
        const auto clip = clipItem->model();
        if (!clip)
            return std::nullopt;
        return PaletteNode(m_tree.clipSlotPaletteNode(
            clip, mask ? KQCanvasCore::ClipRole::mask : KQCanvasCore::ClipRole::content));
    }
    return std::nullopt;
}

namespace {

// Images and clip masks keep the names they were given; Rename never picks them.
bool isRenameTargetKind(const PaletteNode& node)
{
    // A dynamic_cast of a null pointer gives null, so a row without an object is no target and
    // needs no check of its own.
    const auto* object = node.object();
    return dynamic_cast<const OrvaneCore::LayerModel*>(object)
        || dynamic_cast<const OrvaneCore::GroupModel*>(object)
        || dynamic_cast<const OrvaneCore::ShapeModel*>(object)
        || dynamic_cast<const OrvaneCore::ProxyModel*>(object)
        || dynamic_cast<const OrvaneCore::AdornmentModel*>(object)
        || dynamic_cast<const OrvaneCore::SlashModel*>(object);
}

} // namespace

// Goes through the selection in order and skips kinds that cannot be renamed: with an image
// selected before a group, the group is the target. The edited object is asked only when no
// selected row qualifies.
std::optional<PaletteNode> PaletteSelection::renameTarget() const
{
    for (const auto& node : selectedPaletteObjects())
        if (isRenameTargetKind(node))
            return node;
    if (auto edited = editedModel(); edited && isRenameTargetKind(*edited))
        return edited;
    if (auto layer = m_viewModel.activeLayer())
        return PaletteNode(std::shared_ptr<KQFile::CollectableModelObject>(std::move(layer)));
    return std::nullopt;
}

// Null for a row that has no model object, so callers must check before using the item.
KQCanvasCore::LayoutItemRef PaletteSelection::itemOf(const PaletteNode& node) const
{
    const auto* object = node.object();
    return object ? m_viewModel.items().item(object->id()) : nullptr;
}

// Rows without a canvas item of their own are dealt with first: a slot selects its clip mask, a
// layer becomes the active layer, and subpaths and proxy source layers have their own methods.
// What remains is looked up by item, and a row without one changes nothing.
void PaletteSelection::selectPaletteNode(const PaletteNode& node)
{
    const auto& engine = m_viewModel.engine();
    if (const auto* slot = node.slot()) {
        selectPaletteNode(
            PaletteNode(std::static_pointer_cast<KQFile::CollectableModelObject>(slot->clip())));
        return;
    }
    if (const auto layer = node.as<LayerModel>()) {
        engine->scopes().exitAllEditingScopes();
        ActiveLayer(m_viewModel).setActiveLayer(*layer);
        // Nothing is selected through the engine on this path, so the change is announced here by
        // hand.
        m_viewModel.canvasSelectionDidChange().send();
        return;
    }
    if (node.subpath()) {
        selectSubpathNodes({std::get<std::shared_ptr<SubpathPaletteNode>>(node.held)});
        return;
    }
    if (const auto* sourceLayer = node.proxySourceLayer()) {
        selectProxySourceLayer(*sourceLayer);
        return;
    }
    const auto item = itemOf(node);
    if (!item)
        return;
    // The object's layer becomes active before the selection changes. An object without an owning
    // layer leaves the active layer as it was.
    if (const auto* child = dynamic_cast<const OrvaneCore::LayerChildModel*>(node.object())) {
        if (const auto layer = child->owningLayer())
            ActiveLayer(m_viewModel).setActiveLayer(*layer);
    }
    // The order matters: leaving all scopes drops whatever was open elsewhere, entering the path
    // opens the containers around the item, and the selection is then made inside them.
    engine->scopes().exitAllEditingScopes();
    engine->scopes().enterScopePath(*item);
    engine->selection().select({item}, false);
}

// The layer's item while its proxy is edited in place, else the proxy's own item.
void PaletteSelection::selectProxySourceLayer(const ProxySourceLayerNode& node)
{
    const auto proxy = node.proxy();
    if (!proxy)
        return;
    const auto& engine = m_viewModel.engine();
    const auto layer = node.layer();
    const auto& scope = m_viewModel.proxyScope();
    if (layer && scope && ProxyScope(m_viewModel).isInScope(*proxy)) {
        const auto found = std::find_if(scope->items.begin(), scope->items.end(),
            [&](const auto& item) { return item->sourceLayerID() == layer->id(); });
        if (found != scope->items.end()) {
            engine->selection().select(KQCanvasCore::LayoutItems {*found}, false);
            return;
        }
    }
    // Also reached when the proxy is being edited but none of the scope's items stands for this
    // layer.
    if (const auto item = m_viewModel.items().proxyItemsByID()[proxy->id()])
        engine->selection().select(KQCanvasCore::LayoutItems {item}, false);
}

void PaletteSelection::selectSubpathNodes(const std::vector<std::shared_ptr<SubpathPaletteNode>>& nodes)
{
    if (nodes.empty())
        return;
    const auto shape = nodes.front()->shape();
    if (std::any_of(nodes.begin(), nodes.end(), [&](const auto& node) { return node->shape() != shape; }))
        return;
    const auto item = std::dynamic_pointer_cast<ShapeItem>(m_viewModel.items().item(shape->id()));
    if (!item || !editsPath(*item))
        return;
    const auto& engine = m_viewModel.engine();
    const auto host
        = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine->selection().activeElementHost());
    // When the shape is already the element host, editing stays open and only the element
    // selection changes. Otherwise the shape is selected first, which sets its layer and scope
    // path; that item selection is then cleared before the shape becomes the host.
    if (!host || host->id() != item->id()) {
        selectPaletteNode(PaletteNode(std::static_pointer_cast<KQFile::CollectableModelObject>(shape)));
        item->reloadPathGeometry();
        engine->selection().deselectAll();
        engine->selection().enterElementHost(item);
    }
    std::vector<KQCanvasCore::SelectionID> ids;
    for (const auto& node : nodes)
        ids.push_back(KQCanvasCore::SelectionID::makeElement(item->id(), node->subpathID()));
    engine->selection().select(ids, false);
}

void PaletteSelection::selectPaletteNodes(const std::vector<PaletteNode>& nodes)
{
    // all_of is true for an empty list, so the separate check protects the front() call below.
    if (!nodes.empty()
        && std::all_of(nodes.begin(), nodes.end(), [](const auto& node) { return node.subpath(); })) {
        std::vector<std::shared_ptr<SubpathPaletteNode>> subpaths;
        for (const auto& node : nodes)
            subpaths.push_back(std::get<std::shared_ptr<SubpathPaletteNode>>(node.held));
        const auto shape = subpaths.front()->shape();
        if (std::all_of(
                subpaths.begin(), subpaths.end(), [&](const auto& node) { return node->shape() == shape; })) {
            selectSubpathNodes(subpaths);
            return;
        }
    }
    std::vector<std::pair<PaletteNode, KQCanvasCore::LayoutItemRef>> found;
    for (const auto& node : nodes) {
        // Layers and rows without an object are left out of a multiple selection: a layer and a
        // shape together select just the shape.
        if (!node.object() || node.as<LayerModel>())
            continue;
        if (auto item = itemOf(node))
            found.emplace_back(node, std::move(item));
    }
    // Fewer than two items need no depth comparison. With none found, the first row is still tried
    // on its own, so a list of layers activates its first one.
    if (found.size() < 2) {
        if (!found.empty())
            selectPaletteNode(found.front().first);
        else if (!nodes.empty())
            selectPaletteNode(nodes.front());
        return;
    }
    const auto& engine = m_viewModel.engine();
    std::vector<std::size_t> depths;
    for (const auto& [node, item] : found)
        depths.push_back(engine->ancestors(*item).size());
    const auto shallowest = *std::min_element(depths.begin(), depths.end());
    KQCanvasCore::LayoutItems kept;
    // With depths 2, 1, 1 the shallowest is 1: the first item is dropped, the second is kept, and
    // the third joins only if it has the second's container. At depth 0 the container is not
    // compared. At least one item has the smallest depth, so kept is never empty afterwards.
    for (std::size_t index = 0; index < found.size(); ++index) {
        if (depths[index] != shallowest)
            continue;
        const auto& item = found[index].second;
        if (shallowest > 0 && !kept.empty() && item->parentContainerID() != kept.front()->parentContainerID())
            continue;
        kept.push_back(item);
    }
    engine->scopes().exitAllEditingScopes();
    // The first item's scope path serves for all kept items, since below depth 0 they share one
    // container.
    engine->scopes().enterScopePath(*kept.front());
    engine->selection().select(kept, false);
}

void PaletteSelection::enterPaletteNode(const PaletteNode& node)
{
    const auto& engine = m_viewModel.engine();
    // Selecting a subpath already puts its path into node editing, so nothing is left to enter.
    if (node.subpath()) {
        selectPaletteNode(node);
        return;
    }
    if (const auto* slot = node.slot()) {
        const auto clip = slot->clip();
        // The clip mask is selected before its slot is opened, because selecting leaves all
        // editing scopes and would close the slot again.
        selectPaletteNode(PaletteNode(std::static_pointer_cast<KQFile::CollectableModelObject>(clip)));
        if (const auto clipItem = m_viewModel.items().clipItemsByID()[clip->id()]) {
            const auto slotID = slot->role() == KQCanvasCore::ClipRole::mask ? clipItem->maskSlotID()
                                                                             : clipItem->contentSlotID();
            if (const auto scope
                = std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(engine->findItem(slotID)))
                engine->scopes().enterEditingScope(scope);
        }
        return;
    }
    if (const auto item = itemOf(node)) {
        selectPaletteNode(node);
        // The exact type chooses the editor and is also what makes the static casts below valid.
        const auto& type = exactType(*item);
        if (type == typeid(OrvaneGroupItem)) {
            engine->scopes().enterEditingScope(std::static_pointer_cast<KQCanvasCore::ContainerItem>(item));
        } else if (type == typeid(OrvaneClipMaskItem)) {
            // Entering the clip mask's own row opens its content slot; the mask slot opens through
            // its slot row above.
            const auto clipItem = std::static_pointer_cast<OrvaneClipMaskItem>(item);
            if (const auto scope = std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(
                    engine->findItem(clipItem->contentSlotID())))
                engine->scopes().enterEditingScope(scope);
        } else if (type == typeid(ShapeItem)) {
            const auto shapeItem = std::static_pointer_cast<ShapeItem>(item);
            // A shape whose base geometry is not a path stays merely selected.
            if (editsPath(*shapeItem)) {
                shapeItem->reloadPathGeometry();
                engine->selection().deselectAll();
                engine->selection().enterElementHost(shapeItem);
            }
        } else if (type == typeid(VariantProxyItem)) {
            ProxyScope(m_viewModel).enter(static_cast<const VariantProxyItem&>(*item));
        } else if (type == typeid(OrvaneTextItem)) {
            // Text editing is given the corner of the frame with the smallest x and y as its
            // point.
            const auto frame = item->frame();
            if (const auto editable = std::dynamic_pointer_cast<KQCanvasCore::TextEditable>(item))
                engine->textEditing().enterTextEditing(editable, {frame.minX(), frame.minY()});
        }
        return;
    }
    // Reached only without a canvas item; a layer is then just made active.
    if (node.as<LayerModel>())
        selectPaletteNode(node);
}

} // namespace OrvaneAppKit

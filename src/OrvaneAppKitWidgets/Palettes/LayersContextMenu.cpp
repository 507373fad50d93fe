/*
 * Makes the Layers palette's context menu for the clicked row, shows it, and supplies the handlers
 * behind its items. show turns a position into a row, build chooses the items by the kind of node
 * there, and the menu bridge displays the result. Items and handlers meet only through action
 * names and the represented object: build stores the node in the item, and the handler from
 * actions() reads it back from the sender. The document is looked up again when a handler needs
 * it.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersContextMenu.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/Application/CanvasContextMenus.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKitWidgets/Palettes/LayersColourEditing.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPathExpansion.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRenaming.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowCommands.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowDelegate.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneAppKitWidgets/Palettes/LayersSelectionSync.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui-qt/QtMenuBridge.h"
#include "platform/ui/CommandDispatcher.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <QMenu>
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>

namespace OrvaneAppKitWidgets {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ProxyModel;

namespace {

// Carries the layer and the role together, so the four role items can share one action and differ
// only in what they represent.
struct LayerRoleChoice {
    std::shared_ptr<LayerModel> layer;
    OrvaneCore::LayerRole role;
};

// Adds an item aimed at a given responder, with the node its handler will need. The returned
// reference lets the caller set its state or enabling.
platform::MenuItem& layersMenuItem(platform::Menu& menu, std::string title, std::string action,
    platform::Responder* target, std::any represented = {})
{
    auto& item = menu.addItem(std::move(title), std::move(action));
    item.setTarget(target);
    item.setRepresentedObject(std::move(represented));
    return item;
}

// Gives the sender's node as a T, or null if there is no sender, it represents something other
// than a PaletteNode, or the node is of another kind.
template<class T> std::shared_ptr<T> layersRepresented(platform::UserInterfaceItem* sender)
{
    if (!sender)
        return nullptr;
    // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
    // exact stored type, so a bare layer pointer would not be found here.
    if (const auto* node = std::any_cast<PaletteNode>(&sender->representedObject()))
        return node->as<T>();
    return nullptr;
}

// Shows a palette menu through the menu bridge, whose dispatcher sends each item to its target.
class LayersMenuPresenter final : public QObject {
public:
    LayersMenuPresenter()
        : bridge(std::make_shared<platform::Menu>(), dispatcher)
    {
    }
    // The order of these members matters: the bridge is constructed with the dispatcher, and on
    // destruction the menu goes first, then the bridge, then the dispatcher.
    platform::CommandDispatcher dispatcher;
    platform::QtMenuBridge bridge;
    std::unique_ptr<QMenu> shown;
};

} // namespace

// The model and outline are taken from m_context because the parameter has been moved from by
// then; m_context must therefore be initialised before them.
LayersContextMenu::LayersContextMenu(Context context)
    : m_context(std::move(context))
    , m_model(m_context.model)
    , m_outline(m_context.outline)
{
}

LayersContextMenu::~LayersContextMenu() = default;

platform::Responder* LayersContextMenu::windowResponder() const
{
    return m_context.windowResponder ? m_context.windowResponder() : nullptr;
}

// Pairs each action name with its handler. The names have to match the strings used in build
// exactly, colons included, and the handlers capture this object, so they must not be called after
// it is gone.
std::vector<std::pair<std::string, platform::Responder::Handler>> LayersContextMenu::actions()
{
    std::vector<std::pair<std::string, platform::Responder::Handler>> actions;
    const auto addAction = [&actions](std::string name, platform::Responder::Handler handler) {
        actions.emplace_back(std::move(name), std::move(handler));
    };
    const auto node = [](platform::UserInterfaceItem* sender) -> std::optional<PaletteNode> {
        if (sender)
            if (const auto* held = std::any_cast<PaletteNode>(&sender->representedObject()))
                return *held;
        return std::nullopt;
    };
    // The ancestors are opened before the row is looked up, since opening them can bring the row
    // into the outline and shift row numbers.
    addAction("renameRow:", [this, node](platform::UserInterfaceItem* sender) {
        if (const auto held = node(sender)) {
            m_context.expansion.expandAncestors(*held);
            if (const auto row = m_outline.rowOf(*held))
                m_context.renaming.beginInlineEditing(*row);
        }
    });
    addAction("duplicateLayerRow:", [this](platform::UserInterfaceItem* sender) {
        const auto viewModel = m_context.documents.viewModel();
        const auto layer = layersRepresented<LayerModel>(sender);
        if (!viewModel || !layer)
            return;
        // The outline is refreshed first so that the copy is in it when it is selected and
        // revealed. If no copy was made, nothing changes.
        if (const auto copy = LayerCommands(*viewModel).duplicateLayer(layer)) {
            m_context.refreshOutline();
            m_context.selection.selectAndReveal(PaletteNode(copy));
        }
    });
    addAction("deleteLayerRow:", [this](platform::UserInterfaceItem* sender) {
        if (const auto layer = layersRepresented<LayerModel>(sender))
            m_context.rowCommands.confirmDeleteLayer(layer);
    });
    addAction("toggleVisibilityRow:", [this, node](platform::UserInterfaceItem* sender) {
        if (const auto held = node(sender))
            m_context.rowCommands.toggleLayerVisibility(*held);
    });
    addAction("toggleLockRow:", [this, node](platform::UserInterfaceItem* sender) {
        if (const auto held = node(sender))
            m_context.rowCommands.toggleLayerLock(*held);
    });
    // Expects a LayerRoleChoice, not a node, as the represented object, and does nothing if it is
    // missing or has no layer.
    addAction("setRoleRow:", [this](platform::UserInterfaceItem* sender) {
        const auto viewModel = m_context.documents.viewModel();
        const auto* choice = sender
            ? std::any_cast<std::shared_ptr<LayerRoleChoice>>(&sender->representedObject())
            : nullptr;
        if (!viewModel || !choice || !*choice || !(*choice)->layer)
            return;
        const auto& layer = (*choice)->layer;
        // Picking the role the layer already has makes no edit; the outline is refreshed all the
        // same. A real change goes through applyInspectorEdit under the name "Layer Role", and
        // then the engine is told that items were modified.
        if ((*choice)->role != layer->role()) {
            const auto role = (*choice)->role;
            SelectionTargets::applyInspectorEdit(*viewModel, "Layer Role", [&] { layer->setRole(role); });
            KQCanvasCore::LayoutContext context;
            context.itemsModified = true;
            viewModel->engine()->notifyChange(context);
        }
        m_context.refreshOutline();
    });
    addAction("colourRow:", [this](platform::UserInterfaceItem* sender) {
        if (const auto layer = layersRepresented<LayerModel>(sender))
            m_context.colourEditing.begin(layer);
    });
    addAction("toggleItemVisibilityMenuRow:", [this, node](platform::UserInterfaceItem* sender) {
        if (const auto held = node(sender))
            m_context.rowCommands.toggleItemVisibility(*held);
    });
    addAction("enterScopeRow:", [this, node](platform::UserInterfaceItem* sender) {
        const auto viewModel = m_context.documents.viewModel();
        auto* tree = m_context.documents.tree();
        if (const auto held = node(sender); held && viewModel && tree)
            PaletteSelection(*viewModel, *tree).enterPaletteNode(*held);
    });
    // Makes the proxy's source the active alternate: the alternate it targets directly if there is
    // one, else the primary alternate of its target variant. When neither is found the active
    // alternate stays as it is.
    addAction("showSourceVariantRow:", [this](platform::UserInterfaceItem* sender) {
        const auto viewModel = m_context.documents.viewModel();
        const auto proxy = layersRepresented<ProxyModel>(sender);
        if (!viewModel || !proxy)
            return;
        auto alternate = proxy->targetAlternate();
        if (!alternate)
            if (const auto variant = proxy->target())
                alternate = variant->primaryAlternate();
        if (alternate)
            viewModel->setActiveAlternate(alternate);
    });
    // The window's command works on the selected object, so the proxy is selected first; in the
    // other order it would detach whatever was selected before.
    addAction("detachProxyRow:", [this](platform::UserInterfaceItem* sender) {
        const auto viewModel = m_context.documents.viewModel();
        auto* tree = m_context.documents.tree();
        const auto proxy = layersRepresented<ProxyModel>(sender);
        if (!viewModel || !tree || !proxy)
            return;
        PaletteSelection(*viewModel, *tree).selectPaletteNode(PaletteNode(proxy));
        if (auto* window = windowResponder())
            window->performAction("detachSelectedObject:", nullptr);
    });
    addAction(
        "newPlainLayer", [this](platform::UserInterfaceItem*) { m_context.rowCommands.newPlainLayer(); });
    // Records the new expansion rule first, then has the rows reopened according to it; collapsing
    // works the same way.
    addAction("expandAllPaths", [this](platform::UserInterfaceItem*) {
        m_context.expansion.keepAllPathsOpen();
        m_context.reopenRows();
    });
    addAction("collapseAllPaths", [this](platform::UserInterfaceItem*) {
        m_context.expansion.keepNoPathsOpen();
        m_context.reopenRows();
    });
    return actions;
}

// The kinds are tested in turn and the first match decides the menu, with the general object case
// after the special ones. No row, or a row without a node, gives the palette's background menu; no
// document gives an empty menu.
std::shared_ptr<platform::Menu> LayersContextMenu::build(std::optional<int> clickedRow)
{
    auto menu = std::make_shared<platform::Menu>();
    const auto viewModel = m_context.documents.viewModel();
    if (!viewModel)
        return menu;
    std::optional<PaletteNode> item;
    if (clickedRow && *clickedRow >= 0) {
        item = m_outline.nodeAt(*clickedRow);
        if (item) {
            const auto selected = m_outline.selectedRows();
            // A click inside the selection keeps it, so the menu can act on several rows; a click
            // outside moves the selection to that row. With rows 2 and 3 selected, clicking 3
            // changes nothing, while clicking 5 leaves only 5 selected.
            if (std::find(selected.begin(), selected.end(), *clickedRow) == selected.end())
                m_outline.selectionModel()->select(
                    m_model.indexOf(*item), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    platform::Responder* self = &m_context.palette;
    if (item && item->as<LayerModel>()) {
        const auto layer = item->as<LayerModel>();
        const PaletteNode node = *item;
        layersMenuItem(*menu, "Rename Layer", "renameRow:", self, node);
        auto& duplicate = layersMenuItem(*menu, "Duplicate Layer", "duplicateLayerRow:", self, node);
        // A hidden or locked layer cannot be duplicated from here.
        duplicate.setEnabled(layer->isVisible() && !layer->isLocked());
        layersMenuItem(*menu, "Delete Layer\u2026", "deleteLayerRow:", self, node);
        menu->addSeparator();
        layersMenuItem(
            *menu, layer->isVisible() ? "Hide Layer" : "Show Layer", "toggleVisibilityRow:", self, node);
        layersMenuItem(
            *menu, layer->isLocked() ? "Unlock Layer" : "Lock Layer", "toggleLockRow:", self, node);
        menu->addSeparator();
        auto roles = std::make_shared<platform::Menu>("Role");
        const std::pair<OrvaneCore::LayerRole, const char*> titles[]
            = {{OrvaneCore::LayerRole::none, "None"}, {OrvaneCore::LayerRole::badge, "Badge"},
                {OrvaneCore::LayerRole::slash, "Slash"}, {OrvaneCore::LayerRole::enclosure, "Enclosure"}};
        // Each item gets its own choice object, and the current role alone is ticked: for a layer
        // with the badge role, "Badge" is on and the other three are off.
        for (const auto& [role, title] : titles) {
            auto& choice = layersMenuItem(*roles, title, "setRoleRow:", self,
                std::make_shared<LayerRoleChoice>(LayerRoleChoice {layer, role}));
            choice.setState(role == layer->role() ? platform::ControlState::on : platform::ControlState::off);
        }
        auto roleItem = platform::MenuItem::withSubmenu(roles);
        roleItem->setTitle("Role");
        menu->addItem(roleItem);
        layersMenuItem(*menu, "Colour\u2026", "colourRow:", self, node);
        menu->addSeparator();
        menu->addItem("Select All On Layer", "selectAllOnLayer:");
        // Represents the layer pointer itself, not a PaletteNode as the palette's own items do,
        // and no target is set here.
        menu->addItem("Send Selection to This Layer", "sendSelectionToLayer:").setRepresentedObject(layer);
        menu->addSeparator();
        layersMenuItem(*menu, "New Layer", "newPlainLayer", self);
        menu->addItem("Paste", "paste:");
    } else if (item && item->subpath()) {
        // The canvas's subpath items are rebuilt from title and action only; state, enabling and
        // represented object are not carried over.
        const auto subpaths = CanvasContextMenus::subpathMenu();
        for (const auto& entry : subpaths->items()) {
            if (entry->isSeparator())
                menu->addSeparator();
            else
                menu->addItem(entry->title(), entry->action());
        }
    } else if (item && item->proxySourceLayer()) {
        // A source layer without a proxy adds no items, and show then displays nothing.
        if (const auto proxy = item->proxySourceLayer()->proxy()) {
            layersMenuItem(*menu, "Show Source Variant", "showSourceVariantRow:", self, PaletteNode(proxy));
            layersMenuItem(*menu, "Detach Proxy", "detachProxyRow:", self, PaletteNode(proxy));
        }
    } else if (item && item->slot()) {
        layersMenuItem(*menu,
            item->slot()->role() == KQCanvasCore::ClipRole::content ? "Edit Clip Content" : "Edit Mask Shape",
            "enterScopeRow:", self, *item);
    } else if (item) {
        const PaletteNode node = *item;
        // Images and clip masks get no rename item. For other kinds the title names the kind of
        // node.
        if (!node.as<ImageModel>() && !node.as<ClipMaskModel>()) {
            layersMenuItem(*menu, "Rename " + paletteNodeKindName(node), "renameRow:", self, node);
            menu->addSeparator();
        }
        // Offered only while the object's first toggle is off.
        if (layersHasObjectToggles(node) && !LayersRowDelegate::toggleState(node).first) {
            layersMenuItem(*menu, "Show Object", "toggleItemVisibilityMenuRow:", self, node);
            menu->addSeparator();
        }
        CanvasContextMenus::appendSelectionItems(*menu, {});
    } else {
        layersMenuItem(*menu, "New Layer", "newPlainLayer", self);
        menu->addItem("Paste", "paste:");
        menu->addSeparator();
        layersMenuItem(*menu, "Expand All Paths", "expandAllPaths", self);
        layersMenuItem(*menu, "Collapse All Paths", "collapseAllPaths", self);
    }
    // Done last so that it covers the finished menu, including the items added without a target.
    if (auto* window = windowResponder())
        CanvasContextMenus::retarget(*menu, window);
    return menu;
}

void LayersContextMenu::show(QPoint position)
{
    const QModelIndex index = m_outline.indexAt(position);
    std::optional<int> row;
    // The row comes from the node because an index's own row counts only among its siblings, while
    // build expects a row of the whole outline. Off any entry it stays empty, which leads to the
    // background menu.
    if (const auto* entry = m_model.entryOf(index))
        row = m_outline.rowOf(entry->node);
    // The menu is kept in a member, so it stays alive after this function returns.
    m_shownMenu = build(row);
    if (m_shownMenu->items().empty())
        return;
    auto presenter = std::make_unique<LayersMenuPresenter>();
    presenter->shown = presenter->bridge.makeMenu(m_shownMenu);
    presenter->shown->setObjectName(QStringLiteral("layersContextMenu"));
    presenter->shown->popup(m_outline.viewport()->mapToGlobal(position));
    // popup returns at once while the menu is still open, so its owner is stored here. This also
    // destroys the presenter of the previous menu, if there was one.
    m_presenter = std::move(presenter);
}

} // namespace OrvaneAppKitWidgets

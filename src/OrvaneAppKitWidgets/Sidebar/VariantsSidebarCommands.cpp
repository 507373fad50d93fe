// The sidebar's commands: the add menu and the gallery sheets it opens, deleting an alternate or
// a whole variant after its confirmation, and the context menus of items and section headers.
// Every model change goes through the view model's variant commands or an alternate change plan,
// each of which is one named undo step of its own.
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Sidebar/AlternateItem.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantGalleryController.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PasteboardType.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QWidget>

namespace OrvaneAppKitWidgets {

namespace {

using OrvaneCore::AlternateModel;
using OrvaneCore::VariantModel;

// The menu owns the item, and the selector becomes its object name, which two items may share. The
// connection hangs on the item itself and not on the menu, so it still works after the item has
// been moved to another menu.
QAction* addSidebarMenuItem(
    QMenu& menu, const QString& title, const char* selector, std::function<void()> action)
{
    auto* item = menu.addAction(title);
    item->setObjectName(QString::fromLatin1(selector));
    QObject::connect(item, &QAction::triggered, item, [action = std::move(action)] { action(); });
    return item;
}

} // namespace

SidebarDeleteAction VariantsSidebarController::deleteAction(const AlternateModel& alternate) const
{
    const auto viewModel = m_viewModel.lock();
    return viewModel ? SidebarDeleteAction::of(*viewModel, alternate) : SidebarDeleteAction {};
}

// Feeds both delete alerts with the symbol names of the variants that depend on this one. The list
// is empty when there are none or the view model is gone.
std::vector<std::string> VariantsSidebarController::dependantNames(const VariantModel& variant) const
{
    std::vector<std::string> names;
    if (const auto viewModel = m_viewModel.lock()) {
        for (const auto& dependant : viewModel->variantsDependingOn(variant))
            names.push_back(symbolName(*dependant));
    }
    return names;
}

// The answer may arrive after this call has returned, so the response runs only if the sidebar and
// its view model both still exist. The alive token is tested first because m_viewModel is itself a
// member of the sidebar. The response gets the bare button number, and the callers below give 1
// and 2 their meaning.
void VariantsSidebarController::present(
    const platform::Alert& alert, std::function<void(std::size_t)> response)
{
    // A sheet on a visible window, else an application-modal alert.
    QWidget* window = m_view ? m_view->window() : nullptr;
    const void* identity = window && window->isVisible() ? window : nullptr;
    const std::weak_ptr<bool> alive = m_alive;
    alertPresenter().present(
        alert, identity, [this, alive, response = std::move(response)](platform::AlertResponse answer) {
            if (alive.lock() && !m_viewModel.expired())
                response(answer.button);
        });
}

void VariantsSidebarController::addClicked()
{
    auto menu = makeAddMenu();
    if (!m_addButton)
        return;
    // Opens 4 pixels below the button: with a height of 24 the menu's corner is at y 28 in the
    // button's coordinates. exec runs its own event loop until the menu closes, so the local
    // pointer has to keep the menu alive until then.
    menu->exec(m_addButton->mapToGlobal(QPoint(0, m_addButton->height() + 4)));
}

// Serves the add button, the context menu of the empty background and the "Add" submenu of an
// item's menu. The items hold the alive token and not the sidebar's lifetime, so choosing one
// after the sidebar is gone does nothing.
std::unique_ptr<QMenu> VariantsSidebarController::makeAddMenu()
{
    auto menu = std::make_unique<QMenu>();
    const std::weak_ptr<bool> alive = m_alive;
    const auto add = [this, alive](OrvaneViewModel::NewVariantKind kind) {
        if (!alive.lock())
            return;
        if (const auto viewModel = m_viewModel.lock())
            viewModel->addVariant(kind, nullptr, true);
    };
    addSidebarMenuItem(*menu, QStringLiteral("Slash"), "addSlashVariant",
        [add] { add(OrvaneViewModel::NewVariantKind::slash); });
    addSidebarMenuItem(*menu, QStringLiteral("Badge\u2026"), "showBadgeGallery", [this, alive] {
        if (alive.lock())
            showGallery(false);
    });
    addSidebarMenuItem(*menu, QStringLiteral("Enclosure\u2026"), "showEnclosureGallery", [this, alive] {
        if (alive.lock())
            showGallery(true);
    });
    menu->addSeparator();
    addSidebarMenuItem(*menu, QStringLiteral("Custom (based on primary)"),
        "addVariantChosen:", [add] { add(OrvaneViewModel::NewVariantKind::custom); });
    addSidebarMenuItem(*menu, QStringLiteral("Empty Variant"),
        "addVariantChosen:", [add] { add(OrvaneViewModel::NewVariantKind::blank); });
    return menu;
}

void VariantsSidebarController::showGallery(bool enclosures)
{
    const auto viewModel = m_viewModel.lock();
    QWidget* window = m_view ? m_view->window() : nullptr;
    if (!viewModel || !window)
        return;
    auto gallery = VariantGalleryController::make(
        viewModel, enclosures, VariantGalleryController::Purpose::addVariants);
    // make returns null when there is nothing to show, and then no sheet opens.
    if (!gallery || !gallery->window())
        return;
    // This sidebar's own slot: a gallery shown by another window never releases this one.
    m_presentedGallery = std::move(gallery);
    auto* shown = m_presentedGallery.get();
    const std::weak_ptr<bool> alive = m_alive;
    // The raw pointer serves only as an identity here and is never followed. If another gallery
    // has taken the slot in the meantime, the end of the older sheet must not release it.
    shown->beginSheet(window, [this, alive, shown](int) {
        if (!alive.lock() || m_presentedGallery.get() != shown)
            return;
        m_presentedGallery.reset();
        applySnapshot(false);
    });
    shown->loadPreviews();
}

// Goes through the same confirmation as the item menu's delete command, with the active alternate
// as its target.
void VariantsSidebarController::deleteClicked()
{
    const auto viewModel = m_viewModel.lock();
    if (const auto active = viewModel ? viewModel->activeAlternate() : nullptr)
        confirmDeleteAlternate(active);
}

// Chooses between three courses: nothing when no deletion applies, the whole-variant alert when
// only the variant can go, and otherwise a chooser between the alternate and, if offered, its
// variant.
void VariantsSidebarController::confirmDeleteAlternate(const std::shared_ptr<AlternateModel>& alternate)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !alternate)
        return;
    const auto variant = alternate->parentVariant();
    auto action = deleteAction(*alternate);
    if (!variant || action.kind == SidebarDeleteAction::Kind::none)
        return;
    if (action.kind == SidebarDeleteAction::Kind::variantOnly) {
        confirmDeleteVariant(variant, action.alternateCount);
        return;
    }
    const auto alert = SidebarDeleteAlerts::chooser(symbolName(*variant), action, dependantNames(*variant));
    // The action and the variant are captured by value, since the alert can be answered after this
    // function has returned. Button 1 applies the alternate's plan as one step under
    // action.undoName. Button 2 counts only if the chooser offered the variant, and other answers
    // change nothing.
    present(alert, [this, action, variant](std::size_t button) {
        const auto current = m_viewModel.lock();
        if (!current)
            return;
        if (button == 1)
            AlternateChangePlanner(*current).apply(action.plan, action.undoName);
        else if (button == 2 && action.offersVariant)
            current->deleteVariant(variant);
    });
}

void VariantsSidebarController::confirmDeleteVariant(
    const std::shared_ptr<VariantModel>& variant, int alternateCount)
{
    // The primary variant is refused here as well as in the header menu, since the call can also
    // come from confirmDeleteAlternate.
    if (!variant || variant->role() == OrvaneCore::VariantRole::primary || m_viewModel.expired())
        return;
    // alternateCount serves the alert alone; the deletion takes the variant itself.
    const auto alert
        = SidebarDeleteAlerts::wholeVariant(symbolName(*variant), alternateCount, dependantNames(*variant));
    present(alert, [this, variant](std::size_t button) {
        if (button != 1)
            return;
        if (const auto current = m_viewModel.lock())
            current->deleteVariant(variant);
    });
}

// Missing input gives an empty menu, not null. The actions hold weak pointers, so an open menu
// does not keep a removed variant or alternate alive, and choosing an action whose target has gone
// does nothing.
std::unique_ptr<QMenu> VariantsSidebarController::makeItemMenu(
    const std::shared_ptr<AlternateModel>& alternate, const std::shared_ptr<VariantModel>& variant)
{
    auto menu = std::make_unique<QMenu>();
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !alternate || !variant)
        return menu;
    const std::weak_ptr<bool> alive = m_alive;
    const std::weak_ptr<VariantModel> weakVariant = variant;
    const std::weak_ptr<AlternateModel> weakAlternate = alternate;
    addSidebarMenuItem(*menu, QStringLiteral("Rename"), "renameFromMenu:", [this, alive, weakVariant] {
        if (const auto target = weakVariant.lock(); target && alive.lock())
            beginRename(*target);
    });
    addSidebarMenuItem(
        *menu, QStringLiteral("Duplicate Variant"), "duplicateVariantFromMenu:", [this, alive, weakVariant] {
            const auto target = weakVariant.lock();
            const auto current = alive.lock() ? m_viewModel.lock() : nullptr;
            if (target && current)
                current->duplicateVariant(*target);
        });
    // The enabled state is worked out once, while the menu is built; confirmDeleteAlternate works
    // the action out again when the item is chosen.
    addSidebarMenuItem(*menu, QStringLiteral("Delete\u2026"), "deleteFromMenu:",
        [this, alive, weakAlternate] {
            if (const auto target = weakAlternate.lock(); target && alive.lock())
                confirmDeleteAlternate(target);
        })
        ->setEnabled(deleteAction(*alternate).kind != SidebarDeleteAction::Kind::none);
    menu->addSeparator();

    // Filled each time it opens, from the document as it is then.
    auto* proxies = menu->addMenu(QStringLiteral("Insert Proxy of"));
    proxies->menuAction()->setObjectName(QStringLiteral("insertProxyOf"));
    // The raw submenu pointer is valid in here because the submenu is also the context of the
    // aboutToShow connection, which ends with it.
    const auto fillProxies = [this, alive, proxies] {
        proxies->clear();
        const auto current = alive.lock() ? m_viewModel.lock() : nullptr;
        if (!current)
            return;
        for (const auto& target : current->orderedVariants()) {
            const QString title = QString::fromStdString(current->fullSymbolName(*target));
            const std::weak_ptr<VariantModel> weakTarget = target;
            // A variant with a single alternate becomes a plain item, and one with several becomes
            // a submenu of its alternates. Three variants of which one has two alternates give two
            // items and one submenu with two entries.
            if (!target->hasMultipleAlternates()) {
                auto* item = proxies->addAction(title);
                item->setEnabled(current->canInsertProxy(*target));
                QObject::connect(item, &QAction::triggered, proxies, [this, alive, weakTarget] {
                    const auto chosen = weakTarget.lock();
                    const auto model = alive.lock() ? m_viewModel.lock() : nullptr;
                    if (chosen && model)
                        model->insertProxyObject(chosen);
                });
                continue;
            }
            auto* submenu = proxies->addMenu(title);
            for (const auto& each : target->orderedAlternates()) {
                auto* item = submenu->addAction(QString::fromStdString(alternateDisplayName(*each)));
                item->setEnabled(current->canInsertProxy(*each));
                const std::weak_ptr<AlternateModel> weakEach = each;
                QObject::connect(item, &QAction::triggered, submenu, [this, alive, weakEach] {
                    const auto chosen = weakEach.lock();
                    const auto model = alive.lock() ? m_viewModel.lock() : nullptr;
                    // Passes the alternate, where the plain item above passes its variant; the two
                    // calls take different overloads.
                    if (chosen && model)
                        model->insertProxyObject(*chosen);
                });
            }
        }
    };
    // Filled once by hand as well, so that the submenu has its entries before it is first opened.
    fillProxies();
    QObject::connect(proxies, &QMenu::aboutToShow, proxies, fillProxies);
    menu->addSeparator();
    addSidebarMenuItem(
        *menu, QStringLiteral("Copy Symbol Name"), "copySymbolNameFromMenu:", [this, alive, weakVariant] {
            const auto target = weakVariant.lock();
            if (!target || !alive.lock())
                return;
            auto& pasteboard = generalPasteboard();
            // Cleared first, so that no other type from an earlier copy stays beside the new text.
            // The name is looked up when the item is chosen, not when the menu is built.
            pasteboard.clearContents();
            pasteboard.setString(std::string(platform::PasteboardType::utf8PlainText), symbolName(*target));
        });
    menu->addSeparator();
    auto* add = menu->addMenu(QStringLiteral("Add"));
    add->menuAction()->setObjectName(QStringLiteral("addSubmenu"));
    auto addMenu = makeAddMenu();
    for (auto* action : addMenu->actions()) {
        // These six actions, the separator included, belong to the temporary menu, which is
        // destroyed when this function returns. Without the new parent they would be deleted with
        // it and the submenu would end up empty.
        action->setParent(add);
        add->addAction(action);
    }
    return menu;
}

std::unique_ptr<QMenu> VariantsSidebarController::makeHeaderMenu(const std::shared_ptr<VariantModel>& variant)
{
    auto menu = std::make_unique<QMenu>();
    if (m_viewModel.expired() || !variant)
        return menu;
    const std::weak_ptr<bool> alive = m_alive;
    const std::weak_ptr<VariantModel> weakVariant = variant;
    addSidebarMenuItem(
        *menu, QStringLiteral("Rename Variant"), "renameFromMenu:", [this, alive, weakVariant] {
            if (const auto target = weakVariant.lock(); target && alive.lock())
                beginRename(*target);
        });
    // The title is fixed when the menu is built, while the number of alternates for the alert is
    // counted when the item is chosen.
    addSidebarMenuItem(*menu, QString::fromStdString("Delete All " + symbolName(*variant) + "\u2026"),
        "deleteVariantFromMenu:",
        [this, alive, weakVariant] {
            if (const auto target = weakVariant.lock(); target && alive.lock())
                confirmDeleteVariant(target, static_cast<int>(target->alternates().size()));
        })
        ->setEnabled(variant->role() != OrvaneCore::VariantRole::primary);
    return menu;
}

// Makes the clicked thing active before building its menu, so that the sidebar's selection and the
// menu agree. Null means no menu: the view model or the list is gone, or the target no longer
// resolves to an alternate or variant. A click on the background gives the add menu.
std::unique_ptr<QMenu> VariantsSidebarController::contextMenu(
    const RenameCommittingCollectionView::ContextTarget& target)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !m_collection)
        return nullptr;
    using Kind = RenameCommittingCollectionView::ContextTarget::Kind;
    switch (target.kind) {
    case Kind::alternate: {
        const auto id = m_collection->itemIdentifier(target.indexPath);
        const auto found = id ? alternate(*id) : nullptr;
        const auto parent = found ? found->parentVariant() : nullptr;
        if (!parent)
            return nullptr;
        if (viewModel->activeAlternate() != found) {
            viewModel->setActiveAlternate(found);
            updateButtons();
        }
        return makeItemMenu(found, parent);
    }
    case Kind::header: {
        const auto found = variant(target.section);
        if (!found)
            return nullptr;
        const auto active = viewModel->activeAlternate();
        // If one of this variant's alternates is already active it stays so, even when it is not
        // the primary one. Otherwise the variant's primary alternate takes over, and if it has
        // none the active alternate is left alone.
        if (!active || active->parentVariant() != found) {
            if (const auto primary = found->primaryAlternate()) {
                viewModel->setActiveAlternate(primary);
                updateButtons();
            }
        }
        return makeHeaderMenu(found);
    }
    case Kind::background:
        break;
    }
    return makeAddMenu();
}

} // namespace OrvaneAppKitWidgets

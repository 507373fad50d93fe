// The category list at the side of the symbol library browser, built as a source-list outline:
// no header, 28-point rows, one "category" column that resizes with the list, inside a scroll
// view without a background. It knows nothing of icon sources: the browser hands it
// `loadChildren`, which loads the categories under a parent, and `onSelect`, told when the chosen
// category changes. `reload()` loads the top level and chooses its first selectable category; a
// category's own children are read the first time it is opened; headings cannot be chosen.
// Main thread.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "icon-source-contract/IconCategory.h"

#include "OrvaneAppKit/SymbolLibrary/IconRenditionImage.h"

#include <QMetaObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QModelIndex;
class QScrollArea;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QWidget;

namespace OrvaneAppKitWidgets {

class CategoryOutlineViewController {
public:
    static constexpr int rowHeight = 28;
    // The side of a category's icon beside its title, in points.
    static constexpr int iconSide = 18;

    using Categories = std::vector<KQIconSourceContract::IconCategory>;
    // Told once, on the main thread, with the categories or with none when the load failed.
    using LoadDone = std::function<void(std::optional<Categories>)>;
    // Loads the categories under the parent, the top level for none.
    using LoadChildren = std::function<void(
        const std::optional<KQIconSourceContract::IconCategoryID>& parent, LoadDone done)>;

    CategoryOutlineViewController();
    ~CategoryOutlineViewController();
    CategoryOutlineViewController(const CategoryOutlineViewController&) = delete;
    CategoryOutlineViewController& operator=(const CategoryOutlineViewController&) = delete;

    LoadChildren loadChildren;
    // Told of every change of the chosen category made by the user or by a reload, never of one
    // made through `selectCategory`.
    std::function<void(const std::optional<KQIconSourceContract::IconCategoryID>&)> onSelect;
    // Finds the drawing of a system-symbol icon by its name; without it such icons are not drawn.
    IconRenditionImage::SymbolFile symbolFile;

    // The scroll view around the outline, made on first use.
    QWidget* view();
    QTreeView* outlineView() const;
    QStandardItemModel* model() const { return m_model; }

    // Drops every row at once, then, with `loadChildren` set, loads the top-level categories and
    // chooses the first selectable one, telling `onSelect`. A list that arrives after a later
    // reload is dropped; a failed load leaves the outline empty and tells `onSelect` of none.
    void reload();
    // Chooses the row with exactly that category among the rows shown (those inside a closed
    // category are not shown), or clears the choice for none; false, with nothing changed, when no
    // shown row has it. `onSelect` is not told: the caller passes the category on itself.
    bool selectCategory(const std::optional<KQIconSourceContract::IconCategoryID>& id);
    // The chosen row's category; none when no row is chosen.
    std::optional<KQIconSourceContract::IconCategoryID> selectedCategory() const;
    // The category of a row of `model()`; none for a row that is not one.
    static std::optional<KQIconSourceContract::IconCategoryID> categoryOf(const QModelIndex& index);

    // A click on a row's cell (not on its disclosure triangle) opens a category that can open, or
    // closes it when open; other rows are left alone.
    void handleRowClick(const QModelIndex& index);

private:
    void makeOutlineView();
    QStandardItem* makeItem(const KQIconSourceContract::IconCategory& category) const;
    // Chooses the first selectable top-level row while `onSelect` is kept quiet, and gives its
    // category; with none selectable, clears the choice and gives none.
    std::optional<KQIconSourceContract::IconCategoryID> selectFirstSelectableRow();
    void willExpand(const QModelIndex& index);
    void selectionChanged();

    QPointer<QTreeView> m_outlineView;
    QStandardItemModel* m_model = nullptr;
    QPointer<QScrollArea> m_view;
    // Taken down with the controller: the widgets may outlive it inside their window.
    std::vector<QMetaObject::Connection> m_connections;
    // True while the controller changes the choice itself, so that `onSelect` is not told.
    bool m_suppressSelectionCallback = false;
    // Moved on by every reload, so that loads of rows it dropped land nowhere.
    std::uint64_t m_generation = 0;
    std::shared_ptr<CategoryOutlineViewController*> m_self;
};

} // namespace OrvaneAppKitWidgets

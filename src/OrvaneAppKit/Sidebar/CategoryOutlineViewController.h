// The category list at the side of the symbol library browser, built as a source-list outline:
// no header, 28-point rows, one "category" column that resizes with the list, a single click on a
// row reported to the browser, inside a scroll view without a background. The categories
// themselves (loaded on demand) and what a click does belong to the browser. Main thread.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

class QModelIndex;
class QScrollArea;
class QStandardItemModel;
class QTreeView;
class QWidget;

namespace OrvaneAppKit {

class CategoryOutlineViewController {
public:
    static constexpr int rowHeight = 28;

    CategoryOutlineViewController();
    ~CategoryOutlineViewController();
    CategoryOutlineViewController(const CategoryOutlineViewController&) = delete;
    CategoryOutlineViewController& operator=(const CategoryOutlineViewController&) = delete;

    // The scroll view around the outline, made on first use.
    QWidget* view();
    QTreeView* outlineView() const { return m_outlineView; }
    QStandardItemModel* model() const { return m_model; }

    // A single click on a row.
    std::function<void(const QModelIndex&)> handleRowClick;

private:
    void makeOutlineView();

    QTreeView* m_outlineView = nullptr;
    QStandardItemModel* m_model = nullptr;
    QPointer<QScrollArea> m_view;
};

} // namespace OrvaneAppKit

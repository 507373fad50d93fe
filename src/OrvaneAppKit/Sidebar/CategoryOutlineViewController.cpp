/*
 * Sets up a Qt tree view and its item model as a plain one-column list inside a scroll area. The
 * tree and the model exist from construction, so rows can be added before the widget is asked for.
 * The first call to view() applies the styling, connects the clicks and wraps the tree.
 */
#include "OrvaneAppKit/Sidebar/CategoryOutlineViewController.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace OrvaneAppKit {

namespace {

// Every row of the outline is the list's fixed height.
class CategoryRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {
            QStyledItemDelegate::sizeHint(option, index).width(), CategoryOutlineViewController::rowHeight};
    }
};

} // namespace

CategoryOutlineViewController::CategoryOutlineViewController()
    : m_outlineView(new QTreeView)
    , m_model(new QStandardItemModel(m_outlineView))
{
}

CategoryOutlineViewController::~CategoryOutlineViewController()
{
    if (m_view && !m_view->parent())
        delete m_view.data();
    else if (!m_view)
        delete m_outlineView;
}

QWidget* CategoryOutlineViewController::view()
{
    if (!m_view)
        makeOutlineView();
    return m_view;
}

void CategoryOutlineViewController::makeOutlineView()
{
    m_outlineView->setObjectName(QStringLiteral("categoryOutline"));
    // A source list: flat, without the frame and alternating rows of a table.
    m_outlineView->setFrameShape(QFrame::NoFrame);
    m_outlineView->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_outlineView->setHeaderHidden(true);
    // Qt may then measure one row and use its height for the rest, which holds because the
    // delegate below gives a single height.
    m_outlineView->setUniformRowHeights(true);
    m_outlineView->setItemDelegate(new CategoryRowDelegate(m_outlineView));
    m_outlineView->setIndentation(14);
    m_outlineView->setModel(m_model);
    // The column must exist before a resize mode is set for section 0 further down.
    m_model->setColumnCount(1);
    m_model->setHorizontalHeaderLabels({QStringLiteral("category")});
    m_outlineView->header()->setStretchLastSection(true);
    m_outlineView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The handler is looked up at the time of the click, so it may be set after the view is built;
    // while it is empty, clicks do nothing.
    QObject::connect(m_outlineView, &QTreeView::clicked, m_outlineView, [this](const QModelIndex& index) {
        if (handleRowClick)
            handleRowClick(index);
    });
    m_view = new QScrollArea;
    m_view->setObjectName(QStringLiteral("categoryOutlineScroll"));
    m_view->setWidget(m_outlineView);
    // Lets the tree follow the size of the scroll area.
    m_view->setWidgetResizable(true);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->viewport()->setAutoFillBackground(false);
}

} // namespace OrvaneAppKit

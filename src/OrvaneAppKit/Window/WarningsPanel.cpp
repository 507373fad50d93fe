/*
 * Gathers warnings in a tool window until it is closed, which empties the list and the stored
 * warnings together. setWarnings adds to what is there and does not show the panel; present does
 * that once there is something to show. List rows and m_warnings grow in the same order, so the
 * row under the pointer picks the warning to copy. Event filters on the document window and on the
 * list's viewport close the panel with its document and open the copy menu.
 */
#include "OrvaneAppKit/Window/WarningsPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace OrvaneAppKit {

WarningsPanel::WarningsPanel(QWidget* documentWindow)
    : QWidget(documentWindow, Qt::Tool)
    , m_documentWindow(documentWindow)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("warningsPalette"));
    setWindowTitle(QStringLiteral("Warnings"));
    // Keeps the keyboard focus in the document window when warnings turn up while the user is
    // working.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumSize(280, 150);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // Long warnings wrap at the panel's edge instead of running past it.
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setSpacing(3);
    // The viewport, not the list itself, receives the context menu events of the list's contents.
    m_list->viewport()->installEventFilter(this);
    resize(380, 240);
    // Closing the document window closes its warnings with it.
    if (documentWindow)
        documentWindow->installEventFilter(this);
}

WarningsPanel::~WarningsPanel() = default;

void WarningsPanel::setWarnings(const std::vector<OrvaneWarning>& warnings)
{
    // Repeats are dropped, within one call as well: A, B, A given to an empty panel makes two
    // rows.
    for (const auto& warning : warnings) {
        if (std::find(m_warnings.begin(), m_warnings.end(), warning) != m_warnings.end())
            continue;
        m_warnings.push_back(warning);
        QString shown = QString::fromStdString(warning.title);
        if (!warning.detail.empty())
            shown += QStringLiteral("\n") + QString::fromStdString(warning.detail);
        auto* item = new QListWidgetItem(shown, m_list);
        item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
}

void WarningsPanel::position()
{
    if (m_documentWindow) {
        const QRect frame = m_documentWindow->frameGeometry();
        // Centred across the document window, 90 pixels below its top. A frame at x 100 that is
        // 1000 wide has its centre at 599, so a panel 380 wide goes to 409.
        move(frame.center().x() - frameGeometry().width() / 2, frame.top() + 90);
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void WarningsPanel::present()
{
    if (m_warnings.empty())
        return;
    // Placed only the first time, so a panel the user has moved comes back where it was left.
    if (!m_hasBeenPositioned) {
        position();
        m_hasBeenPositioned = true;
    }
    // The qualified call passes over this class's own setVisible, so the intent flag is set here.
    QWidget::setVisible(true);
    raise();
    m_visibleIntent = true;
    // New warnings are appended, so the latest are at the bottom.
    m_list->scrollToBottom();
}

void WarningsPanel::setVisible(bool visible)
{
    if (visible && !m_hasBeenPositioned) {
        position();
        m_hasBeenPositioned = true;
    }
    QWidget::setVisible(visible);
    m_visibleIntent = visible;
}

std::string WarningsPanel::text(const std::vector<OrvaneWarning>& warnings)
{
    std::string joined;
    for (const auto& warning : warnings) {
        // The blank line goes between warnings only: A with detail x and B with detail y give "A",
        // "x", an empty line, "B", "y".
        if (!joined.empty())
            joined += "\n\n";
        joined += warning.title + "\n" + warning.detail;
    }
    return joined;
}

// Returns null when there is nothing to copy. A row outside the list, such as the -1 used for a
// click below the last item, offers only the copying of all warnings.
std::unique_ptr<QMenu> WarningsPanel::contextMenu(int row)
{
    if (m_warnings.empty())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    if (row >= 0 && row < static_cast<int>(m_warnings.size()))
        connect(menu->addAction(QStringLiteral("Copy Warning")), &QAction::triggered, this,
            [this, row] { copyWarning(row); });
    connect(menu->addAction(QStringLiteral("Copy All Warnings")), &QAction::triggered, this,
        [this] { copyAllWarnings(); });
    return menu;
}

void WarningsPanel::copyWarning(int row)
{
    // The menu holds just a row number, and the panel may have been emptied since it opened, so
    // the range is checked again.
    if (row < 0 || row >= static_cast<int>(m_warnings.size()))
        return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(text({m_warnings[static_cast<std::size_t>(row)]})));
}

void WarningsPanel::copyAllWarnings()
{
    if (!m_warnings.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text(m_warnings)));
}

void WarningsPanel::closeEvent(QCloseEvent* event)
{
    // The next warnings start a fresh list.
    m_warnings.clear();
    m_list->clear();
    m_visibleIntent = false;
    QWidget::closeEvent(event);
}

bool WarningsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed here, so the document window still receives its own close.
    if (watched == m_documentWindow && event->type() == QEvent::Close)
        close();
    if (watched == m_list->viewport() && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const QModelIndex index = m_list->indexAt(menuEvent->pos());
        // popup returns at once, so m_shownMenu has to keep the menu alive after this function
        // ends.
        m_shownMenu = contextMenu(index.isValid() ? index.row() : -1);
        if (m_shownMenu)
            m_shownMenu->popup(menuEvent->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WarningsPanel::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is disregarded; Escape with Shift or another modifier goes to the base class
    // and leaves the panel open.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKit

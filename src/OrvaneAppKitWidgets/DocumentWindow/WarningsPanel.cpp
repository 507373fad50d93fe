/*
 * Collects warnings in a floating tool window and lets the user copy them. setWarnings() appends
 * what is new to m_warnings and to the list in step, so a row number is also an index into
 * m_warnings, which the copy menu relies on. Row heights are worked out in fitRowHeights() when
 * warnings are set or the viewport is resized. The first showing places the panel; later ones
 * leave it where it is. Closing empties both lists, whereas hiding keeps them.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/WarningsPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace OrvaneAppKitWidgets {

namespace {

// One row: the warning sign, then the title in semibold over the detail, smaller and quieter, both
// wrapping at the row's width.
QWidget* makeWarningsPanelCell(const OrvaneWarning& warning, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    // The object names are how warningsPanelCellHeight() finds the labels again, so both must
    // change together.
    cell->setObjectName(QStringLiteral("warningCell"));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(4, 7, 4, 7);
    row->setSpacing(8);
    auto* icon = new QLabel(cell);
    icon->setObjectName(QStringLiteral("warningIcon"));
    const int side = cell->style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(cell->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    icon->setFixedSize(side, side);
    icon->setAccessibleName(QStringLiteral("Warning"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* title = new QLabel(QString::fromStdString(warning.title), cell);
    title->setObjectName(QStringLiteral("warningTitle"));
    title->setWordWrap(true);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    texts->addWidget(title);
    auto* detail = new QLabel(QString::fromStdString(warning.detail), cell);
    detail->setObjectName(QStringLiteral("warningDetail"));
    detail->setWordWrap(true);
    QFont detailFont = detail->font();
    detailFont.setPointSizeF(detailFont.pointSizeF() * 0.85);
    detail->setFont(detailFont);
    QPalette quiet = detail->palette();
    quiet.setColor(QPalette::WindowText, quiet.color(QPalette::PlaceholderText));
    detail->setPalette(quiet);
    detail->setVisible(!warning.detail.empty());
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    return cell;
}

// The height of a cell at a width: its margins, the taller of the sign and the texts wrapped in
// what the sign leaves of the width.
int warningsPanelCellHeight(QWidget& cell, int width)
{
    // With side margins of 4, spacing 8 and a sign 16 wide, a width of 374 leaves 342 for text. A
    // title 16 high and a detail 26 high make 16 + 3 + 26 = 45, and the margins of 7 above and
    // below bring the cell to 59.
    auto* icon = cell.findChild<QLabel*>(QStringLiteral("warningIcon"));
    auto* title = cell.findChild<QLabel*>(QStringLiteral("warningTitle"));
    auto* detail = cell.findChild<QLabel*>(QStringLiteral("warningDetail"));
    const auto* row = static_cast<QBoxLayout*>(cell.layout());
    const QMargins margins = row->contentsMargins();
    const int textWidth
        = std::max(1, width - margins.left() - margins.right() - icon->width() - row->spacing());
    int texts = title->heightForWidth(textWidth);
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false while
    // the panel is not yet on screen. The 3 matches the text spacing set in
    // makeWarningsPanelCell().
    if (!detail->isHidden())
        texts += 3 + detail->heightForWidth(textWidth);
    return margins.top() + margins.bottom() + std::max(icon->height(), texts);
}

} // namespace

WarningsPanel::WarningsPanel(QWidget* documentWindow)
    : QWidget(documentWindow, Qt::Tool)
    , m_documentWindow(documentWindow)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("warningsPalette"));
    setWindowTitle(QStringLiteral("Warnings"));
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
    // The viewport, not the list, receives the resize and context-menu events that eventFilter()
    // handles.
    m_list->viewport()->installEventFilter(this);
    resize(380, 240);
    // Closing the document window closes its warnings with it.
    if (documentWindow)
        documentWindow->installEventFilter(this);
}

WarningsPanel::~WarningsPanel() = default;

// Adds to what is listed and doesn't replace it: with A and B listed, passing B, C and C adds one
// row, C.
void WarningsPanel::setWarnings(const std::vector<OrvaneWarning>& warnings)
{
    for (const auto& warning : warnings) {
        if (std::find(m_warnings.begin(), m_warnings.end(), warning) != m_warnings.end())
            continue;
        m_warnings.push_back(warning);
        // Constructing the item with the list as parent appends it, which keeps rows and
        // m_warnings in the same order.
        auto* item = new QListWidgetItem(m_list);
        // The text stays on the item for screen readers; the cell draws it.
        item->setData(Qt::AccessibleTextRole, QString::fromStdString(text({warning})));
        m_list->setItemWidget(item, makeWarningsPanelCell(warning, m_list));
    }
    fitRowHeights();
}

void WarningsPanel::fitRowHeights()
{
    // Wrapped text is as tall as the width leaves it; the rows follow the list's width.
    const int width = m_list->viewport()->width() - 2 * m_list->spacing();
    for (int row = 0; row < m_list->count(); ++row) {
        auto* item = m_list->item(row);
        if (QWidget* cell = m_list->itemWidget(item))
            item->setSizeHint(QSize(width, warningsPanelCellHeight(*cell, width)));
    }
}

// Centres the panel across the document window, 90 pixels below its top; without a document
// window, in the middle of the primary screen.
void WarningsPanel::position()
{
    if (m_documentWindow) {
        const QRect frame = m_documentWindow->frameGeometry();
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
    // Once placed, the panel isn't placed again, so a position the user chose is kept.
    if (!m_hasBeenPositioned) {
        position();
        m_hasBeenPositioned = true;
    }
    QWidget::setVisible(true);
    raise();
    m_visibleIntent = true;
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

// A warning gives its title, a line break and its detail, with a blank line between warnings. An
// empty detail still leaves the line break after the title.
std::string WarningsPanel::text(const std::vector<OrvaneWarning>& warnings)
{
    std::string joined;
    for (const auto& warning : warnings) {
        if (!joined.empty())
            joined += "\n\n";
        joined += warning.title + "\n" + warning.detail;
    }
    return joined;
}

// Returns null when there is nothing to copy. A row outside the list, such as -1 for a click on
// empty space, leaves only the command for all warnings.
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

// The menu keeps a row number rather than the warning, so the row is tested again: the list may
// have been emptied while the menu was open.
void WarningsPanel::copyWarning(int row)
{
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
    // The close event isn't consumed here, so the document window still receives it.
    if (watched == m_documentWindow && event->type() == QEvent::Close)
        close();
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        fitRowHeights();
    if (watched == m_list->viewport() && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const QModelIndex index = m_list->indexAt(menuEvent->pos());
        // popup() returns at once, so the menu is held in a member; a local one would be destroyed
        // while still open.
        m_shownMenu = contextMenu(index.isValid() ? index.row() : -1);
        if (m_shownMenu)
            m_shownMenu->popup(menuEvent->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WarningsPanel::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the panel only without Shift, Ctrl and the like; the keypad flag is ignored.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKitWidgets

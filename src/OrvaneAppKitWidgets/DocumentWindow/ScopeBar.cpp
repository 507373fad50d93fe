/*
 * Shows the crumbs of the current scope as a row of buttons parted by chevrons, with a small
 * status dot at the far end. Engine changes and active-layer changes both lead to refresh(), which
 * compares fresh crumbs with the held ones and rebuilds the row only when they differ. A click
 * goes through crumbClicked() to ScopeCrumbs::follow(), and a change it makes in the engine comes
 * back to the bar through refresh().
 */
#include "OrvaneAppKitWidgets/DocumentWindow/ScopeBar.h"

#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/WindowIcons.h"
#include "platform/ui-qt/QtEventTranslation.h"
#include "platform/ui/KeyEquivalent.h"

#include <QLabel>
#include <QPainter>

namespace OrvaneAppKitWidgets {

SyncStatusDot::SyncStatusDot(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(10, 10);
}

void SyncStatusDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(175, 82, 222));
    // An 8-pixel circle centred in the 10-pixel widget, which leaves one pixel on each side for
    // the smoothed edge.
    painter.drawEllipse(QRectF(width() / 2.0 - 4, height() / 2.0 - 4, 8, 8));
}

ScopeBar::ScopeBar(OrvaneViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_crumbRow(new QHBoxLayout)
    , m_syncDot(new SyncStatusDot(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(8);
    m_crumbRow->setContentsMargins(0, 0, 0, 0);
    m_crumbRow->setSpacing(2);
    layout->addLayout(m_crumbRow);
    // The stretch takes the spare width, which holds the crumbs and the dot at opposite ends.
    layout->addStretch(1);
    layout->addWidget(m_syncDot, 0, Qt::AlignVCenter);
    // The shortcut as this desktop writes it (Ctrl+Alt+S), from the menu's own key.
    const QString syncKey = platform::keySequence(
        platform::KeyEquivalent {"s", platform::ModifierFlags::command | platform::ModifierFlags::option})
                                .toString(QKeySequence::NativeText);
    m_syncDot->setToolTip(QStringLiteral(
        "This document has changes that haven’t been synced to its asset catalog. Choose File ▸ "
        "Sync to Asset Catalog (%1) to sync.")
                              .arg(syncKey));
    // The dot starts hidden and refresh() does not touch it, so its visibility has to be set
    // separately.
    m_syncDot->hide();

    m_observers.push_back(viewModel.engine()->didChange().connect([this](const auto&) { refresh(); }));
    m_observers.push_back(viewModel.activeLayerDidChange().connect([this] { refresh(); }));
    refresh();
}

void ScopeBar::refresh()
{
    std::vector<ScopeBarCrumb> crumbs = ScopeBarCrumbs(m_viewModel).crumbs();
    // The bar follows every change on the canvas, each step of a drag among them: the same crumbs
    // keep their buttons.
    if (crumbs == m_crumbs && m_buttons.size() == m_crumbs.size())
        return;
    m_crumbs = std::move(crumbs);
    // A crumb's own click can lead here: the old buttons go once their signals have returned.
    for (auto* button : m_buttons) {
        // deleteLater() leaves the button a child of the bar until the event loop deletes it, so
        // it is hidden and taken out of the layout at once.
        button->hide();
        m_crumbRow->removeWidget(button);
        button->deleteLater();
    }
    for (auto* separator : m_separators) {
        separator->hide();
        m_crumbRow->removeWidget(separator);
        separator->deleteLater();
    }
    m_buttons.clear();
    m_separators.clear();
    for (std::size_t index = 0; index < m_crumbs.size(); ++index) {
        // A chevron goes before each crumb but the first, so three crumbs get two.
        if (index > 0) {
            auto* chevron = new QLabel(QStringLiteral("›"), this);
            m_crumbRow->addWidget(chevron);
            m_separators.push_back(chevron);
        }
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setText(QString::fromStdString(m_crumbs[index].title));
        const QIcon icon = WindowIcons::named(m_crumbs[index].symbolName);
        if (!icon.isNull())
            button->setIcon(icon);
        button->setIconSize(QSize(14, 14));
        // The captured position indexes m_crumbs, which is replaced together with the buttons, so
        // the two match for as long as the button is in the row.
        const int position = static_cast<int>(index);
        connect(button, &QToolButton::clicked, this, [this, position] { crumbClicked(position); });
        m_crumbRow->addWidget(button);
        m_buttons.push_back(button);
    }
}

void ScopeBar::crumbClicked(int index)
{
    if (index < 0 || index >= static_cast<int>(m_crumbs.size()))
        return;
    // Following a crumb changes the engine, which rebuilds the crumbs: keep a copy.
    const ScopeBarCrumb crumb = m_crumbs[static_cast<std::size_t>(index)];
    ScopeCrumbs::follow(crumb, *m_viewModel.engine());
}

} // namespace OrvaneAppKitWidgets

/*
 * Builds the toolbar once, in the constructor, by walking the default item identifiers and adding
 * an action, separator, spacer or supplied control for each. Controls from `viewFor` are also
 * recorded by identifier, which is what `item` searches later; the sidebar action, separators and
 * spacers are not.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/WindowToolbar.h"

#include "OrvaneAppKitWidgets/Controls/WindowIcons.h"
#include "OrvaneAppKitWidgets/DocumentWindow/MainToolbarLayout.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace OrvaneAppKitWidgets {

WindowToolbar::WindowToolbar(
    const std::function<QWidget*(std::string_view)>& viewFor, std::function<void()> toggleSidebar)
{
    m_toolbar = new QToolBar(QStringLiteral("Toolbar"));
    // `data()` is read up to a terminating null, so the identifier constant must be
    // null-terminated.
    m_toolbar->setObjectName(QString::fromUtf8(MainToolbarLayout::toolbarIdentifier.data()));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    // A flexible spacer expands to share the free width; a fixed one is 16 pixels wide.
    const auto spacer = [](bool flexible) {
        auto* space = new QWidget;
        if (flexible)
            space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        else
            space->setFixedWidth(16);
        return space;
    };
    for (const auto& identifier : MainToolbarLayout::defaultItemIdentifiers()) {
        if (identifier == MainToolbarLayout::toggleSidebar) {
            auto* toggle
                = m_toolbar->addAction(WindowIcons::named("sidebar.left"), QStringLiteral("Toggle Sidebar"));
            toggle->setToolTip(QStringLiteral("Toggle Sidebar"));
            QObject::connect(toggle, &QAction::triggered, toggleSidebar);
        } else if (identifier == MainToolbarLayout::sidebarTrackingSeparator) {
            m_toolbar->addSeparator();
        } else if (identifier == MainToolbarLayout::space) {
            m_toolbar->addWidget(spacer(false));
        } else if (identifier == MainToolbarLayout::flexibleSpace) {
            // An identifier for which `viewFor` returns null is skipped without leaving a gap.
            m_toolbar->addWidget(spacer(true));
        } else if (QWidget* view = viewFor(identifier)) {
            // The three centred controls sit between two flexible spaces of their own.
            if (identifier == "orv.weight")
                m_toolbar->addWidget(spacer(true));
            // An identifier without a label serves as its own label.
            const auto label = MainToolbarLayout::label(identifier).value_or(identifier);
            view->setToolTip(view->toolTip().isEmpty() ? QString::fromStdString(label) : view->toolTip());
            view->setAccessibleName(QString::fromStdString(label));
            m_toolbar->addWidget(view);
            m_items.emplace_back(identifier, view);
        }
    }
}

// Null also comes back for a recorded control that has since been destroyed, because the QPointer
// clears itself.
QWidget* WindowToolbar::item(std::string_view identifier) const
{
    for (const auto& [each, view] : m_items) {
        if (each == identifier)
            return view;
    }
    return nullptr;
}

} // namespace OrvaneAppKitWidgets

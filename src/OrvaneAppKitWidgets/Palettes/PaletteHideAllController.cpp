#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllController.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewController.h"
#include "OrvaneAppKit/PreviewControl/PreviewPanelController.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace OrvaneAppKitWidgets {

namespace {

// Palettes are the framed tool windows that float over the document windows; a frameless one is
// part of its document window (a side drawer) and stays.
bool isPalette(const QWidget& widget)
{
    return widget.windowType() == Qt::Tool && !widget.windowFlags().testFlag(Qt::FramelessWindowHint);
}

std::vector<PaletteHideAllMachine::Window> paletteWindows()
{
    std::vector<PaletteHideAllMachine::Window> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (isPalette(*widget))
            found.push_back(widget);
    return found;
}

QWidget* paletteWidget(PaletteHideAllMachine::Window window)
{
    return static_cast<QWidget*>(const_cast<void*>(window));
}

} // namespace

PaletteHideAllController& PaletteHideAllController::shared()
{
    static PaletteHideAllController controller;
    return controller;
}

PaletteHideAllController::PaletteHideAllController()
    : m_machine({paletteWindows,
        [](PaletteHideAllMachine::Window window) { return paletteWidget(window)->isVisible(); },
        [](PaletteHideAllMachine::Window window) { paletteWidget(window)->hide(); },
        [](PaletteHideAllMachine::Window window) { paletteWidget(window)->show(); },
        [] {
            WindowPalettes::shared().closeAllInspectors();
            // The previews are recorded closed; the animation preview's settings reach their
            // document first.
            if (auto* preview = PreviewPanelController::shared(); preview && preview->isOpen())
                preview->setVisible(false);
            if (auto* animation = AnimationPreviewController::shared(); animation && animation->isOpen()) {
                animation->persistPaletteSettings();
                animation->setVisible(false);
            }
            if (auto* panels = OrvanePanelController::current()) {
                panels->setLayersVisible(false);
                panels->setAlignVisible(false);
            }
        },
        [] {
            if (auto* panels = OrvanePanelController::current())
                panels->setToolsVisible(true);
        }})
{
}

bool PaletteHideAllController::isActive() const
{
    return m_machine.isActive();
}

bool PaletteHideAllController::anyPaletteVisible()
{
    return shared().m_machine.anyPaletteVisible();
}

void PaletteHideAllController::hideAll()
{
    // The animation preview's settings reach their document before its panel goes.
    if (auto* animation = AnimationPreviewController::shared())
        animation->persistPaletteSettings();
    m_machine.hideAll();
    WindowPalettes::shared().setHideAllActive(m_machine.isActive());
}

void PaletteHideAllController::restoreAll()
{
    m_machine.restoreAll();
    WindowPalettes::shared().setHideAllActive(false);
}

void PaletteHideAllController::applicationDidResignActive()
{
    if (m_inactive)
        return;
    m_inactive = true;
    m_putAway.clear();
    for (const auto window : paletteWindows()) {
        QWidget* widget = paletteWidget(window);
        if (widget->isVisible()) {
            m_putAway.emplace_back(widget);
            widget->hide();
        }
    }
}

void PaletteHideAllController::applicationDidBecomeActive()
{
    if (!m_inactive)
        return;
    m_inactive = false;
    // The palettes come back without taking the keyboard from the window the user returns to.
    QWidget* active = QApplication::activeWindow();
    for (const auto& widget : std::exchange(m_putAway, {}))
        if (widget && !widget->isVisible() && isPalette(*widget))
            widget->show();
    if (active && QApplication::activeWindow() != active)
        active->activateWindow();
}

void PaletteHideAllController::abandonHideAll()
{
    // Off first, so that the palettes shown on the way do not end it a second time.
    WindowPalettes::shared().setHideAllActive(false);
    m_machine.abandonHideAll();
}

} // namespace OrvaneAppKitWidgets

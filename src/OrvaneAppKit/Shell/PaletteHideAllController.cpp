#include "OrvaneAppKit/Shell/PaletteHideAllController.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewController.h"
#include "OrvaneAppKit/Window/WindowPalettes.h"

#include <QApplication>

namespace OrvaneAppKit {

namespace {

// Palettes are the framed tool windows that float over the document windows; a frameless one is
// part of its document window (a side drawer) and stays.
bool isPalette(const QWidget& widget)
{
    return widget.windowType() == Qt::Tool && !widget.windowFlags().testFlag(Qt::FramelessWindowHint);
}

std::vector<QWidget*> visiblePalettes()
{
    std::vector<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && isPalette(*widget))
            found.push_back(widget);
    return found;
}

} // namespace

PaletteHideAllController& PaletteHideAllController::shared()
{
    static PaletteHideAllController controller;
    return controller;
}

bool PaletteHideAllController::isActive() const
{
    return WindowPalettes::shared().isHideAllActive();
}

bool PaletteHideAllController::anyPaletteVisible()
{
    return !visiblePalettes().empty();
}

void PaletteHideAllController::hideAll()
{
    // The animation preview's settings reach their document before its panel goes.
    if (auto* animation = AnimationPreviewController::shared())
        animation->persistPaletteSettings();
    m_hidden.clear();
    for (QWidget* palette : visiblePalettes()) {
        m_hidden.emplace_back(palette);
        palette->hide();
    }
    WindowPalettes::shared().setHideAllActive(true);
}

void PaletteHideAllController::restoreAll()
{
    WindowPalettes::shared().setHideAllActive(false);
    auto hidden = std::move(m_hidden);
    m_hidden.clear();
    for (const auto& palette : hidden)
        if (palette && isPalette(*palette))
            palette->show();
}

void PaletteHideAllController::abandonHideAll()
{
    m_hidden.clear();
    WindowPalettes::shared().setHideAllActive(false);
}

} // namespace OrvaneAppKit

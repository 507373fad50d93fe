/*
 * Creates the shared colour dialog on first use and passes its colour changes to the latest
 * requester. `begin` stores the callback first, then sets the start colour with signals blocked
 * and shows the dialog; later changes arrive in `picked`.
 */
#include "OrvaneAppKit/Window/ColourPanelSession.h"

#include <QColorDialog>

namespace OrvaneAppKit {

ColourPanelSession& ColourPanelSession::shared()
{
    // Allocated once and never deleted, so no destructor runs during program exit.
    static ColourPanelSession* session = new ColourPanelSession;
    return *session;
}

QColorDialog* ColourPanelSession::panel()
{
    // The guarded pointer turns null if the dialog is destroyed, and the next call then builds a
    // new one.
    if (!m_panel) {
        m_panel = new QColorDialog;
        m_panel->setObjectName(QStringLiteral("colourPanel"));
        m_panel->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons);
        m_panel->setWindowTitle(QStringLiteral("Colours"));
        // An open panel alone doesn't keep the program running.
        m_panel->setAttribute(Qt::WA_QuitOnClose, false);
        QObject::connect(m_panel, &QColorDialog::currentColorChanged, m_panel,
            [](const QColor& colour) { ColourPanelSession::shared().picked(colour); });
    }
    return m_panel;
}

void ColourPanelSession::begin(std::optional<QColor> initial, Apply apply)
{
    m_apply = std::move(apply);
    auto* dialog = panel();
    if (initial && initial->isValid()) {
        // Setting the start colour is no pick of the user's.
        const QSignalBlocker blocker(dialog);
        dialog->setCurrentColor(*initial);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ColourPanelSession::picked(const QColor& colour)
{
    if (!colour.isValid() || !m_apply)
        return;
    // Brings colours given in another model, such as HSV, to RGB before the components are read.
    const QColor rgb = colour.toRgb();
    if (!rgb.isValid())
        return;
    m_apply(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

} // namespace OrvaneAppKit

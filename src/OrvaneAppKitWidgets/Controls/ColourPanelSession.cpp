#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"

#include <QColorDialog>

namespace OrvaneAppKitWidgets {

ColourPanelSession& ColourPanelSession::shared()
{
    static ColourPanelSession* session = new ColourPanelSession;
    return *session;
}

QColorDialog* ColourPanelSession::panel()
{
    if (!m_panel) {
        m_panel = new QColorDialog;
        m_panel->setObjectName(QStringLiteral("colourPanel"));
        m_panel->setWindowTitle(QStringLiteral("Colours"));
        m_panel->setWindowFlag(Qt::Tool);
        m_panel->setOptions(
            QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        m_panel->setModal(false);
        m_panel->setAttribute(Qt::WA_QuitOnClose, false);
        // A palette brings it up beside the canvas without taking the keyboard; `begin` activates it.
        m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
        QObject::connect(m_panel, &QColorDialog::currentColorChanged, m_panel, [](const QColor& colour) {
            auto& session = ColourPanelSession::shared();
            if (!session.m_showingInitial)
                session.picked(colour);
        });
    }
    return m_panel;
}

void ColourPanelSession::yield(std::function<void()> retargeted)
{
    m_apply = nullptr;
    m_retargeted = std::move(retargeted);
}

void ColourPanelSession::begin(std::optional<QColor> initial, Apply apply)
{
    if (auto retargeted = std::exchange(m_retargeted, nullptr))
        retargeted();
    m_apply = std::move(apply);
    auto* dialog = panel();
    // The inspector's colours carry their opacity; a palette may have hidden the slider.
    dialog->setOption(QColorDialog::ShowAlphaChannel, true);
    if (initial && initial->isValid()) {
        // Others watching the panel still see the change; the requester is not sent it.
        m_showingInitial = true;
        dialog->setCurrentColor(*initial);
        m_showingInitial = false;
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ColourPanelSession::picked(const QColor& colour)
{
    if (!colour.isValid() || !m_apply)
        return;
    const QColor rgb = colour.toRgb();
    if (!rgb.isValid())
        return;
    auto apply = m_apply;
    apply(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

} // namespace OrvaneAppKitWidgets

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
        // Picks apply as they are made, so the canvas shows them; OK keeps them, Cancel takes them
        // back.
        m_panel->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
        m_panel->setModal(false);
        m_panel->setAttribute(Qt::WA_QuitOnClose, false);
        // A palette brings it up beside the canvas without taking the keyboard; `begin` activates it.
        m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
        QObject::connect(m_panel, &QColorDialog::currentColorChanged, m_panel, [](const QColor& colour) {
            auto& session = ColourPanelSession::shared();
            if (!session.m_showingInitial)
                session.picked(colour);
        });
        QObject::connect(
            m_panel, &QDialog::rejected, m_panel, [] { ColourPanelSession::shared().cancelled(); });
    }
    return m_panel;
}

void ColourPanelSession::yield(std::function<void()> retargeted)
{
    m_apply = nullptr;
    m_revert = nullptr;
    m_retargeted = std::move(retargeted);
}

void ColourPanelSession::begin(std::optional<QColor> initial, Apply apply, Revert revert)
{
    if (auto retargeted = std::exchange(m_retargeted, nullptr))
        retargeted();
    m_apply = std::move(apply);
    m_revert = std::move(revert);
    m_initial = initial && initial->isValid() ? initial : std::nullopt;
    m_picked = false;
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
    m_picked = true;
    auto apply = m_apply;
    apply(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

void ColourPanelSession::cancelled()
{
    if (!m_apply || !std::exchange(m_picked, false))
        return;
    if (auto revert = m_revert) {
        revert();
    } else if (m_initial) {
        const QColor rgb = m_initial->toRgb();
        auto apply = m_apply;
        apply(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
    }
    // The panel opens again on the colour that was kept, not on the one taken back.
    if (m_initial && m_panel) {
        m_showingInitial = true;
        m_panel->setCurrentColor(*m_initial);
        m_showingInitial = false;
    }
    m_picked = false;
}

} // namespace OrvaneAppKitWidgets

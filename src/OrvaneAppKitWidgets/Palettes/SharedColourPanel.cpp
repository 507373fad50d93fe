/*
 * Wraps the colour dialog obtained from ColourPanelSession and sorts its colour changes into two
 * streams: the current owner's action, sent for the user's picks, and observers, told of
 * programmatic changes too. The dialog is fetched and connected on first need, so the plain
 * queries work without creating it. Setting an owner makes the session yield the panel, and the
 * session's callback clears that owner when it takes the panel back. Observers may be added or
 * removed while they are being told.
 */
#include "OrvaneAppKitWidgets/Palettes/SharedColourPanel.h"

#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"

#include <QColorDialog>
#include <QEvent>

namespace OrvaneAppKitWidgets {

SharedColourPanel& SharedColourPanel::shared()
{
    // Held by pointer and not deleted at exit, so no destructor of this QObject runs during static
    // teardown, after the application object may have gone.
    static SharedColourPanel* panel = new SharedColourPanel;
    return *panel;
}

SharedColourPanel::SharedColourPanel() = default;

QColorDialog& SharedColourPanel::dialog()
{
    // m_dialog is a QPointer and turns null if the dialog is destroyed; the next call then fetches
    // the panel and connects it afresh.
    if (!m_dialog) {
        // The inspector's colour choices open this same panel.
        m_dialog = ColourPanelSession::shared().panel();
        connect(m_dialog, &QColorDialog::currentColorChanged, this,
            [this](const QColor& colour) { colourChanged(colour); });
        m_dialog->installEventFilter(this);
        // Cancel puts back, through the owner's action, the colour the panel was brought up with.
        connect(m_dialog, &QDialog::rejected, this, [this] {
            // m_startColour is invalid until the first orderFront, so a Cancel before that sends
            // nothing. An unchanged colour is not sent again either.
            if (m_action && m_startColour.isValid() && colour() != m_startColour)
                pick(m_startColour);
        });
    }
    return *m_dialog;
}

void SharedColourPanel::setTarget(const void* owner, std::function<void(const QColor&)> action)
{
    m_target = owner;
    // Without an owner the action is dropped, even if one was passed.
    m_action = owner ? std::move(action) : nullptr;
    // Only one part of the program receives the panel's colours: the inspector's requester lets go,
    // and takes the panel back (this target cleared) at its next request.
    if (owner)
        ColourPanelSession::shared().yield([this, owner] {
            // The target may have changed since this callback was handed over, so an owner set
            // later is left in place.
            if (m_target == owner)
                clearTarget();
        });
}

bool SharedColourPanel::showsAlpha() const
{
    return m_dialog && m_dialog->testOption(QColorDialog::ShowAlphaChannel);
}

void SharedColourPanel::setShowsAlpha(bool shows)
{
    dialog().setOption(QColorDialog::ShowAlphaChannel, shows);
}

QColor SharedColourPanel::colour() const
{
    return m_dialog ? m_dialog->currentColor() : QColor(Qt::white);
}

void SharedColourPanel::setColour(const QColor& colour)
{
    // The flag is read in colourChanged, which the dialog's signal calls directly during
    // setCurrentColor; it must be lowered only after that call.
    m_programmatic = true;
    dialog().setCurrentColor(colour);
    m_programmatic = false;
}

void SharedColourPanel::pick(const QColor& colour)
{
    dialog().setCurrentColor(colour);
}

void SharedColourPanel::colourChanged(const QColor& colour)
{
    if (!m_programmatic && m_action) {
        // Runs a copy, because the action may call setTarget and so replace m_action while it is
        // executing.
        auto action = m_action;
        action(colour);
    }
    // Walks a copy so that observers can change the map. The contains check skips one removed
    // earlier in this round; one added now waits for the next change.
    const auto observers = m_changeObservers;
    for (const auto& [token, observer] : observers)
        if (m_changeObservers.contains(token))
            observer();
}

void SharedColourPanel::orderFront()
{
    m_startColour = dialog().currentColor();
    dialog().show();
    dialog().raise();
}

void SharedColourPanel::close()
{
    if (m_dialog && m_dialog->isVisible())
        m_dialog->close();
}

bool SharedColourPanel::isVisible() const
{
    return m_dialog && m_dialog->isVisible();
}

int SharedColourPanel::addChangeObserver(Observer observer)
{
    // Both kinds of observer draw from one counter, so a token names a single observer and
    // removeObserver can simply try both maps.
    const int token = m_nextToken++;
    m_changeObservers.emplace(token, std::move(observer));
    return token;
}

int SharedColourPanel::addCloseObserver(Observer observer)
{
    const int token = m_nextToken++;
    m_closeObservers.emplace(token, std::move(observer));
    return token;
}

void SharedColourPanel::removeObserver(int token)
{
    m_changeObservers.erase(token);
    m_closeObservers.erase(token);
}

bool SharedColourPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::Close) {
        const auto observers = m_closeObservers;
        for (const auto& [token, observer] : observers)
            if (m_closeObservers.contains(token))
                observer();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace OrvaneAppKitWidgets

/*
 * Runs the cycle of failure, Retry and next failure. `showFailure` puts up the message and the
 * button; a press starts a timer and calls `onRetry`, and a failure that comes back too soon is
 * put off by `showFailure` calling itself later.
 */
#include "OrvaneAppKitWidgets/Library/IconSourceRetry.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace OrvaneAppKitWidgets {

IconSourceRetry::IconSourceRetry(QWidget* parent, QLabel& status)
    : m_status(status)
    , m_button(new QPushButton("Retry", parent))
{
    m_button->setObjectName("retryButton");
    m_button->hide();
    QObject::connect(m_button, &QPushButton::clicked, m_button, [this] { retry(); });
}

void IconSourceRetry::retry()
{
    m_retrying.emplace();
    // Started before `onRetry`, so that a failure reported from within that call is held back too.
    m_retrying->start();
    m_button->hide();
    m_status.setText("Trying again\u2026");
    m_status.show();
    // A copy: activating again forgets the failed source it would otherwise read from.
    const auto failed = m_failedSourceID;
    if (onRetry)
        onRetry(failed);
}

void IconSourceRetry::sourceChanged()
{
    // `m_retrying` is left alone: a Retry that activates the source passes through here before its
    // failure arrives.
    ++m_generation;
    m_failedSourceID.reset();
}

void IconSourceRetry::sourceFailed(const std::string& sourceID, const QString& message)
{
    m_failedSourceID = sourceID;
    showFailure(message);
}

void IconSourceRetry::showFailure(const QString& message)
{
    if (m_retrying && m_retrying->elapsed() < progressMilliseconds) {
        // A failure 200 ms after the press waits another 500.
        const auto remaining = static_cast<int>(progressMilliseconds - m_retrying->elapsed());
        // The button is the window's, gone with it, and this object with it.
        QTimer::singleShot(remaining, m_button, [this, message, generation = m_generation] {
            if (generation == m_generation)
                showFailure(message);
        });
        return;
    }
    m_retrying.reset();
    m_status.setText(message);
    m_status.show();
    m_button->show();
}

} // namespace OrvaneAppKitWidgets

/*
 * Runs as a polled display: begin clears the state of the last run, update is called with the time
 * elapsed so far, and end takes the dialog down. The dialog's signals only set a flag while update
 * processes events, and update's return value carries that flag back to the caller.
 */
#include "OrvaneAppKitWidgets/Dialogs/ScriptProgressWindow.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace OrvaneAppKitWidgets {

ScriptProgressWindow::ScriptProgressWindow(std::function<QWidget*()> parentWindow)
    : m_parentWindow(std::move(parentWindow))
{
}

ScriptProgressWindow::~ScriptProgressWindow() = default;

void ScriptProgressWindow::begin(const std::string& scriptName)
{
    m_scriptName = scriptName;
    m_stopRequested = false;
    m_dialog.reset();
}

bool ScriptProgressWindow::update(std::chrono::milliseconds elapsed)
{
    // With a delay of 400 ms, a call at 399 creates nothing and one at 400 creates the dialog;
    // later calls reuse it.
    if (!m_dialog && elapsed >= showDelay) {
        auto dialog = std::make_unique<QProgressDialog>(
            QStringLiteral("Running \u201C%1\u201D\u2026").arg(QString::fromStdString(m_scriptName)),
            QStringLiteral("Stop"), 0, 0, m_parentWindow ? m_parentWindow() : nullptr);
        dialog->setObjectName(QString::fromLatin1(objectName));
        dialog->setWindowTitle(QStringLiteral("Script"));
        dialog->setWindowModality(Qt::ApplicationModal);
        // The range is 0 to 0, so the setValue(0) below already sits at the maximum. With auto
        // reset and auto close on, that would reset and hide the dialog.
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        // Escape rejects the dialog without a cancel of its own: both are a stop.
        QObject::connect(dialog.get(), &QProgressDialog::canceled, [this] { m_stopRequested = true; });
        QObject::connect(dialog.get(), &QDialog::rejected, [this] { m_stopRequested = true; });
        dialog->show();
        m_dialog = std::move(dialog);
    }
    if (m_dialog) {
        // The busy bar moves, and a click on Stop or Escape arrives.
        m_dialog->setValue(0);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Read after the events have run, so a click handled in this call counts at once. The flag
    // stays set until the next begin.
    return m_stopRequested;
}

void ScriptProgressWindow::end()
{
    if (m_dialog) {
        m_dialog->hide();
        m_dialog.reset();
    }
}

} // namespace OrvaneAppKitWidgets

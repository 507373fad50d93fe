#include "OrvaneAppKitWidgets/Shell/ApplicationLifecycle.h"

#include "OrvaneAppKit/Application/QuitGuard.h"
#include "OrvaneAppKitWidgets/Shell/ApplicationWindows.h"
#include "platform/ui/DocumentController.h"

#include <QApplication>
#include <QWidget>
#include <utility>
#include <vector>

namespace OrvaneAppKitWidgets {

ApplicationLifecycle::ApplicationLifecycle(Context context)
    : m_context(std::move(context))
{
}

void ApplicationLifecycle::end()
{
    // Ending closes the palettes still open; as with Quit, that is no choice of the user's to
    // remember for the next launch.
    m_terminating = true;
    m_context.endEventLoop();
    m_terminating = false;
}

void ApplicationLifecycle::terminate()
{
    if (m_terminating)
        return;
    // A layer colour still being picked is part of what the documents save.
    m_context.commitPendingEdits();
    m_terminating = true;
    QuitGuard::run(m_context.documents, m_context.alerts, [this](bool quit) {
        if (!quit) {
            m_terminating = false;
            return;
        }
        // What is left has nothing unsaved. Closed here, the documents let go of their windows:
        // Qt's quit sends every window a close event and gives up at the first one a document
        // window answers by closing its document later, which left the program running with
        // its other windows open.
        std::vector<platform::Document*> remaining;
        for (const auto& document : m_context.documents.documents())
            remaining.push_back(document.get());
        for (auto* document : remaining)
            m_context.documents.closeDocument(*document);
        m_context.endEventLoop();
        m_terminating = false;
    });
}

void ApplicationLifecycle::windowGone()
{
    if (!m_context.windows.empty() || !m_launched || m_terminating)
        return;
    QMetaObject::invokeMethod(
        &m_context.owner,
        [this] {
            if (!m_context.windows.empty() || m_awaitingAlert)
                return;
            end();
        },
        Qt::QueuedConnection);
}

void ApplicationLifecycle::newDocumentOnceAlertsAreAnswered()
{
    QWidget* alert = QApplication::activeModalWidget();
    if (!alert) {
        m_awaitingAlert = false;
        if (m_context.documents.documents().empty() && !m_terminating)
            m_context.newDocument();
        return;
    }
    m_awaitingAlert = true;
    // The alert may be the only window: closing it does not end the program, the document comes.
    alert->setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(alert, &QObject::destroyed, &m_context.owner, [this] {
        QMetaObject::invokeMethod(
            &m_context.owner, [this] { newDocumentOnceAlertsAreAnswered(); }, Qt::QueuedConnection);
    });
}

} // namespace OrvaneAppKitWidgets

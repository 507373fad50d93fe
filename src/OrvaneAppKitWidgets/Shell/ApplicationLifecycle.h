// When the editor is running and how it ends: launched, quitting (asking about exports still
// running and every document with unsaved changes), ending with its last document window, and the
// launch's untitled document held back while an alert is up.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>

class QObject;

namespace platform {
class AlertPresenter;
class DocumentController;
} // namespace platform

namespace OrvaneAppKitWidgets {

class ApplicationWindows;

class ApplicationLifecycle final {
public:
    // What ending reaches. `owner` carries the work left for a later turn of the event loop;
    // `endEventLoop` ends it; `commitPendingEdits` writes what a palette still edits into its
    // document; `newDocument` makes the launch's untitled document with its window.
    struct Context {
        QObject& owner;
        platform::DocumentController& documents;
        platform::AlertPresenter& alerts;
        const ApplicationWindows& windows;
        std::function<void()> endEventLoop;
        std::function<void()> commitPendingEdits;
        std::function<void()> newDocument;
    };

    explicit ApplicationLifecycle(Context context);
    ApplicationLifecycle(const ApplicationLifecycle&) = delete;
    ApplicationLifecycle& operator=(const ApplicationLifecycle&) = delete;

    bool isLaunched() const { return m_launched; }
    void setLaunched(bool launched) { m_launched = launched; }
    // Quitting is under way: what closes now is no choice of the user's to remember.
    bool isTerminating() const { return m_terminating; }

    // Asks what it must, then quits unless the user cancelled.
    void terminate();
    // A document window went: without one there is nothing left to use on this desktop, and the
    // program ends with its last document once nothing holds it back.
    void windowGone();
    // The untitled document a launch opens when nothing else did, made once every alert up now
    // has been answered: a file named on the command line that failed says why first, and no
    // empty window comes up over its alert as if it were what the file made.
    void newDocumentOnceAlertsAreAnswered();
    // Ends the event loop as quitting does, without asking.
    void end();

private:
    Context m_context;
    bool m_launched = false;
    bool m_terminating = false;
    // The launch's untitled document waits for an alert; the program does not end meanwhile.
    bool m_awaitingAlert = false;
};

} // namespace OrvaneAppKitWidgets

#pragma once

// The window of a running script: after a moment it shows the script's name, a busy bar and a
// Stop button (Escape stops too), and holds the rest of the program still until the run ends.
// While the window is not up yet no input reaches the editor, so nothing the user does lands in
// the middle of the script's edit.

#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptProgress.h"

#include <QPointer>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace OrvaneAppKitWidgets {

class ScriptProgressWindow final : public ScriptProgress {
public:
    // How long a script runs before its window shows.
    static constexpr std::chrono::milliseconds showDelay {400};
    static constexpr const char* objectName = "scriptProgress";

    // The window the progress is shown over, none for the screen.
    explicit ScriptProgressWindow(std::function<QWidget*()> parentWindow);
    ~ScriptProgressWindow() override;

    void begin(const std::string& scriptName) override;
    bool update(std::chrono::milliseconds elapsed) override;
    void end() override;

private:
    std::function<QWidget*()> m_parentWindow;
    std::string m_scriptName;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_stopRequested = false;
};

} // namespace OrvaneAppKitWidgets

#include "platform/ui-qt/QtDisplay.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::QtDisplay {

bool available(const std::vector<char*>& qtArguments)
{
    std::string_view platform;
    bool displayOption = false;
    for (std::size_t index = 1; index + 1 < qtArguments.size(); ++index) {
        const std::string_view option = qtArguments[index] ? qtArguments[index] : "";
        if ((option == "-platform" || option == "--platform") && qtArguments[index + 1])
            platform = qtArguments[index + 1];
        else if (option == "-display" || option == "--display")
            displayOption = true;
    }
    if (platform.empty()) {
        const char* variable = std::getenv("QT_QPA_PLATFORM");
        platform = variable ? variable : "";
    }
    // Another plugin (offscreen, minimal, vnc…) needs no display of these.
    if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland"))
        return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return displayOption || (display && *display) || (wayland && *wayland);
}

namespace {

struct HeldMessage {
    QtMsgType type;
    int line;
    // The context's texts, kept apart from the context that only pointed at them.
    std::string file;
    std::string function;
    std::string category;
    QString text;
};

// Qt's message handler is one for the process, as is the guard that holds it.
struct GuardState {
    std::mutex mutex;
    std::string programName;
    std::vector<HeldMessage> held;
};

GuardState& guardState()
{
    static GuardState state;
    return state;
}

void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    auto& state = guardState();
    std::lock_guard lock(state.mutex);
    if (type != QtFatalMsg) {
        HeldMessage message {type, context.line, context.file ? context.file : "",
            context.function ? context.function : "", context.category ? context.category : "", text};
        state.held.push_back(std::move(message));
        return;
    }
    // What the plugin said before giving up names the display; Qt's own last words only list
    // the plugins it could have tried.
    QString reason;
    for (const auto& message : state.held) {
        if (message.type != QtDebugMsg && message.type != QtInfoMsg)
            reason = message.text;
    }
    if (reason.isEmpty())
        reason = text.section(QLatin1Char('\n'), 0, 0);
    reason = reason.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    std::fprintf(stderr, "%s: no display to open a window on (%s).\n%s", state.programName.c_str(),
        reason.toLocal8Bit().constData(),
        "Start it from a graphical session, or under xvfb-run for a virtual one.\n");
    std::fflush(stderr);
    // The application object is half made: nothing of the process may run on.
    std::_Exit(1);
}

} // namespace

StartupGuard::StartupGuard(std::string programName)
{
    auto& state = guardState();
    {
        std::lock_guard lock(state.mutex);
        state.programName = std::move(programName);
        state.held.clear();
    }
    m_previous = qInstallMessageHandler(startupMessage);
}

StartupGuard::~StartupGuard()
{
    release();
}

void StartupGuard::release()
{
    if (std::exchange(m_released, true))
        return;
    qInstallMessageHandler(m_previous);
    std::vector<HeldMessage> held;
    {
        auto& state = guardState();
        std::lock_guard lock(state.mutex);
        held = std::exchange(state.held, {});
    }
    for (auto& message : held) {
        QMessageLogContext context(message.file.empty() ? nullptr : message.file.c_str(), message.line,
            message.function.empty() ? nullptr : message.function.c_str(),
            message.category.empty() ? nullptr : message.category.c_str());
        if (m_previous)
            m_previous(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
}

} // namespace platform::QtDisplay

#include "RunningEditor.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

namespace OrvaneShellTests {

namespace {

void pause(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

} // namespace

bool RunningEditor::available()
{
    return QGuiApplication::platformName() == "xcb" && !QStandardPaths::findExecutable("xdotool").isEmpty()
        && !QStandardPaths::findExecutable("xclip").isEmpty();
}

RunningEditor::RunningEditor(const std::filesystem::path& home,
    const std::vector<std::filesystem::path>& files, const QStringList& extraEnvironment)
{
    std::filesystem::create_directories(home / "config");
    // The runs are a returning user's: a new home already knows the document window's frame (where
    // a first launch puts it, centred at its first size), so the palettes are not arranged along
    // the screen edges around it (the first run has its own test), and the user has put the
    // layers palette and the inspector away, so that no palette floats over the canvas these runs
    // look at.
    const auto settings = home / "config" / "orvane" / "defaults.json";
    if (!std::filesystem::exists(settings))
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            std::filesystem::create_directories(settings.parent_path());
            platform::UserDefaults defaults(settings);
            QRect first(QPoint(), QSize(1000, 680));
            first.moveTopLeft(screen->availableGeometry().center() - QPoint(500, 340));
            platform::WindowFrameAutosave::save(defaults, "OrvaneMainWindow",
                platform::Rect::make(first.x(), first.y(), first.width(), first.height()));
            defaults.set("Orvane.layers.shown", false);
            defaults.set("Orvane.inspector.shown", false);
            defaults.synchronize();
        }
    auto environment = QProcessEnvironment::systemEnvironment();
    const QString folder = QString::fromStdString(home.string());
    environment.insert("HOME", folder);
    environment.insert("XDG_CONFIG_HOME", folder + "/config");
    environment.insert("XDG_DATA_HOME", folder + "/data");
    environment.insert("XDG_CACHE_HOME", folder + "/cache");
    environment.insert("XDG_STATE_HOME", folder + "/state");
    // The editor's socket for handing files over is the home's own, so that runs in other homes
    // never reach this one.
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    environment.insert("XDG_RUNTIME_DIR", folder + "/runtime");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // What is measured is how the program ends, not the sanitizer's report of what it left.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    for (const QString& entry : extraEnvironment)
        environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments;
    for (const auto& file : files)
        arguments << QString::fromStdString(file.string());
    m_process.start(ORVANE_PROGRAM, arguments);
    m_process.waitForStarted();
}

RunningEditor::~RunningEditor()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

namespace {

QRect frameOf(const QString& window)
{
    QRect frame;
    const QStringList lines
        = QString::fromUtf8(RunningEditor::run("xdotool", {"getwindowgeometry", "--shell", window}))
              .split('\n');
    for (const QString& line : lines) {
        const auto value = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            frame.moveLeft(value);
        else if (line.startsWith("Y="))
            frame.moveTop(value);
        else if (line.startsWith("WIDTH="))
            frame.setWidth(value);
        else if (line.startsWith("HEIGHT="))
            frame.setHeight(value);
    }
    return frame;
}

} // namespace

std::optional<QRect> RunningEditor::focusedDialog() const
{
    const QString focused = QString::fromUtf8(run("xdotool", {"getwindowfocus"})).trimmed();
    if (!isRunning() || focused.isEmpty() || focused == m_windowID)
        return std::nullopt;
    const QRect frame = frameOf(focused);
    if (frame.width() <= 1 || frame.height() <= 1)
        return std::nullopt;
    return frame;
}

std::optional<QRect> RunningEditor::waitForWindow(const QString& title, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds && m_process.state() == QProcess::Running) {
        const QStringList found
            = QString::fromUtf8(run("xdotool", {"search", "--onlyvisible", "--name", title}))
                  .split('\n', Qt::SkipEmptyParts);
        if (!found.isEmpty()) {
            m_windowID = found.last();
            const QRect frame = frameOf(m_windowID);
            run("xdotool", {"windowfocus", m_windowID});
            pause(300);
            m_window = frame;
            return frame;
        }
        pause(100);
    }
    return std::nullopt;
}

QRect RunningEditor::canvasArea() const
{
    // Right of the sidebar, below the toolbar and the rulers, inside the window's edge.
    const QRect window = m_window.value_or(QRect());
    return QRect(window.left() + 250, window.top() + 110, window.width() - 270, window.height() - 130);
}

void RunningEditor::key(const QStringList& keys)
{
    QStringList arguments {"key", "--delay", "60"};
    arguments << keys;
    run("xdotool", arguments);
    pause(250);
}

void RunningEditor::drag(QPoint from, QPoint to, int steps)
{
    QStringList arguments {
        "mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.1", "mousedown", "1"};
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = from + (to - from) * step / steps;
        arguments << "sleep"
                  << "0.03"
                  << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    arguments << "sleep"
              << "0.1"
              << "mouseup"
              << "1";
    run("xdotool", arguments);
    pause(300);
}

void RunningEditor::type(const QString& text)
{
    run("xdotool", {"type", "--delay", "80", text});
    pause(250);
}

void RunningEditor::click(QPoint at)
{
    run("xdotool",
        {"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.1", "click", "1"});
    pause(300);
}

QImage RunningEditor::grab(const QRect& area) const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QImage last;
    QElapsedTimer timer;
    timer.start();
    // The program draws in its own time; the picture is taken once two grabs agree.
    while (timer.elapsed() < 5000) {
        pause(200);
        QImage now = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32);
        if (!last.isNull() && now == last)
            return now;
        last = now;
    }
    return last;
}

void RunningEditor::wait(int milliseconds)
{
    pause(milliseconds);
}

void RunningEditor::crash()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

int RunningEditor::windowCount(const QString& title)
{
    return static_cast<int>(QString::fromUtf8(run("xdotool", {"search", "--onlyvisible", "--name", title}))
                                .split('\n', Qt::SkipEmptyParts)
                                .size());
}

bool RunningEditor::waitForExit(int milliseconds)
{
    // Qt answers false for a process that had already ended before the wait.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(milliseconds);
}

QString RunningEditor::output()
{
    return QString::fromUtf8(m_process.readAll());
}

QByteArray RunningEditor::run(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(20000);
    return process.readAllStandardOutput();
}

void RunningEditor::offerOnClipboard(const QString& mimeType, const QByteArray& data)
{
    // xclip stays behind, in a process of its own, to serve the clipboard until another program
    // takes it.
    run("xclip", {"-selection", "clipboard", "-t", mimeType, "-i"}, data);
    pause(200);
}

QByteArray RunningEditor::clipboard(const QString& mimeType)
{
    return run("xclip", {"-selection", "clipboard", "-t", mimeType, "-o"});
}

} // namespace OrvaneShellTests

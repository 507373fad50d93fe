// The editor program run as a separate process in the test's X server, on a private home folder,
// and driven as a person drives it: keys and pointer through the X server (xdotool), the screen
// grabbed from the server, and the system clipboard read and filled by another program (xclip).
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneShellTests {

class RunningEditor {
public:
    // Whether the tests run in an X server with the tools these runs need.
    static bool available();

    // `environment` holds further "NAME=value" entries for the program, over the home's own.
    RunningEditor(const std::filesystem::path& home, const std::vector<std::filesystem::path>& files,
        const QStringList& environment = {});
    ~RunningEditor();
    RunningEditor(const RunningEditor&) = delete;
    RunningEditor& operator=(const RunningEditor&) = delete;

    // Waits for a shown window whose title holds the text, gives it the keyboard and answers its
    // frame on the screen; none after the wait.
    std::optional<QRect> waitForWindow(const QString& title, int milliseconds = 30000);
    // The window with the keyboard when it is not the document window (an alert, a panel).
    std::optional<QRect> focusedDialog() const;
    // The area of the front document window where the canvas shows, in screen coordinates.
    QRect canvasArea() const;

    // Keys as xdotool names them ("ctrl+c", "Tab", "r").
    void key(const QStringList& keys);
    void drag(QPoint from, QPoint to, int steps = 8);
    void click(QPoint at);
    // Text typed key by key, as a person types it.
    void type(const QString& text);
    // Waits for the picture to stop changing, then grabs the area of the screen.
    QImage grab(const QRect& area) const;

    // Ends the process at once (SIGKILL), as a crash would.
    void crash();
    // How many shown windows have the text in their titles.
    static int windowCount(const QString& title);

    // Answers whether the process ended within the time, and its exit code when it did.
    bool waitForExit(int milliseconds);
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QString output();

    // Lets the time pass with the test's own events handled.
    static void wait(int milliseconds);
    // Runs a program to its end and answers its standard output.
    static QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input = {});
    // Makes another program the owner of the clipboard, offering the data as that type.
    static void offerOnClipboard(const QString& mimeType, const QByteArray& data);
    static QByteArray clipboard(const QString& mimeType);

private:
    QProcess m_process;
    std::optional<QRect> m_window;
    QString m_windowID;
};

} // namespace OrvaneShellTests

/*
 * Runs an X server of the test's own, with or without a window manager, and reads back what is on
 * it. The constructor starts Xvfb, waits for its socket, points DISPLAY at it and then starts
 * openbox if frames are wanted; the destructor ends both processes. The queries don't go through
 * Qt's view of its windows: each opens a short-lived xcb connection and asks the server itself, so
 * they report what is really mapped and drawn. Waiting is done by a pause that keeps Qt's events
 * running, because the windows being looked at may belong to this same process.
 */
#include "PrivateScreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

namespace OrvaneShellTests {

namespace {

// A plain sleep would stop this process's own windows from painting while the test waits for them.
// The short sleep in each round keeps the loop from taking a whole processor.
void privateScreenPause(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// A connection of the test's own to the private server, for reading what is on it.
class ServerConnection {
public:
    // xcb_connect returns an object even when it fails, so ok() has to be asked before root() or
    // any request. Copying is ruled out because the destructor disconnects.
    explicit ServerConnection(const QString& display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
    }
    ~ServerConnection() { xcb_disconnect(m_connection); }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    bool ok() const { return m_connection && !xcb_connection_has_error(m_connection); }
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }

    // The 0 asks the server to create the atom if it doesn't exist yet, so XCB_ATOM_NONE comes
    // back only when the request itself fails. Replies are allocated by xcb and freed by the
    // caller; free accepts null.
    xcb_atom_t atom(const char* name) const
    {
        auto* reply = xcb_intern_atom_reply(m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }

    // Empty means the property is absent, empty, of another type, or couldn't be read. The length
    // is in units of four bytes, so up to 16384 bytes are read, enough for 4096 window ids.
    QByteArray property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
    {
        auto* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 4096), nullptr);
        QByteArray value;
        if (reply && reply->type != XCB_ATOM_NONE)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                xcb_get_property_value_length(reply));
        free(reply);
        return value;
    }

private:
    xcb_connection_t* m_connection;
};

} // namespace

// All three programs are required, even for a screen without frames.
bool PrivateScreen::available()
{
    return !QStandardPaths::findExecutable("Xvfb").isEmpty()
        && !QStandardPaths::findExecutable("openbox").isEmpty()
        && !QStandardPaths::findExecutable("xdotool").isEmpty();
}

PrivateScreen::PrivateScreen(QSize size, Frames frames)
    : m_size(size)
{
    if (!available())
        return;
    // A display number no other server holds.
    int number = 40 + static_cast<int>(getpid() % 400);
    // The process id spreads parallel runs over 40 to 439: id 1234 gives 1234 % 400 = 34, so 74.
    // From there the number counts up past each display that has a socket or a lock file.
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))
        || std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    m_display = QStringLiteral(":%1").arg(number);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The depth of 24 matters to grab(), which copies the screen's pixels as four bytes each.
    m_server.start("Xvfb",
        {m_display, "-screen", "0", QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
            "-nolisten", "tcp"});
    if (!m_server.waitForStarted(5000))
        return;
    QElapsedTimer timer;
    timer.start();
    // A started process isn't yet a listening server; the socket's appearance shows that it can be
    // connected to.
    while (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) && timer.elapsed() < 10000)
        privateScreenPause(20);
    m_previousDisplay = qgetenv("DISPLAY");
    // Set before openbox starts, since a child process inherits this environment and finds its
    // server through it.
    qputenv("DISPLAY", m_display.toLocal8Bit());
    // With no window manager there is no check window to wait for, so a working connection is all
    // that running means here.
    if (frames == Frames::none) {
        m_running = ServerConnection(m_display).ok();
        return;
    }
    QStringList arguments {"--sm-disable"};
    if (frames == Frames::tallTitleBars) {
        // The desktop's own settings, with the title font of active and inactive windows at 18
        // points rather than 8.
        QFile system(QStringLiteral("/etc/xdg/openbox/rc.xml"));
        if (!system.open(QIODevice::ReadOnly))
            return;
        QString settings = QString::fromUtf8(system.readAll());
        for (const char* place : {"ActiveWindow", "InactiveWindow"}) {
            // The lazy match stops at the first size after the named place, and only its digits
            // are captured, so the tags stay as they are. It is searched anew for each place
            // because a replacement such as 8 by 18 shifts the positions behind it.
            const auto size = QRegularExpression(
                QStringLiteral("<font place=\"%1\">.*?<size>(\\d+)</size>").arg(QLatin1String(place)),
                QRegularExpression::DotMatchesEverythingOption)
                                  .match(settings);
            if (size.hasMatch())
                settings.replace(size.capturedStart(1), size.capturedLength(1), QStringLiteral("18"));
        }
        m_windowManagerSettings
            = (std::filesystem::temp_directory_path() / ("orvane-openbox-" + std::to_string(number) + ".xml"))
                  .string();
        QFile written(QString::fromStdString(m_windowManagerSettings));
        if (!written.open(QIODevice::WriteOnly) || written.write(settings.toUtf8()) < 0)
            return;
        // Closing writes out what QFile still buffers, so openbox finds the complete file when it
        // starts.
        written.close();
        arguments << "--config-file" << QString::fromStdString(m_windowManagerSettings);
    }
    m_windowManager.start("openbox", arguments);
    if (!m_windowManager.waitForStarted(5000))
        return;
    // The window manager runs once it has put up its check window on the root.
    ServerConnection server(m_display);
    if (!server.ok())
        return;
    const xcb_atom_t check = server.atom("_NET_SUPPORTING_WM_CHECK");
    // The timer has run since the wait for the server's socket, so the 15 seconds cover both waits
    // and the start of openbox between them.
    while (server.property(server.root(), check, XCB_ATOM_WINDOW).isEmpty() && timer.elapsed() < 15000)
        privateScreenPause(50);
    // Read once more, because the loop also ends when time runs out.
    m_running = !server.property(server.root(), check, XCB_ATOM_WINDOW).isEmpty();
    privateScreenPause(200);
}

PrivateScreen::~PrivateScreen()
{
    // The window manager goes first, while its server is still there. Each process gets 3 seconds
    // to end by itself before it is killed.
    for (QProcess* process : {&m_windowManager, &m_server})
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    if (!m_display.isEmpty())
        qputenv("DISPLAY", m_previousDisplay);
    if (!m_windowManagerSettings.empty())
        std::filesystem::remove(m_windowManagerSettings);
}

std::vector<PrivateScreen::Window> PrivateScreen::shownWindows() const
{
    return windowsOn(m_display);
}

// Needs no PrivateScreen object: it reads whichever display DISPLAY names at the time of the call.
std::vector<PrivateScreen::Window> PrivateScreen::windowsOnThisDisplay()
{
    return windowsOn(qEnvironmentVariable("DISPLAY"));
}

// Windows come bottom to top, and an unreachable server gives an empty list. A window that
// disappears between the listing and the queries yields null replies and is left out.
std::vector<PrivateScreen::Window> PrivateScreen::windowsOn(const QString& display)
{
    std::vector<Window> windows;
    ServerConnection server(display);
    if (!server.ok())
        return windows;
    const xcb_atom_t clients = server.atom("_NET_CLIENT_LIST_STACKING");
    const xcb_atom_t extents = server.atom("_NET_FRAME_EXTENTS");
    const xcb_atom_t name = server.atom("_NET_WM_NAME");
    const xcb_atom_t text = server.atom("UTF8_STRING");
    QByteArray list = server.property(server.root(), clients, XCB_ATOM_WINDOW);
    const bool framed = !list.isEmpty();
    // Without a window manager to list its clients, the windows are the root's own children,
    // bottom to top as well.
    if (!framed)
        if (auto* tree
            = xcb_query_tree_reply(server.get(), xcb_query_tree(server.get(), server.root()), nullptr)) {
            // The reply counts windows, not bytes, hence the factor of 4; the list then has the
            // same layout as the property's.
            list = QByteArray(reinterpret_cast<const char*>(xcb_query_tree_children(tree)),
                xcb_query_tree_children_length(tree) * 4);
            free(tree);
        }
    const auto* ids = reinterpret_cast<const xcb_window_t*>(list.constData());
    for (int index = 0; index < list.size() / 4; ++index) {
        const xcb_window_t id = ids[index];
        auto* attributes = xcb_get_window_attributes_reply(
            server.get(), xcb_get_window_attributes(server.get(), id), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        auto* geometry = xcb_get_geometry_reply(server.get(), xcb_get_geometry(server.get(), id), nullptr);
        // A framed window's own position is relative to its frame, so its top left corner is
        // translated to the root's coordinates. Only the size is taken from the geometry.
        auto* corner = xcb_translate_coordinates_reply(
            server.get(), xcb_translate_coordinates(server.get(), id, server.root(), 0, 0), nullptr);
        const QString title = QString::fromUtf8(server.property(id, name, text));
        // A bare server's unnamed windows are the toolkit's own helpers (its clipboard's, a
        // pop-up's shadow), not windows a person sees as such.
        if (viewable && geometry && corner && (framed || !title.isEmpty())) {
            Window window;
            window.title = title;
            window.inside = QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
            QMargins margins;
            const QByteArray values = server.property(id, extents, XCB_ATOM_CARDINAL);
            // Four 32-bit values make 16 bytes; with anything else the margins stay zero and the
            // frame equals the inside.
            if (values.size() == 16) {
                const auto* sides = reinterpret_cast<const uint32_t*>(values.constData());
                // The property lists left, right, top, bottom, while QMargins takes left, top,
                // right, bottom. Values 1, 1, 20, 5 around an inside of 400x300 at 10,30 give a
                // frame of 402x325 at 9,10.
                margins = QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                    static_cast<int>(sides[1]), static_cast<int>(sides[3]));
            }
            window.frame = window.inside.marginsAdded(margins);
            windows.push_back(window);
        }
        free(geometry);
        free(corner);
    }
    return windows;
}

// Part of a title is enough. When several windows match, the lowest in the stack is returned.
std::optional<PrivateScreen::Window> PrivateScreen::window(const QString& title) const
{
    for (const Window& each : shownWindows())
        if (each.title.contains(title))
            return each;
    return std::nullopt;
}

// Pop-ups are recognised by override-redirect, the flag that keeps a window manager from handling
// them, which is why they are looked for among the root's children and not in the client list.
std::vector<QRect> PrivateScreen::shownPopups() const
{
    std::vector<QRect> popups;
    ServerConnection server(m_display);
    if (!server.ok())
        return popups;
    auto* tree = xcb_query_tree_reply(server.get(), xcb_query_tree(server.get(), server.root()), nullptr);
    if (!tree)
        return popups;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int index = 0; index < xcb_query_tree_children_length(tree); ++index) {
        auto* attributes = xcb_get_window_attributes_reply(
            server.get(), xcb_get_window_attributes(server.get(), children[index]), nullptr);
        const bool popup
            = attributes && attributes->override_redirect && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        if (!popup)
            continue;
        auto* geometry
            = xcb_get_geometry_reply(server.get(), xcb_get_geometry(server.get(), children[index]), nullptr);
        // Windows 4 pixels or less in either direction are passed over. As children of the root,
        // the others already have screen coordinates.
        if (geometry && geometry->width > 4 && geometry->height > 4)
            popups.emplace_back(geometry->x, geometry->y, geometry->width, geometry->height);
        free(geometry);
    }
    free(tree);
    return popups;
}

// Takes pictures 200 ms apart until two in a row are equal, so drawing in progress isn't caught
// halfway. If the screen never rests, the last picture is returned after about 5 seconds; an empty
// area or a failed request gives a null image.
QImage PrivateScreen::grab(const QRect& wanted) const
{
    // The server refuses an area that reaches beyond the root window, so the request is clipped
    // first.
    const QRect area = wanted.intersected(this->area());
    QImage last;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        privateScreenPause(200);
        ServerConnection server(m_display);
        if (!server.ok() || area.isEmpty())
            return {};
        auto* reply = xcb_get_image_reply(server.get(),
            xcb_get_image(server.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, server.root(),
                static_cast<int16_t>(area.x()), static_cast<int16_t>(area.y()),
                static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height()), ~0u),
            nullptr);
        if (!reply)
            return {};
        // A 24-bit screen comes as 32-bit pixels, blue first, as Qt's RGB32 has them.
        QImage now(area.size(), QImage::Format_RGB32);
        const auto* pixels = xcb_get_image_data(reply);
        for (int y = 0; y < area.height(); ++y)
            memcpy(now.scanLine(y), pixels + y * area.width() * 4, static_cast<size_t>(area.width()) * 4);
        free(reply);
        // The fourth byte of a screen pixel carries no colour; this conversion makes it opaque.
        now = now.convertToFormat(QImage::Format_ARGB32);
        if (!last.isNull() && now == last)
            return now;
        last = now;
    }
    return last;
}

// A 402x325 frame at 9,10 reads "9,10 402x325".
std::string describedFrame(const QRect& frame)
{
    return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + std::to_string(frame.width())
        + "x" + std::to_string(frame.height());
}

// Gives the outer frame, title bar and borders included, not the inside.
std::string describedWindow(const PrivateScreen::Window& window)
{
    return window.title.toStdString() + " framed at " + describedFrame(window.frame);
}

} // namespace OrvaneShellTests

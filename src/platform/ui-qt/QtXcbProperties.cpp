/*
 * Wraps XCB requests so that a failed one comes back as a none or empty value. Callers take the
 * connection from xConnection and must catch a null one before passing it on. Reading an atom or a
 * property waits for the server's reply, which XCB allocates and which is freed here before
 * returning.
 */
#include "platform/ui-qt/QtXcbProperties.h"

#if defined(ORVANE_HAS_XCB)

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

namespace platform {

xcb_connection_t* xConnection()
{
    auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return application ? application->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    // The 0 has the server make the atom if the name is new, so none means that the request
    // failed.
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t rootWindow(xcb_connection_t* connection)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

std::vector<uint32_t> propertyValues(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint32_t count)
{
    std::vector<uint32_t> values;
    const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, count);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    // A property that is missing or of another type fails this test and gives an empty list.
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 12 bytes make 3 values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool windowManagerRuns(xcb_connection_t* connection)
{
    // One value is enough, since only its presence counts.
    return !propertyValues(connection, rootWindow(connection),
        atomNamed(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1)
                .empty();
}

} // namespace platform

#endif

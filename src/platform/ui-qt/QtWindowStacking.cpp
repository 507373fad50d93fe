/*
 * Sorts widgets by the place of their window ids in the root window's stacking list, read afresh
 * from the X server on each call. A widget the list does not hold, like a null entry, gets height
 * -1 and so sorts behind the listed ones. Without XCB support or an X connection the list is
 * empty, and the order given comes back unchanged.
 */
#include "platform/ui-qt/QtWindowStacking.h"

#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(ORVANE_HAS_XCB)
#include "platform/ui-qt/QtXcbProperties.h"
#endif

namespace platform {

namespace {

// The windows the window manager manages, from the backmost up; empty where it lists none.
std::vector<uint32_t> stackedWindowIds()
{
#if defined(ORVANE_HAS_XCB)
    if (xcb_connection_t* connection = xConnection()) {
        const xcb_atom_t stacking = atomNamed(connection, "_NET_CLIENT_LIST_STACKING");
        if (stacking != XCB_ATOM_NONE)
            return propertyValues(connection, rootWindow(connection), stacking, XCB_ATOM_WINDOW, 4096);
    }
#endif
    return {};
}

} // namespace

std::vector<const QWidget*> backToFront(const std::vector<const QWidget*>& windows)
{
    const auto stacked = stackedWindowIds();
    const auto height = [&](const QWidget* window) -> std::ptrdiff_t {
        // internalWinId reads the id without making a native window, so asking for the order
        // creates nothing.
        if (!window || !window->testAttribute(Qt::WA_WState_Created))
            return -1;
        const auto found
            = std::find(stacked.begin(), stacked.end(), static_cast<uint32_t>(window->internalWinId()));
        return found == stacked.end() ? -1 : found - stacked.begin();
    };
    std::vector<std::pair<std::ptrdiff_t, const QWidget*>> ordered;
    ordered.reserve(windows.size());
    for (const QWidget* window : windows)
        ordered.emplace_back(height(window), window);
    // Stable, so equal heights keep the order given: A at -1, B at 2, C at 0 and D at -1 come out
    // as A, D, C, B.
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const QWidget*> result;
    result.reserve(ordered.size());
    for (const auto& [each, window] : ordered)
        result.push_back(window);
    return result;
}

} // namespace platform

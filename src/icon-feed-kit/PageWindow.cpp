/*
 * Reads the cursor into a start offset, then cuts the page to the list's length.
 */
#include "icon-feed-kit/PageWindow.h"

#include "icon-feed-kit/FeedText.h"

#include <algorithm>
#include <limits>

namespace KQIconFeedKit {

PageWindow PageWindow::of(std::optional<std::string_view> cursor, std::int64_t pageSize, std::int64_t count)
{
    std::int64_t start = 0;
    if (cursor)
        start = std::max<std::int64_t>(FeedText::decimalInteger(*cursor).value_or(0), 0);
    const std::int64_t size = std::max<std::int64_t>(pageSize, 1);
    // Compared by subtraction, since start + size could itself overflow; size is at least 1.
    const std::int64_t end = start > std::numeric_limits<std::int64_t>::max() - size
        ? std::numeric_limits<std::int64_t>::max()
        : start + size;
    PageWindow window;
    window.first = start;
    // Start 12 in a list of 10 gives the empty page [12, 12).
    window.last = std::max(start, std::min(end, count));
    if (end < count)
        window.next = end;
    return window;
}

} // namespace KQIconFeedKit

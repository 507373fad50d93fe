// The slice of a result list one page shows: where it starts and ends and where the next page
// starts, computed without overflow however large the cursor or the page size.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace KQIconFeedKit {

struct PageWindow {
    // Positions into the list: the page is [first, last), empty when first >= last.
    std::int64_t first = 0;
    std::int64_t last = 0;
    // The start of the next page, when there are more results after this one.
    std::optional<std::int64_t> next;

    // `cursor` is the start offset's decimal text: none, text that is not a decimal integer and
    // negative values start at 0. The page holds max(pageSize, 1) results; first + size saturates
    // at the largest 64-bit integer.
    static PageWindow of(std::optional<std::string_view> cursor, std::int64_t pageSize, std::int64_t count);

    friend bool operator==(const PageWindow&, const PageWindow&) = default;
};

} // namespace KQIconFeedKit

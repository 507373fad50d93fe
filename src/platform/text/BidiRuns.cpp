#include "platform/text/BidiRuns.h"

#include <limits>
#include <memory>
#include <unicode/ubidi.h>

namespace platform {

namespace {

struct BidiDeleter {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

} // namespace

std::vector<BidiRun> bidiRuns(std::u16string_view text)
{
    if (text.empty())
        return {};
    const std::vector<BidiRun> whole {{{0, text.size()}, 0}};
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return whole;
    std::unique_ptr<UBiDi, BidiDeleter> bidi(ubidi_open());
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi.get(), text.data(), static_cast<int32_t>(text.size()), UBIDI_LTR, nullptr, &status);
    if (!bidi || U_FAILURE(status))
        return whole;

    std::vector<BidiRun> runs;
    int32_t start = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (start < length) {
        int32_t limit = length;
        UBiDiLevel level = 0;
        ubidi_getLogicalRun(bidi.get(), start, &limit, &level);
        if (limit <= start)
            return whole;
        runs.push_back({{static_cast<std::size_t>(start), static_cast<std::size_t>(limit - start)}, level});
        start = limit;
    }
    return runs;
}

} // namespace platform

// The stretches of a text that read in one direction, found with the Unicode bidirectional
// algorithm in a left-to-right paragraph. Shaping each stretch on its own keeps a right-to-left
// word inside left-to-right text in its reading order.
#pragma once

#include "platform/graphics/HashCombine.h"
#include "platform/text/TextRange.h"

#include <string_view>
#include <vector>

namespace platform {

struct BidiRun {
    TextRange range {};
    // The embedding level: even reads left to right, odd right to left.
    unsigned level = 0;

    bool isRightToLeft() const { return level % 2 == 1; }

    friend bool operator==(const BidiRun&, const BidiRun&) = default;
};

// In text order, covering the text; one left-to-right run when ICU cannot analyse it; none for
// an empty text.
std::vector<BidiRun> bidiRuns(std::u16string_view text);

} // namespace platform

template<> struct std::hash<platform::BidiRun> {
    std::size_t operator()(const platform::BidiRun& run) const noexcept
    {
        std::size_t seed = std::hash<platform::TextRange> {}(run.range);
        platform::hashCombine(seed, run.level);
        return seed;
    }
};

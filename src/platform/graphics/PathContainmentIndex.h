// Answers many containment questions against one fixed path: its drawn segments (closing lines
// included) are sorted into horizontal rows, so that a question looks only at the segments that
// reach its row. The answers are those of GraphicsPath::contains, segment by segment the same
// arithmetic.
#pragma once

#include "platform/graphics/GraphicsPath.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class PathContainmentIndex {
public:
    explicit PathContainmentIndex(const GraphicsPath& path);
    ~PathContainmentIndex();
    PathContainmentIndex(PathContainmentIndex&&) noexcept;
    PathContainmentIndex& operator=(PathContainmentIndex&&) noexcept;

    // path.contains(point, rule).
    bool contains(Point point, FillRule rule = FillRule::nonZero) const;
    // How many segments a question at this height looks at: what it costs.
    std::size_t segmentsMet(double y) const;

private:
    struct Rows;
    std::unique_ptr<Rows> m_rows;
};

} // namespace platform

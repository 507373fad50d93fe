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
private:
    struct Rows;

public:
    // The drawn segments of an outline of cubic contours, handed over piece by piece: what the
    // index of the path that moves to each contour's start and draws its cubics holds, without
    // building that path, which for a small outline asked a few dozen questions cost about as much
    // as the index itself. Filling closes each contour with a line back to its start where it
    // ends elsewhere.
    class Outline {
    public:
        Outline();
        ~Outline();
        Outline(Outline&&) noexcept;
        Outline& operator=(Outline&&) noexcept;

        // Room for this many segments, closing lines included.
        void reserve(std::size_t segments);
        // Starts a contour, which ends where the next starts.
        void beginContour(const Point& start);
        // A cubic from where the contour has got to; the contour must have begun.
        void cubicTo(const Point& control1, const Point& control2, const Point& end);

    private:
        friend class PathContainmentIndex;
        void closeContour();

        std::unique_ptr<Rows> m_rows;
        Point m_start;
        Point m_current;
        bool m_inContour = false;
    };

    explicit PathContainmentIndex(const GraphicsPath& path);
    // Answers as the index of that path would, question for question.
    explicit PathContainmentIndex(Outline outline);
    ~PathContainmentIndex();
    PathContainmentIndex(PathContainmentIndex&&) noexcept;
    PathContainmentIndex& operator=(PathContainmentIndex&&) noexcept;

    // path.contains(point, rule). The points are taken by reference: by value they reach the
    // question in two registers each, which it stores and reads back whole, a read that waits on
    // both stores.
    bool contains(const Point& point, FillRule rule = FillRule::nonZero) const;
    // How many segments a question at this height looks at: what it costs.
    std::size_t segmentsMet(double y) const;
    // contains with segmentsMet(point.y), from one look-up of the point's row.
    struct CountedAnswer {
        bool inside = false;
        std::size_t met = 0;
    };
    CountedAnswer containsCounted(const Point& point, FillRule rule = FillRule::nonZero) const;
    // How many entries the index keeps, a segment once for each row it reaches: what it holds
    // in memory.
    std::size_t listedEntries() const;

    // Two questions at once, each answered as contains answers it, with what each costs as
    // segmentsMet counts it: the two points either side of a segment mostly share a row, which is
    // then read once for both.
    struct TwoAnswers {
        bool first = false;
        bool second = false;
        std::size_t firstMet = 0;
        std::size_t secondMet = 0;
    };
    TwoAnswers containsEach(const Point& first, const Point& second, FillRule rule = FillRule::nonZero) const;

private:
    // Sorts the segments collected into the rows.
    void index();
    // contains, the point finite, its row given where its height lies within the rows.
    bool containsInRow(const Point& point, FillRule rule, const std::size_t* row) const;

    std::unique_ptr<Rows> m_rows;
};

} // namespace platform

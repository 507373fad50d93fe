/*
 * Walks a scene once, adding up objects, outline points and dash pieces in a tally, then turns the
 * first limit passed into a phrase for the user. The walk carries the transform from each graphic
 * to the canvas, because dashes are counted at canvas size. It stops early once a count is over
 * its limit, so the totals of a refused scene are not complete and serve only for the comparison.
 */
#include "OrvaneAppKit/Commands/ImportBudget.h"

#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorText.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

namespace {

using KQVectorScene::VectorGraphic;

// Groups digits in threes from the right: 1234567 becomes 1234,567 and then 1,234,567. The
// position is signed because it drops to zero or below at the end.
std::string importBudgetCount(std::size_t count)
{
    std::string digits = std::to_string(count);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

struct ImportTally {
    std::size_t objects = 0;
    std::size_t points = 0;
    double dashes = 0;

    std::uint64_t storedBytes() const
    {
        return objects * ImportBudget::storedBytesPerObject + points * ImportBudget::storedBytesPerPoint;
    }

    // Counting goes on past the stored size, which the counts bound, so that a scene past a count
    // is told by that count.
    bool over() const
    {
        // The negated comparison also counts a NaN dash total as over, which a plain greater-than
        // would let through.
        return objects > ImportBudget::maximumObjects || points > ImportBudget::maximumPoints
            || !(dashes <= static_cast<double>(ImportBudget::maximumDashes));
    }

    void countOutline(const KQCanvasCore::Path& path)
    {
        ++objects;
        // A subpath has one point more than it has segments, its start: 4 segments count as 5
        // points.
        for (const auto& subpath : path.subpaths)
            points += subpath.segments.size() + 1;
    }

    // The period the import gives the pattern on the canvas, as it scales and pairs its lengths;
    // 0 when the stroke is drawn solid.
    static double dashPeriod(const std::vector<double>& pattern, double scale)
    {
        // A pattern with no positive length, or with one that is not finite, counts as solid.
        if (std::ranges::none_of(pattern, [](double length) { return length > 0; })
            || !std::ranges::all_of(pattern, [](double length) { return std::isfinite(length); }))
            return 0;
        std::vector<double> lengths = pattern;
        // An odd pattern is repeated once so that dashes and gaps pair up: 1, 2, 3 becomes 1, 2,
        // 3, 1, 2, 3, with a period of 12 at scale 1.
        if (lengths.size() % 2 == 1)
            lengths.insert(lengths.end(), pattern.begin(), pattern.end());
        double period = 0;
        for (std::size_t index = 0; index + 1 < lengths.size(); index += 2) {
            // A pair of no length is left out of the pattern.
            if (lengths[index] + lengths[index + 1] > 0)
                period += std::max(
                    ImportBudget::shortestDashPeriod, (lengths[index] + lengths[index + 1]) * scale);
        }
        return period;
    }

    // Clip outlines cost objects and points like drawn ones, but groups inside a clip only lead to
    // their shapes and add nothing themselves, and no dashes are counted here.
    void countClip(const std::optional<std::vector<VectorGraphic>>& clip)
    {
        if (!clip)
            return;
        for (const auto& graphic : *clip) {
            if (const auto* group = graphic.group())
                countClip(group->children);
            else if (const auto* shape = graphic.shape())
                countOutline(shape->path);
        }
    }

    void countClip(const std::vector<VectorGraphic>& graphics) { countClip(std::optional(graphics)); }

    void count(const std::vector<VectorGraphic>& graphics, const platform::AffineTransform& toCanvas)
    {
        for (const auto& graphic : graphics) {
            // Checked before each graphic, so a count can pass its limit by what one graphic adds,
            // its whole clip included.
            if (over())
                return;
            if (const auto* group = graphic.group()) {
                ++objects;
                countClip(group->clipPath);
                count(group->children, group->transform.concatenating(toCanvas));
            } else if (const auto* shape = graphic.shape()) {
                countOutline(shape->path);
                countClip(shape->clipPath);
                if (!shape->style.stroke || !shape->style.dashPattern)
                    continue;
                const auto transform = shape->transform.concatenating(toCanvas);
                // The square root of the determinant's size is the mean scale of the transform:
                // stretching by 2 one way and 8 the other gives 4.
                const double scale
                    = std::sqrt(std::abs(transform.a * transform.d - transform.b * transform.c));
                const double period = dashPeriod(*shape->style.dashPattern, std::isfinite(scale) ? scale : 1);
                if (period <= 0)
                    continue;
                // Length and period are both in canvas units here, so a 100-point line with a
                // period of 5 adds 20 pieces.
                for (const auto& subpath : shape->path.applying(transform).subpaths)
                    dashes += subpath.approximateLength(4) / period;
            } else if (const auto* text = graphic.text()) {
                objects += text->runs.size();
            }
        }
    }
};

} // namespace

std::optional<std::string> ImportBudget::exceededBy(
    const KQVectorScene::VectorScene& scene, const platform::AffineTransform& rootTransform)
{
    ImportTally tally;
    tally.count(scene.root.children, rootTransform);
    if (tally.objects > maximumObjects)
        return "it would make more than " + importBudgetCount(maximumObjects) + " shapes and groups";
    if (tally.points > maximumPoints)
        return "its outlines have more than " + importBudgetCount(maximumPoints) + " points";
    // Checked after the two counts, so a scene past one of those is refused for that reason. 10
    // objects with 100 points come to 12,000 + 70,000 = 82,000 bytes.
    if (tally.storedBytes() > maximumStoredBytes)
        return "it would make a document larger than can be saved (more than "
            + importBudgetCount(maximumStoredBytes >> 20) + " MB of drawing)";
    if (!(tally.dashes <= static_cast<double>(maximumDashes)))
        return "its dash patterns would cut the strokes into more than " + importBudgetCount(maximumDashes)
            + " dashes";
    return std::nullopt;
}

} // namespace OrvaneAppKit

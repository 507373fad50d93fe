/*
 * Splits a shape's contours into regions by nesting depth, and samples points along an edge of a
 * region. Containment is worked out on the regular master alone; the other two masters are then
 * picked by the same indices, which is why the subpath and segment counts are compared before
 * anything else. Contours at an even depth start a region and take the contours one level further
 * in as holes.
 */
#include "OrvaneCore/StrokeInference/StrokeRegion.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/foundation/ProgrammerError.h"

#include <algorithm>

namespace OrvaneCore {

using KQCanvasCore::Subpath;

std::optional<std::vector<StrokeRegion>> StrokeRegion::regions(const std::vector<Subpath>& ultralight,
    const std::vector<Subpath>& regular, const std::vector<Subpath>& black)
{
    if (regular.empty() || ultralight.size() != regular.size() || black.size() != regular.size())
        return std::nullopt;
    for (std::size_t i = 0; i < regular.size(); ++i) {
        const std::size_t count = regular[i].segments.size();
        if (ultralight[i].segments.size() != count || black[i].segments.size() != count)
            return std::nullopt;
    }

    const std::size_t n = regular.size();
    std::vector<AnalysedSubpath> analyses;
    std::vector<platform::GraphicsPath> outlines;
    analyses.reserve(n);
    outlines.reserve(n);
    for (const auto& subpath : regular) {
        analyses.push_back(AnalysedSubpath::analyse(subpath.segments, subpath.isClosed));
        outlines.push_back(KQCanvasCore::Path({subpath}, KQCanvasCore::FillRule::nonZero).graphicsPath());
    }

    std::vector<std::vector<int>> containers(n);
    for (std::size_t k = 0; k < n; ++k) {
        const auto& samples = analyses[k].samples;
        const std::size_t u = samples.size();
        if (u == 0)
            continue;
        // At most nine samples are tested, spread evenly over the list: with 100 samples they are
        // 0, 11, 22 and so on up to 88. A contour without samples gets no containers and so counts
        // as an outermost one.
        const std::size_t picks = std::min<std::size_t>(u, 9);
        for (std::size_t m = 0; m < n; ++m) {
            if (m == k)
                continue;
            std::size_t inside = 0;
            for (std::size_t l = 0; l < picks; ++l) {
                if (outlines[m].contains(samples[u * l / picks], platform::FillRule::nonZero))
                    ++inside;
            }
            // Three quarters of the picks must lie inside, so 7 of 9 are enough and a few points
            // on or across the other outline do not change the nesting.
            if (4 * inside >= 3 * picks)
                containers[k].push_back(static_cast<int>(m));
        }
    }

    std::vector<StrokeRegion> result;
    for (std::size_t k = 0; k < n; ++k) {
        // An odd number of containers marks a hole, which belongs to the region of the contour
        // around it. For a ring (0, 1) with a dot (2) in its hole, the containers are {}, {0} and
        // {0, 1}, giving the regions {0, 1} and {2}.
        if (containers[k].size() % 2 != 0)
            continue;
        StrokeRegion region;
        region.subpathIndices.push_back(static_cast<int>(k));
        // One container more than k, with k among them, means directly inside; deeper contours
        // have more containers and are left to their own regions.
        for (std::size_t l = 0; l < n; ++l) {
            if (containers[l].size() == containers[k].size() + 1
                && std::find(containers[l].begin(), containers[l].end(), static_cast<int>(k))
                    != containers[l].end())
                region.subpathIndices.push_back(static_cast<int>(l));
        }
        for (int index : region.subpathIndices) {
            region.masters.ul.push_back(ultralight[index]);
            region.masters.rg.push_back(regular[index]);
            region.masters.bk.push_back(black[index]);
            region.analysed.push_back(analyses[index]);
        }
        result.push_back(std::move(region));
    }
    return result;
}

std::vector<platform::Point> StrokeRegion::edgeSamples(const StrokeEdge& edge, int subpath, int master) const
{
    const auto& list = masters[master];
    if (subpath < 0 || static_cast<std::size_t>(subpath) >= list.size())
        platform::programmerError("OrvaneCore", "a stroke edge names a subpath its master does not have");
    const auto& segments = list[static_cast<std::size_t>(subpath)].segments;
    std::vector<platform::Point> points;
    for (std::size_t i = 0; i < edge.segmentIndices.size(); ++i) {
        const int index = edge.segmentIndices[i];
        if (index < 0 || static_cast<std::size_t>(index) >= segments.size())
            continue;
        auto flattened = segments[static_cast<std::size_t>(index)].flattened(9);
        // The next segment starts at this end point, so only the last listed segment keeps its
        // own.
        if (i + 1 != edge.segmentIndices.size())
            flattened.pop_back();
        points.insert(points.end(), flattened.begin(), flattened.end());
    }
    return points;
}

} // namespace OrvaneCore

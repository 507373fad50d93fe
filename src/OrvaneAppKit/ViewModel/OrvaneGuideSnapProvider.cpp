/*
 * Converts the guides now on show into snap lines, each given by a point and a direction. Guides
 * and centre guide preferences are read again on every call, so nothing is cached here.
 */
#include "OrvaneAppKit/ViewModel/OrvaneGuideSnapProvider.h"

#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/ViewModel/CentreGuideLine.h"

namespace OrvaneAppKit {

using KQCanvasCore::SnapFeature;
using KQCanvasCore::SnapLine;

std::vector<SnapFeature> OrvaneGuideSnapProvider::snapTargets(const KQCanvasCore::BaseLayoutEngine&)
{
    std::vector<SnapFeature> targets;
    // An unset callback counts as having no guides; calling an empty std::function would throw.
    const auto guides = displayGuides ? displayGuides() : std::nullopt;
    if (!guides)
        return targets;
    const auto guide = [&](platform::Point through, platform::Point direction) {
        targets.push_back({SnapLine {through, direction}, KQCanvasCore::SnapFeatureKind::Case::guide,
            std::nullopt, std::nullopt});
    };
    guide({0, guides->baseline}, {1, 0});
    guide({0, guides->capline}, {1, 0});
    // A margin at x 20 becomes the point {20, 0} with direction {0, 1}.
    guide({guides->leftX, 0}, {0, 1});
    guide({guides->rightX, 0}, {0, 1});
    for (const auto& line : CentreGuideLine::lines(*guides, GeneralPreferences::centreGuidesOrthogonal(),
             GeneralPreferences::centreGuidesDiagonal()))
        guide(line.through, line.direction);
    return targets;
}

} // namespace OrvaneAppKit

/*
 * Works out where each weight's artboard sits on the sheet and moves its outlines to coordinates
 * that all weights share. Outlines pass through two cached stages: first sheet coordinates, then
 * canonical ones, with the x origin of the weight and the capline taken away. Finding the origins
 * may itself need the sheet stage, since ink is measured where margin lines are missing, but it
 * never needs the canonical one. The metrics written to the alternate use the same origins, so
 * margins and anchors line up with the shapes.
 */
#include "OrvaneAppKit/Import/TemplateSheet.h"

#include "OrvaneCore/Document/AlternateModel.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::Weight;

namespace {

std::string capitalisedName(Weight weight)
{
    switch (weight) {
    case Weight::ultralight:
        return "Ultralight";
    case Weight::regular:
        return "Regular";
    case Weight::black:
        return "Black";
    }
    return "Regular";
}

} // namespace

// Also the tail of the margin line ids: Regular gives "Regular-S" here and "left-margin-Regular-S"
// there.
std::string TemplateSheet::artboardID(Weight weight)
{
    return capitalisedName(weight) + "-S";
}

TemplateSheet::TemplateSheet(const TemplateDocument& doc, const TemplateStyleRules::Rules& rules)
    : m_doc(doc)
    , m_rules(rules)
{
    // Just the y of each guide is used. A guide that is missing or unreadable leaves the member's
    // default in place.
    if (const auto baseline = doc.linePoint("Baseline-S", "x1", "y1"))
        m_baselineY = baseline->y;
    if (const auto capline = doc.linePoint("Capline-S", "x1", "y1"))
        m_caplineY = capline->y;
}

// An empty optional means the sheet has no artboard for this weight; an empty vector means there
// is one with nothing to draw. Both are cached, so an artboard is walked and its warnings
// collected once. The references returned stay valid as other weights are added, because map
// entries don't move.
const std::optional<std::vector<TemplateDrawable>>& TemplateSheet::sheetDrawables(Weight weight)
{
    if (const auto cached = m_sheetCache.find(weight); cached != m_sheetCache.end())
        return cached->second;
    auto& slot = m_sheetCache[weight];
    const auto* artboard = m_doc.elementWithID(artboardID(weight));
    if (!artboard)
        return slot;
    auto drawables = collectDrawables(*artboard, m_rules, m_warnings);
    // Takes in the artboard's own transform, which the collected outlines don't have yet.
    const auto transform = m_doc.cumulativeTransform(*artboard);
    std::vector<TemplateDrawable> mapped;
    for (auto& drawable : drawables) {
        drawable.path = drawable.path.applying(transform);
        if (!drawable.path.subpaths.empty())
            mapped.push_back(std::move(drawable));
    }
    slot = std::move(mapped);
    return slot;
}

const std::optional<std::vector<TemplateDrawable>>& TemplateSheet::canonicalDrawables(Weight weight)
{
    if (const auto cached = m_canonicalCache.find(weight); cached != m_canonicalCache.end())
        return cached->second;
    const auto& all = origins();
    const auto origin = all.byWeight.contains(weight) ? all.byWeight.at(weight) : 0.0;
    const auto& sheet = sheetDrawables(weight);
    auto& slot = m_canonicalCache[weight];
    if (!sheet)
        return slot;
    // A copy, because the cached sheet outlines must stay in sheet coordinates for measuring ink.
    std::vector<TemplateDrawable> moved = *sheet;
    // With an origin of 100 and a capline at 625.541, the sheet point (110, 696) becomes (10,
    // 70.459).
    const auto shift = platform::AffineTransform::translation(-origin, -m_caplineY);
    for (auto& drawable : moved)
        drawable.path = drawable.path.applying(shift);
    slot = std::move(moved);
    return slot;
}

// The left margin line decides; without it the horizontal offset of the artboard's transform
// stands in.
std::optional<double> TemplateSheet::originX(Weight weight) const
{
    if (const auto left = m_doc.linePoint("left-margin-" + artboardID(weight), "x1", "y1"))
        return left->x;
    if (const auto* artboard = m_doc.elementWithID(artboardID(weight)))
        return m_doc.cumulativeTransform(*artboard).tx;
    return std::nullopt;
}

std::optional<double> TemplateSheet::marginCentre(Weight weight) const
{
    const auto left = m_doc.linePoint("left-margin-" + artboardID(weight), "x1", "y1");
    const auto right = m_doc.linePoint("right-margin-" + artboardID(weight), "x1", "y1");
    if (!left || !right)
        return std::nullopt;
    return (left->x + right->x) / 2;
}

// The middle of the box around all the outlines of the weight, in sheet coordinates; empty if
// there is no artboard or nothing on it.
std::optional<double> TemplateSheet::inkMidX(Weight weight)
{
    const auto& drawables = sheetDrawables(weight);
    if (!drawables)
        return std::nullopt;
    std::optional<platform::Rect> bounds;
    for (const auto& drawable : *drawables) {
        if (drawable.path.subpaths.empty())
            continue;
        const auto own = drawable.path.bounds();
        bounds = bounds ? bounds->unionWith(own) : own;
    }
    if (!bounds)
        return std::nullopt;
    return bounds->midX();
}

// Regular's origin is taken as it stands, and the others are placed so that their centres fall at
// the same canonical x as Regular's. The result is cached on the first call.
const FrameOrigins& TemplateSheet::origins()
{
    if (m_origins)
        return *m_origins;
    FrameOrigins result;
    const double regular = originX(Weight::regular).value_or(0);
    result.byWeight[Weight::regular] = regular;
    for (const auto weight : OrvaneCore::allWeights) {
        if (weight == Weight::regular)
            continue;
        const auto ownMargin = marginCentre(weight);
        const auto regularMargin = marginCentre(Weight::regular);
        if (ownMargin && regularMargin) {
            // With Regular's margins at 100 and 180, its origin is 100 and its centre 140, 40
            // further on. Black's margins at 300 and 400 centre on 350, so its origin becomes 310,
            // not 300.
            result.byWeight[weight] = *ownMargin - (*regularMargin - regular);
            continue;
        }
        // Ink centres stand in when either weight lacks a margin line. Like is compared with like:
        // a margin centre is not set against an ink centre.
        const auto ownInk = inkMidX(weight);
        const auto regularInk = inkMidX(Weight::regular);
        if (ownInk && regularInk)
            result.byWeight[weight] = *ownInk - (*regularInk - regular);
        else
            result.byWeight[weight] = originX(weight).value_or(0);
    }
    m_origins = result;
    return *m_origins;
}

// Empty unless the primary is Regular. A weight without an artboard is left out, while one with an
// empty artboard gets an entry with no drawables.
std::map<Weight, std::vector<TemplateDrawable>> TemplateSheet::otherMasterDrawables(Weight primary)
{
    std::map<Weight, std::vector<TemplateDrawable>> others;
    if (primary != Weight::regular)
        return others;
    for (const auto weight : {Weight::ultralight, Weight::black}) {
        if (const auto& drawables = canonicalDrawables(weight))
            others.emplace(weight, *drawables);
    }
    return others;
}

void TemplateSheet::writeMetrics(OrvaneCore::AlternateModel& alternate)
{
    // Canonical y starts at the capline, so the default guides give a baseline of 696 - 625.541 =
    // 70.459.
    alternate.setBaseline(m_baselineY - m_caplineY);
    alternate.setCapline(0);
    const auto& all = origins();
    auto originOf
        = [&](Weight weight) { return all.byWeight.contains(weight) ? all.byWeight.at(weight) : 0.0; };

    std::array<double, 3> left {0, 0, 0};
    std::array<double, 3> right {80, 80, 80};
    for (std::size_t i = 0; i < OrvaneCore::allWeights.size(); ++i) {
        const auto weight = OrvaneCore::allWeights[i];
        const auto l = m_doc.linePoint("left-margin-" + artboardID(weight), "x1", "y1");
        const auto r = m_doc.linePoint("right-margin-" + artboardID(weight), "x1", "y1");
        // Both lines are needed, otherwise the weight keeps 0 and 80. In the example with Black's
        // origin at 310, margins at 300 and 400 are stored as -10 and 90; a negative left margin
        // is normal for a weight wider than Regular.
        if (l && r) {
            left[i] = l->x - originOf(weight);
            right[i] = r->x - originOf(weight);
        }
    }
    alternate.setLeftMargin(OrvaneCore::Weighted<double>(true, left[0], left[1], left[2]));
    alternate.setRightMargin(OrvaneCore::Weighted<double>(true, right[0], right[1], right[2]));

    std::array<std::optional<platform::Point>, 3> anchors;
    for (std::size_t i = 0; i < OrvaneCore::allWeights.size(); ++i) {
        const auto weight = OrvaneCore::allWeights[i];
        if (const auto point = m_doc.linePoint(capitalisedName(weight) + "-S-rotate-anchor", "cx", "cy"))
            anchors[i] = platform::Point {point->x - originOf(weight), point->y - m_caplineY};
    }
    // Regular's anchor is the reference; without it the first weight that has one.
    std::optional<platform::Point> reference = anchors[1];
    for (const auto& anchor : anchors) {
        if (!reference && anchor)
            reference = anchor;
    }
    // Without any anchor in the template, the alternate's rotation anchor is left as it was.
    if (!reference)
        return;
    // Weights without an anchor don't count as different, and differences of up to 0.01 on either
    // axis are ignored.
    bool same = true;
    for (const auto& anchor : anchors) {
        if (anchor
            && (std::abs(anchor->x - reference->x) > 0.01 || std::abs(anchor->y - reference->y) > 0.01))
            same = false;
    }
    if (same) {
        alternate.setRotationAnchor(
            OrvaneCore::Weighted<platform::Point>(false, *reference, *reference, *reference));
    } else {
        // The anchors differ, so each weight keeps its own, and a weight without one takes the
        // reference.
        alternate.setRotationAnchor(
            OrvaneCore::Weighted<platform::Point>(true, anchors[0].value_or(*reference),
                anchors[1].value_or(*reference), anchors[2].value_or(*reference)));
    }
}

} // namespace OrvaneAppKit

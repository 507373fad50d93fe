#include "platform/text/TextLine.h"

#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/text/UnicodeProperties.h"

#include <algorithm>

namespace platform {

namespace {

// The span that covers offset, or for an offset at the end the last span with characters (the
// last span at all when none has any).
std::size_t spanIndexAt(std::span<const TextSpan> spans, std::size_t offset)
{
    std::size_t start = 0;
    std::optional<std::size_t> lastWithCharacters;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].length == 0)
            continue;
        if (offset < start + spans[i].length)
            return i;
        start += spans[i].length;
        lastWithCharacters = i;
    }
    return lastWithCharacters.value_or(spans.size() - 1);
}

ShapingOptions shapingOptions(const TextSpan& span)
{
    const double spacing = span.kern.value_or(0) + span.tracking;
    return {
        .kerning = span.kern == 0.0 ? Kerning::none : Kerning::font,
        .ligatures = spacing != 0 ? Ligatures::none : span.ligatures,
    };
}

} // namespace

std::optional<TextLine> TextLine::make(std::u16string_view text, std::span<const TextSpan> spans)
{
    return make(text, spans, {0, text.size()});
}

std::optional<TextLine> TextLine::make(
    std::u16string_view text, std::span<const TextSpan> spans, TextRange range)
{
    if (spans.empty() || range.location > text.size() || range.length > text.size() - range.location)
        return std::nullopt;
    std::size_t covered = 0;
    for (const TextSpan& span : spans)
        covered += span.length;
    if (covered < range.end())
        return std::nullopt;

    TextLine line;
    line.m_range = range;
    double pen = 0;
    std::size_t spanStart = 0;
    for (std::size_t index = 0; index < spans.size(); spanStart += spans[index].length, ++index) {
        const TextSpan& span = spans[index];
        const std::size_t start = std::max(spanStart, range.location);
        const std::size_t end = std::min(spanStart + span.length, range.end());
        if (start >= end)
            continue;
        auto shaped = ShapedRun::make(span.font, text, {start, end - start}, shapingOptions(span));
        if (!shaped)
            return std::nullopt;

        GlyphRun run {.font = span.font,
            .spanIndex = index,
            .range = shaped->range,
            .isRightToLeft = shaped->isRightToLeft,
            .x = pen,
            .width = 0,
            .glyphs = {}};
        const double spacing = span.kern.value_or(0) + span.tracking;
        const auto& glyphs = shaped->glyphs;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const ShapedGlyph& glyph = glyphs[i];
            const bool isNewline = UnicodeProperties::isNewline(text[glyph.cluster]);
            const bool endsCluster = i + 1 == glyphs.size() || glyphs[i + 1].cluster != glyph.cluster;
            const double advance = isNewline ? 0 : glyph.advance + (endsCluster ? spacing : 0);
            if (i == 0 || glyphs[i - 1].cluster != glyph.cluster) {
                line.m_clusters.push_back({.range = {glyph.cluster, 0},
                    .left = pen,
                    .right = pen,
                    .isRightToLeft = run.isRightToLeft});
            }
            if (!isNewline) {
                run.glyphs.push_back({
                    .glyph = glyph.glyph,
                    .cluster = glyph.cluster,
                    .position = {pen + glyph.offset.x, span.baselineOffset + glyph.offset.y},
                    .advance = advance,
                });
            }
            pen += advance;
            line.m_clusters.back().right = pen;
        }
        run.width = pen - run.x;
        line.m_runs.push_back(std::move(run));

        const FontMetrics metrics = span.font.metrics();
        line.m_bounds.ascent = std::max(line.m_bounds.ascent, metrics.ascender + span.baselineOffset);
        line.m_bounds.descent = std::max(line.m_bounds.descent, -metrics.descender - span.baselineOffset);
        line.m_bounds.leading = std::max(line.m_bounds.leading, metrics.lineGap);
    }
    line.m_bounds.width = pen;
    if (line.m_runs.empty()) {
        const TextSpan& span = spans[spanIndexAt(spans, range.location)];
        const FontMetrics metrics = span.font.metrics();
        line.m_bounds.ascent = metrics.ascender + span.baselineOffset;
        line.m_bounds.descent = -metrics.descender - span.baselineOffset;
        line.m_bounds.leading = metrics.lineGap;
    }

    // A cluster's characters run up to the next cluster in text order.
    std::vector<std::size_t>& order = line.m_clustersInTextOrder;
    order.resize(line.m_clusters.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return line.m_clusters[i].range.location; });
    std::size_t next = range.end();
    for (std::size_t i = order.size(); i-- > 0;) {
        Cluster& cluster = line.m_clusters[order[i]];
        if (i + 1 < order.size() && line.m_clusters[order[i + 1]].range.location > cluster.range.location)
            next = line.m_clusters[order[i + 1]].range.location;
        cluster.range.length = next - cluster.range.location;
    }
    return line;
}

double TextLine::caretPosition(std::size_t offset) const
{
    if (offset >= m_range.end())
        return m_bounds.width;
    // The cluster that starts last at or before the offset; of clusters starting at the same
    // offset, the first in visual order.
    const auto location = [&](std::size_t i) { return m_clusters[i].range.location; };
    const auto after = std::ranges::upper_bound(m_clustersInTextOrder, offset, std::less {}, location);
    if (after == m_clustersInTextOrder.begin())
        return 0;
    const auto first = std::ranges::lower_bound(
        m_clustersInTextOrder, location(*std::prev(after)), std::less {}, location);
    const Cluster& cluster = m_clusters[*first];
    if (!cluster.range.contains(offset))
        return 0;
    const double share = static_cast<double>(offset - cluster.range.location) / cluster.range.length;
    const double width = cluster.right - cluster.left;
    return cluster.isRightToLeft ? cluster.right - width * share : cluster.left + width * share;
}

TextLineHit TextLine::hitTest(double x) const
{
    if (m_clusters.empty())
        return {m_range.location, 0};
    auto hit = [](const Cluster& cluster, double fraction) {
        return TextLineHit {cluster.range.location, cluster.isRightToLeft ? 1 - fraction : fraction};
    };
    if (x < m_clusters.front().left)
        return hit(m_clusters.front(), 0);
    for (const Cluster& cluster : m_clusters) {
        if (x >= cluster.left && x < cluster.right)
            return hit(cluster, (x - cluster.left) / (cluster.right - cluster.left));
    }
    // Past the end, or only on clusters without width: the last cluster with width, if any.
    for (auto cluster = m_clusters.rbegin(); cluster != m_clusters.rend(); ++cluster) {
        if (cluster->right > cluster->left)
            return hit(*cluster, 1);
    }
    return hit(m_clusters.back(), 1);
}

GraphicsPath TextLine::glyphPath(const AffineTransform& transform) const
{
    GraphicsPathBuilder builder;
    for (const GlyphRun& run : m_runs) {
        for (const PositionedGlyph& glyph : run.glyphs) {
            const auto placement = AffineTransform::translation(glyph.position.x, glyph.position.y);
            if (auto outline = run.font.glyphPath(glyph.glyph, placement.concatenating(transform)))
                builder.addPath(*outline);
        }
    }
    return builder.build();
}

} // namespace platform

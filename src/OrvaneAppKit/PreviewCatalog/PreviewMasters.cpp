/*
 * Turns exported symbol masters into catalog entries and holds back those whose outlines cannot be
 * interpolated. The test reduces each SVG to its sequence of path commands and compares the
 * sequences within a scale. Palettes go through it in two steps: convertedMasters does the
 * stateless work, then previewMasters logs, updates the palette's blank state and hands the
 * masters on. Replace pairs take pairPreviewMasters, which puts each side through the same test
 * but keeps no state and only logs.
 */
#include "OrvaneAppKit/PreviewCatalog/PreviewMasters.h"

#include "OrvaneCore/Values/Scale.h"
#include "platform/foundation/Log.h"

#include <set>

namespace OrvaneAppKit {

namespace {

const platform::Log& log()
{
    static const platform::Log instance("Preview");
    return instance;
}

void logAdvisories(const std::vector<std::string>& advisories, std::string_view label)
{
    for (const auto& advisory : advisories)
        log().warning("Orvane {} warning: {}", label, advisory);
}

} // namespace

CarBuilder::Master catalogMaster(const OrvaneCore::SFSymbolExporter::SymbolMaster& written)
{
    // The entry is filled by position, so this order must follow the field order of
    // CarBuilder::Master; the insets run top, left, bottom, right.
    const auto& master = written.master;
    return {written.weight, written.scale, master.svg, master.baseline, master.capline,
        master.referencePointSize, master.insetTop, master.insetLeft, master.insetBottom, master.insetRight};
}

std::vector<CarBuilder::Master> catalogMasters(
    const std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster>& written)
{
    std::vector<CarBuilder::Master> result;
    result.reserve(written.size());
    for (const auto& master : written)
        result.push_back(catalogMaster(master));
    return result;
}

std::string pathCommandSignature(std::string_view svg)
{
    // The leading space keeps attributes that merely end in d, such as id="…", from matching.
    constexpr std::string_view opening = " d=\"";
    std::string signature;
    std::size_t at = svg.find(opening);
    while (at != std::string_view::npos) {
        const std::size_t start = at + opening.size();
        const std::size_t end = svg.find('"', start);
        if (end == std::string_view::npos)
            break;
        // Coordinates are dropped: d="M0 0L5 0Z" adds MLZ, and so does the same outline with other
        // numbers. Nothing marks where one attribute ends, so MLZ in each of two paths reads the
        // same as MLZMLZ in one.
        for (const char letter : svg.substr(start, end - start)) {
            if (letter == 'M' || letter == 'L' || letter == 'C' || letter == 'Q' || letter == 'Z')
                signature += letter;
        }
        // The search goes on behind the closing quote, so text inside the attribute just read is
        // not taken for another one.
        at = svg.find(opening, end + 1);
    }
    return signature;
}

std::map<OrvaneCore::Scale, std::vector<CarBuilder::Master>> mastersByScale(
    const std::vector<CarBuilder::Master>& masters)
{
    std::map<OrvaneCore::Scale, std::vector<CarBuilder::Master>> groups;
    for (const auto& master : masters)
        groups[master.scale].push_back(master);
    return groups;
}

std::optional<OrvaneCore::Scale> incompatibleScale(const std::vector<CarBuilder::Master>& masters)
{
    // A set per scale keeps one copy of each distinct signature. Three masters with MLZ, MLZ and
    // MCZ leave two entries, which marks the scale as incompatible; a scale with a single master
    // never is.
    std::map<OrvaneCore::Scale, std::set<std::string>> signatures;
    for (const auto& master : masters)
        signatures[master.scale].insert(pathCommandSignature(master.svg));
    for (const auto& [scale, distinct] : signatures) {
        if (distinct.size() > 1)
            return scale;
    }
    return std::nullopt;
}

std::string incompatibleScaleMessage(OrvaneCore::Scale scale)
{
    return "The symbol's " + std::string(OrvaneCore::rawValue(scale))
        + "-scale masters aren't point-compatible across weights, so SF Symbols can't interpolate them "
          "(usually "
          "per-weight geometry whose outlines have diverging structures). The preview shows a placeholder; "
          "View ▸ "
          "Onion Skin ▸ Diverging Geometry highlights the mismatching shapes.";
}

ConvertedMasters convertedMasters(const std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster>& written)
{
    ConvertedMasters converted {catalogMasters(written), std::nullopt};
    // Tested on the converted entries, which already carry the scale and SVG the test needs.
    converted.incompatibleScale = incompatibleScale(converted.masters);
    return converted;
}

std::optional<std::vector<CarBuilder::Master>> previewMasters(std::optional<ConvertedMasters> converted,
    const std::vector<std::string>& advisories, std::string_view label, PreviewBlankState& state)
{
    if (!converted)
        return std::nullopt;
    // Logged before the scale test, so the advisories appear even when the preview ends up blank.
    logAdvisories(advisories, label);
    const auto scale = converted->incompatibleScale;
    if (!scale) {
        // Forgetting the reason lets the same problem raise its warning again if it returns after
        // a good conversion.
        state.previewBlankReason.reset();
        return std::move(converted->masters);
    }
    const std::string message = incompatibleScaleMessage(*scale);
    log().warning("Orvane {}: skipped rendering — {}", label, message);
    // The message names the scale, so the same scale failing again stays quiet apart from the log
    // line above, while another scale counts as a new reason.
    if (state.previewBlankReason == message)
        return std::nullopt;
    // Stored before the callback runs, so a conversion started from within it finds the reason
    // already known. It is stored without a callback too.
    state.previewBlankReason = message;
    if (state.raiseWarning)
        state.raiseWarning(std::string(previewBlankTitle), message);
    return std::nullopt;
}

std::optional<std::vector<CarBuilder::Master>> pairSideMasters(
    const std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster>& written, std::string_view label)
{
    auto masters = catalogMasters(written);
    if (const auto scale = incompatibleScale(masters)) {
        log().warning("Orvane {}: skipped replace pair — {}-scale masters aren't point-compatible", label,
            OrvaneCore::rawValue(*scale));
        return std::nullopt;
    }
    return masters;
}

std::optional<PairMasters> pairPreviewMasters(
    const std::optional<PairWrittenMasters>& written, std::string_view label)
{
    if (!written)
        return std::nullopt;
    logAdvisories(written->advisories, label);
    // The sides are tested in turn; when this one fails, the other is not looked at and gets no
    // log line.
    auto from = pairSideMasters(written->from, label);
    if (!from)
        return std::nullopt;
    auto to = pairSideMasters(written->to, label);
    if (!to)
        return std::nullopt;
    return PairMasters {std::move(*from), std::move(*to)};
}

} // namespace OrvaneAppKit

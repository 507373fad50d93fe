// The written masters of a compiled alternate as the catalog builder takes them, and the guard in
// front of it: the system interpolates between the masters of one scale only when they share one
// path structure, so a scale whose masters do not blanks the preview, with one warning per reason
// for the palettes and a log line for replace pairs.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/CarBuilder.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

// The master as a catalog entry; the canvas size is not carried.
CarBuilder::Master catalogMaster(const OrvaneCore::SFSymbolExporter::SymbolMaster& written);
std::vector<CarBuilder::Master> catalogMasters(
    const std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster>& written);

// The letters M, L, C, Q and Z of every ` d="…"` attribute of the SVG, in document order; relative
// (lower-case) commands and everything else are left out. An attribute without its closing quote
// ends the scan.
std::string pathCommandSignature(std::string_view svg);

// Each scale's masters in list order, the scales in their own order.
std::map<OrvaneCore::Scale, std::vector<CarBuilder::Master>> mastersByScale(
    const std::vector<CarBuilder::Master>& masters);

// The first scale, smallest first, whose masters differ in their signatures.
std::optional<OrvaneCore::Scale> incompatibleScale(const std::vector<CarBuilder::Master>& masters);

// What a palette keeps to warn once per reason, and how it raises the warning (title, detail).
struct PreviewBlankState {
    std::optional<std::string> previewBlankReason;
    std::function<void(const std::string& title, const std::string& detail)> raiseWarning;
};

// The share of the palettes' conversion that needs no palette's state, so any thread may do it: the
// masters as catalog entries and the first scale that cannot be interpolated.
struct ConvertedMasters {
    std::vector<CarBuilder::Master> masters;
    std::optional<OrvaneCore::Scale> incompatibleScale;
};
ConvertedMasters convertedMasters(const std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster>& written);

// The preview palettes' conversion of masters converted beforehand: none without masters, and
// none, with the warning raised once for each new reason, when a scale cannot be interpolated; a
// good conversion clears the reason. The compile's advisories are logged under the palette's label.
std::optional<std::vector<CarBuilder::Master>> previewMasters(std::optional<ConvertedMasters> converted,
    const std::vector<std::string>& advisories, std::string_view label, PreviewBlankState& state);

// The text of the warning and the skipped-rendering log line for a scale.
std::string incompatibleScaleMessage(OrvaneCore::Scale scale);
inline constexpr std::string_view previewBlankTitle = "The preview can’t show this symbol";

// One side of a replace pair; none, with a log line, when a scale cannot be interpolated.
std::optional<std::vector<CarBuilder::Master>> pairSideMasters(
    const std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster>& written, std::string_view label);

struct PairWrittenMasters {
    std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster> from;
    std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster> to;
    std::vector<std::string> advisories;
};
struct PairMasters {
    std::vector<CarBuilder::Master> from;
    std::vector<CarBuilder::Master> to;
};

// Both sides of a replace pair, the advisories logged first; none when either side fails.
std::optional<PairMasters> pairPreviewMasters(
    const std::optional<PairWrittenMasters>& written, std::string_view label);

} // namespace OrvaneAppKit

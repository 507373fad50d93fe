// Building badge plates, enclosures and slashes in a document from the seed documents: a copy of
// a seed's artwork as an adornment's definition, a slash fitted from the seed's glyph box to the
// target's, and the layout of a variant made from an enclosure preset. None of these opens a
// change group, names an undo step or posts a notification: the calling command does. Every
// missing piece (no seed, unreadable, no primary variant or alternate, no stroked line) ends the
// operation quietly.
#pragma once

#include "OrvaneAppKit/ViewModel/WeightTransformBake.h"
#include "OrvaneCore/Document/AdornmentKind.h"
#include "platform/graphics/Rect.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace OrvaneCore {
class AdornmentModel;
class AlternateModel;
class LayerModel;
class ProxyModel;
class SlashModel;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class OrvaneViewModel;

// The seed's shape that marks where a variant's proxy goes; a layer holding it is never copied.
inline constexpr std::string_view seedPlaceholderName = "replace.with.proxy";

// The alternate's glyph box at the weight: from the left margin to the right one (at least 1
// wide) and from the cap line down to the baseline (at least 1 high).
platform::Rect glyphBox(const OrvaneCore::AlternateModel& alternate, OrvaneCore::Weight weight);
// Scale 1 and the move of the glyph box's top-right corner from one alternate to the other.
WeightScaleTranslation glyphBoxCornerOffset(
    OrvaneCore::Weight weight, const OrvaneCore::AlternateModel& from, const OrvaneCore::AlternateModel& to);

// Moves everything inside the group by the corner offset of every weight from one alternate's
// glyph box to the other's.
void moveGroupContent(const OrvaneViewModel& viewModel, const OrvaneCore::GroupModel& group,
    bool scalingStrokes, const OrvaneCore::AlternateModel& from, const OrvaneCore::AlternateModel& to);

// An adornment of the kind on top of the layer, its definition group holding the seed's visible
// layers; a badge plate follows the target's glyph box.
std::shared_ptr<OrvaneCore::AdornmentModel> insertAdornmentSeed(OrvaneViewModel& viewModel,
    const std::optional<std::filesystem::path>& seed, OrvaneCore::AdornmentKind kind,
    const OrvaneCore::LayerModel& target);
// A slash on top of the layer from the seed's first stroked line, mapped from the seed's glyph box
// to the target's at the Regular weight.
std::shared_ptr<OrvaneCore::SlashModel> insertSlashSeed(OrvaneViewModel& viewModel,
    const std::optional<std::filesystem::path>& seed, const OrvaneCore::LayerModel& target);
// Copies the seed's margins to the variant's primary alternate, fits the proxy into the seed's
// placeholder and gives the proxy's layer the placeholder layer's composite paint.
void applySeedLayout(const std::optional<std::filesystem::path>& seed,
    const OrvaneCore::VariantModel& variant, OrvaneCore::ProxyModel& proxy,
    OrvaneCore::LayerModel& proxyLayer);

} // namespace OrvaneAppKit

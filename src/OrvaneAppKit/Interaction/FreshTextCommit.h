// Puts a text made with the text tool into the document once typing into it ends: its model, with
// what was typed, joins the active layer and the temporary item leaves the canvas. A text left
// empty is dropped instead, so a stray click adds no invisible object.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQFile/ModelID.h"

#include <optional>

namespace OrvaneAppKit {

class OrvaneViewModel;

// Whether the item is a text made with the text tool and not yet committed.
bool isFreshText(const KQCanvasCore::LayoutItem& item);

// The identifier of the new text object; none when the item is not a fresh text or was empty.
std::optional<KQFile::ModelID> commitFreshText(
    OrvaneViewModel& viewModel, const KQCanvasCore::LayoutItemRef& item);

} // namespace OrvaneAppKit

// Brings text shapes of older documents to the current form right after a document is read: one
// text with a styling whose runs hold per-weight values, instead of an archived rich text or plain
// text with one font per weight. Cannot be undone and registers nothing with the undo manager.
#pragma once

#include "KQText/AttributedText.h"
#include "OrvaneAppKit/TextStyling/TextStylingBridge.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Values/Weight.h"

#include <optional>

namespace OrvaneCore {
class OrvaneModelController;
class ShapeModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

// Converts every text shape that still needs it.
void migrateTextStyling(OrvaneCore::OrvaneModelController& controller);

// The shape's text and the styling merged from what each weight describes; none when the shape's
// geometry is not text.
std::optional<StyledText> migratedText(
    const OrvaneCore::ShapeModel& shape, const platform::FontDatabase& fonts);

// The attributed text the stored data describes at the weight: the weight's own text geometry (or
// the base one), through its styling when it has one, else its string in its font.
KQText::AttributedText legacyAttributedText(OrvaneCore::Weight weight, const OrvaneCore::TextGeometry& base,
    const OrvaneCore::ShapeModel& shape, const platform::FontDatabase& fonts);

} // namespace OrvaneAppKit

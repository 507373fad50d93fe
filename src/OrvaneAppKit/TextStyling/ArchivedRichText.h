// Reads the rich text that older documents archived with a text shape: a keyed archive in the
// binary property-list form holding an attributed string. Fonts, kerning, tracking, ligatures,
// underline and strikethrough are kept; other attributes are dropped. Anything that does not read
// as such an archive gives none, so callers fall back to the plain fields stored beside it.
#pragma once

#include "KQText/AttributedText.h"
#include "platform/foundation/Data.h"
#include "platform/text/FontDatabase.h"

#include <optional>

namespace OrvaneAppKit {

// A font named in the archive but missing here is a stand-in that keeps the archived name.
std::optional<KQText::AttributedText> unarchivedAttributedText(
    const platform::Data& archive, const platform::FontDatabase& fonts);

} // namespace OrvaneAppKit

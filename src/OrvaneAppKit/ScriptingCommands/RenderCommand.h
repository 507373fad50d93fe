#pragma once

// The render command: draws the symbol of a document, or of one of its variants, at a point size,
// weight, rendering mode and variable value through the symbol renderer, and writes the picture
// as a PNG where the script says. The compile's warnings are the result. The catalog bundle the
// render builds lives in a folder of its own, deleted again before the command returns, so that
// nothing the previews keep is touched.

#include "KQFileScripting/ScriptVerb.h"

#include <optional>

namespace OrvaneCore {
class VariantModel;
}

namespace OrvaneAppKit {

class OrvaneDocument;

namespace RenderCommand {

// The default and the largest "AtSize" in points; a larger size is refused rather than drawn into
// a picture of unbounded size.
inline constexpr double defaultPointSize = 128;
inline constexpr double maximumPointSize = 2048;
// Pixels per point of the picture.
inline constexpr double pixelsPerPoint = 2;

// The render verb of documents and variants.
const KQFileScripting::ScriptVerbs& verbs();

// Renders the document's shown alternate, or the variant's (making its primary alternate the
// shown one when another variant's is); errors are reported on the current command with 1006.
KQFileScripting::ScriptValue render(const KQFileScripting::ScriptRecord& arguments, OrvaneDocument& document,
    const std::shared_ptr<OrvaneCore::VariantModel>& variant);

} // namespace RenderCommand

} // namespace OrvaneAppKit

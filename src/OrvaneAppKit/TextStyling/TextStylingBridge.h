// Between a text shape's styling (runs holding per-weight font, size and kerning) and the
// attributed text that editing, layout and outlines work on, which shows one master weight at a
// time. Reading an edited text back merges what changed at that weight into the per-weight
// values; each run's full values ride along in the text so that the other weights survive.
#pragma once

#include "KQText/AttributedText.h"
#include "OrvaneCore/Values/TextStyling.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/text/FontDatabase.h"

#include <optional>
#include <string>

namespace OrvaneAppKit {

struct StyledText {
    std::string text;
    OrvaneCore::TextStyling styling;

    friend bool operator==(const StyledText&, const StyledText&) = default;
};

// The text with its styling shown at the weight. Runs longer than the text are cut to it;
// characters beyond the runs take the last run's attributes, and a text without runs takes the
// defaults whole.
KQText::AttributedText attributedText(const std::string& text, const OrvaneCore::TextStyling& styling,
    OrvaneCore::Weight weight, const KQText::TextAttributes& defaultAttributes,
    const platform::FontDatabase& fonts);

// The attributes of one run at the weight: the defaults less every styling attribute, then the
// run's font (the system font of its size when that font is missing), kern, line styles, the
// text's tracking and ligature flag, and the run's full per-weight values.
KQText::TextAttributes runAttributes(const OrvaneCore::TextRun& run,
    const OrvaneCore::Weighted<double>& tracking, bool ligatures, OrvaneCore::Weight weight,
    const KQText::TextAttributes& defaultAttributes, const platform::FontDatabase& fonts);

// The text read back at the weight it shows. A value that differs from the stored one at that
// weight becomes the value at every weight when `linked`, else only at that weight. The alignment
// is left: callers that know it set it.
StyledText textStyling(const KQText::AttributedText& text, OrvaneCore::Weight weight, bool linked,
    const platform::FontDatabase& fonts);

// The per-weight font names after reading `font` at the weight. A stored font that is missing on
// this machine, shown in the system font, keeps its stored names.
OrvaneCore::Weighted<std::string> mergedFontName(
    const std::optional<OrvaneCore::Weighted<std::string>>& stored, const platform::Font& font,
    OrvaneCore::Weight weight, bool linked, const platform::FontDatabase& fonts);

// The styling of a text that has no runs: tracking 0, ligatures on, alignment left.
OrvaneCore::TextStyling emptyTextStyling();

} // namespace OrvaneAppKit

/*
 * Turns stored runs into attributed text and back. On the way out, attributedText cuts the string
 * along the runs and runAttributes builds the attributes of each piece, storing the run's values
 * for all three weights under the runStyle key. On the way back, textStyling walks the text's
 * runs, and appendRun compares what it reads with those stored values through merged and
 * mergedFontName. The two directions depend on each other: an attribute left out on the way out
 * has to read back as its neutral value, and run lengths count UTF-16 units.
 */
#include "OrvaneAppKit/TextStyling/TextStylingBridge.h"

#include "OrvaneAppKit/TextStyling/WeightRunStyle.h"
#include "platform/text/UTF16.h"

#include <algorithm>
#include <cstdint>

namespace OrvaneAppKit {

using KQText::TextAttributeKey;
using KQText::TextAttributes;
using OrvaneCore::TextRun;
using OrvaneCore::TextStyling;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

namespace {

// The value read at one weight against the per-weight values it came from: unchanged keeps them;
// a change goes to every weight of a linked text and to that weight alone otherwise.
template<class T>
Weighted<T> merged(const T& value, const std::optional<Weighted<T>>& base, Weight weight, bool linked)
{
    // Without stored values the value just read stands for all weights, so the next test passes
    // and it is returned as uniform.
    const Weighted<T> stored = base.value_or(Weighted<T>(value));
    if (stored[weight] == value)
        return stored;
    if (linked)
        return Weighted<T>(value);
    // The leading true marks the values as differing by weight. With 12, 12, 12 stored and 14 read
    // at black, unlinked text gives 12, 12, 14, while linked text has already returned 14
    // throughout.
    Weighted<T> result(true, stored.ultralight, stored.regular, stored.black);
    result.storedValue(weight) = value;
    return result;
}

// An absent attribute counts as off. The number is cut to an integer first, so 0.5 is off as well.
bool isOnStyle(const TextAttributes& attributes, TextAttributeKey key)
{
    const auto number = attributes.number(key);
    return number && static_cast<std::int64_t>(*number) != 0;
}

void appendRun(StyledText& result, const TextAttributes& attributes, std::size_t length, Weight weight,
    bool linked, bool isFirst, const platform::FontDatabase& fonts)
{
    // Text without a font reads as the system font at 18. Missing kern and tracking read as 0,
    // which matches runAttributes leaving out zeros.
    const platform::Font font = attributes.font().value_or(fonts.systemFont(18));
    const double kern = attributes.number(TextAttributeKey::kern).value_or(0);
    const double tracking = attributes.number(TextAttributeKey::tracking).value_or(0);
    const auto style = WeightRunStyle::from(attributes);

    TextRun run;
    run.length = static_cast<std::int64_t>(length);
    run.fontName
        = mergedFontName(style ? std::optional(style->fontName) : std::nullopt, font, weight, linked, fonts);
    run.fontSize
        = merged(font.pointSize(), style ? std::optional(style->fontSize) : std::nullopt, weight, linked);
    run.kerning = merged(kern, style ? std::optional(style->kerning) : std::nullopt, weight, linked);
    run.strikethrough = isOnStyle(attributes, TextAttributeKey::strikethroughStyle);
    run.underline = isOnStyle(attributes, TextAttributeKey::underlineStyle);
    result.styling.runs.push_back(std::move(run));
    // Tracking and ligatures belong to the whole text rather than to a run, so the first run
    // decides them and differing values in later runs are ignored.
    if (!isFirst)
        return;
    result.styling.tracking
        = merged(tracking, style ? std::optional(style->tracking) : std::nullopt, weight, linked);
    // Only an explicit 0 turns ligatures off; a missing attribute means on.
    const auto ligature = attributes.number(TextAttributeKey::ligature);
    result.styling.ligatures = !(ligature && static_cast<std::int64_t>(*ligature) == 0);
}

} // namespace

TextStyling emptyTextStyling()
{
    return TextStyling {};
}

TextAttributes runAttributes(const TextRun& run, const Weighted<double>& tracking, bool ligatures,
    Weight weight, const TextAttributes& defaultAttributes, const platform::FontDatabase& fonts)
{
    // Clearing these keys first keeps a kern or underline in the defaults from showing on a run
    // that has none, since several of them are set below only when they apply.
    TextAttributes attributes = defaultAttributes;
    for (const auto key : {TextAttributeKey::font, TextAttributeKey::kern, TextAttributeKey::tracking,
             TextAttributeKey::strikethroughStyle, TextAttributeKey::underlineStyle,
             TextAttributeKey::ligature, TextAttributeKey::runStyle})
        attributes.set(key, std::nullopt);
    const double size = run.fontSize[weight];
    attributes.set(
        TextAttributeKey::font, fonts.font(run.fontName[weight], size).value_or(fonts.systemFont(size)));
    if (run.kerning[weight] != 0)
        attributes.set(TextAttributeKey::kern, run.kerning[weight]);
    if (run.strikethrough)
        attributes.set(TextAttributeKey::strikethroughStyle, std::int64_t {1});
    if (run.underline)
        attributes.set(TextAttributeKey::underlineStyle, std::int64_t {1});
    if (tracking[weight] != 0)
        attributes.set(TextAttributeKey::tracking, tracking[weight]);
    if (!ligatures)
        attributes.set(TextAttributeKey::ligature, std::int64_t {0});
    // Carries the values of the weights not shown. Without it, textStyling would take the shown
    // values as the values at all weights.
    attributes.set(TextAttributeKey::runStyle,
        WeightRunStyle {run.fontName, run.fontSize, run.kerning, tracking}.attributeValue());
    return attributes;
}

KQText::AttributedText attributedText(const std::string& text, const TextStyling& styling, Weight weight,
    const TextAttributes& defaultAttributes, const platform::FontDatabase& fonts)
{
    const std::u16string characters = platform::toUTF16(text);
    const auto length = static_cast<std::int64_t>(characters.size());
    KQText::AttributedText result;
    std::int64_t position = 0;
    std::optional<TextAttributes> last;
    for (const auto& run : styling.runs) {
        // With 3 units of text and runs of 2 and 5, the first run takes 2 and the second min(5, 1)
        // = 1; a further run would get 0 and end the loop.
        const std::int64_t count = std::min(run.length, length - position);
        if (count <= 0)
            break;
        last = runAttributes(run, styling.tracking, styling.ligatures, weight, defaultAttributes, fonts);
        result.replace({static_cast<std::size_t>(position), 0},
            std::u16string_view(characters)
                .substr(static_cast<std::size_t>(position), static_cast<std::size_t>(count)),
            *last);
        position += count;
    }
    if (position < length)
        result.replace({static_cast<std::size_t>(position), 0},
            std::u16string_view(characters).substr(static_cast<std::size_t>(position)),
            last.value_or(defaultAttributes));
    return result;
}

StyledText textStyling(
    const KQText::AttributedText& text, Weight weight, bool linked, const platform::FontDatabase& fonts)
{
    StyledText result {platform::toUTF8(text.string()), emptyTextStyling()};
    if (text.isEmpty())
        return result;
    bool isFirst = true;
    for (const auto& run : text.runs()) {
        appendRun(result, run.attributes, run.range.length, weight, linked, isFirst, fonts);
        isFirst = false;
    }
    result.styling.alignment = OrvaneCore::TextAlignment::left;
    result.styling = result.styling.normalized();
    return result;
}

Weighted<std::string> mergedFontName(const std::optional<Weighted<std::string>>& stored,
    const platform::Font& font, Weight weight, bool linked, const platform::FontDatabase& fonts)
{
    // Both tests are needed: the stored name cannot be found, and the font read is the system font
    // that runAttributes puts in its place. Merging that name would overwrite the stored one.
    if (stored && !fonts.font((*stored)[weight], font.pointSize())
        && font.name() == fonts.systemFont(font.pointSize()).name())
        return *stored;
    return merged(font.name(), stored, weight, linked);
}

} // namespace OrvaneAppKit

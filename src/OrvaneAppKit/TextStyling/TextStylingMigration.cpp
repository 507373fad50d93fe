/*
 * Builds per-weight styling for text shapes that still need it. migrateTextStyling picks the
 * shapes and writes the results, migratedText builds the result for one shape, and
 * legacyAttributedText supplies it with the attributed text at each weight. The three texts are
 * cut wherever one of them changes attributes within the regular text's length, so a resulting run
 * has a single font, size and kerning per weight. The regular weight alone decides the characters,
 * the line styles and the ligatures.
 */
#include "OrvaneAppKit/TextStyling/TextStylingMigration.h"

#include "OrvaneAppKit/TextStyling/ArchivedRichText.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelTextStyling.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/UTF16.h"

#include <algorithm>
#include <set>

namespace OrvaneAppKit {

using KQText::AttributedText;
using KQText::TextAttributeKey;
using KQText::TextAttributes;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::TextGeometry;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

namespace {

// The database is obtained on the first call and reused afterwards. migrateTextStyling gets here
// only once it has a shape to migrate.
const platform::FontDatabase& sharedFonts()
{
    static const platform::FontDatabase database = platform::FontDatabase::shared().value();
    return database;
}

// Covers two gaps with the same fallback: null attributes, which stand for an empty text at that
// weight, and attributes that hold no font.
platform::Font fontOf(
    const TextAttributes* attributes, double fallbackSize, const platform::FontDatabase& fonts)
{
    if (attributes) {
        if (auto font = attributes->font())
            return *font;
    }
    return fonts.systemFont(fallbackSize);
}

double numberOf(const TextAttributes* attributes, TextAttributeKey key)
{
    return attributes ? attributes->number(key).value_or(0) : 0;
}

bool isOn(const TextAttributes* attributes, TextAttributeKey key)
{
    const auto number = attributes ? attributes->number(key) : std::nullopt;
    return number && static_cast<std::int64_t>(*number) != 0;
}

} // namespace

// Tries the sources in order: the archive, then the styling, then the plain font fields. An
// archive that cannot be read or is empty, or a styled text that is empty, passes on to the next
// source.
AttributedText legacyAttributedText(
    Weight weight, const TextGeometry& base, const ShapeModel& shape, const platform::FontDatabase& fonts)
{
    const ShapeGeometry geometry = shape.geometry(weight);
    // A weight whose own geometry is not text borrows the base geometry, so it still yields a
    // text.
    const TextGeometry text = geometry.as<TextGeometry>() ? *geometry.as<TextGeometry>() : base;
    if (text.richTextData) {
        if (auto archived = unarchivedAttributedText(*text.richTextData, fonts);
            archived && !archived->isEmpty())
            return std::move(*archived);
    }
    if (text.styling) {
        AttributedText styled = attributedText(text.string, *text.styling, weight, {}, fonts);
        if (!styled.isEmpty())
            return styled;
    }
    // A missing family name and a font that is not found both end in the system font at the stored
    // size.
    std::optional<platform::Font> font;
    if (text.fontFamily)
        font = fonts.font(*text.fontFamily, text.fontSize);
    TextAttributes attributes;
    attributes.set(TextAttributeKey::font, font.value_or(fonts.systemFont(text.fontSize)));
    return AttributedText(platform::toUTF16(text.string), attributes);
}

// Gives none for a shape whose base geometry is not text, but a result without runs for a text
// that is empty at the regular weight.
std::optional<StyledText> migratedText(const ShapeModel& shape, const platform::FontDatabase& fonts)
{
    const ShapeGeometry baseGeometry = shape.geometry();
    const auto* base = baseGeometry.as<TextGeometry>();
    if (!base)
        return std::nullopt;
    std::array<AttributedText, 3> strings;
    for (std::size_t index = 0; index < OrvaneCore::allWeights.size(); ++index)
        strings[index] = legacyAttributedText(OrvaneCore::allWeights[index], *base, shape, fonts);
    const AttributedText& regular = strings[1];
    StyledText result {platform::toUTF8(regular.string()), emptyTextStyling()};
    const std::size_t length = regular.length();
    if (length == 0)
        return result;

    // The set sorts the cut points and drops duplicates. If regular has runs 0 to 4 and 4 to 10
    // and black has one run 0 to 6, the points are 0, 4, 6, 10, giving runs of length 4, 2 and 4.
    std::set<std::size_t> boundaries {0, length};
    for (const auto& string : strings) {
        // Runs starting past the regular text's end are skipped, and an end beyond it is pulled
        // back below, so no cut point exceeds length.
        const std::size_t limit = std::min(length, string.length());
        for (const auto& run : string.runs()) {
            if (run.range.location >= limit)
                break;
            boundaries.insert(run.range.location);
            boundaries.insert(std::min(run.range.end(), length));
        }
    }
    // An offset past the end of a shorter text reads its last character: offset 6 in a text of 6
    // units reads unit 5. The returned pointer refers into the text, so strings must stay
    // unchanged while it is used.
    auto attributesAt = [&](const AttributedText& string, std::size_t offset) -> const TextAttributes* {
        if (string.isEmpty())
            return nullptr;
        return &string.attributes(std::min(string.length() - 1, offset));
    };
    // Length is above 0 here, so the set holds at least 0 and length, and std::next has an element
    // to reach.
    for (auto start = boundaries.begin(), end = std::next(start); end != boundaries.end(); ++start, ++end) {
        std::array<const TextAttributes*, 3> attributes {};
        std::array<platform::Font, 3> fontsUsed {fonts.systemFont(base->fontSize),
            fonts.systemFont(base->fontSize), fonts.systemFont(base->fontSize)};
        for (std::size_t index = 0; index < 3; ++index) {
            attributes[index] = attributesAt(strings[index], *start);
            fontsUsed[index] = fontOf(attributes[index], base->fontSize, fonts);
        }
        OrvaneCore::TextRun run;
        run.length = static_cast<std::int64_t>(*end - *start);
        const auto& names = fontsUsed;
        // The first argument says whether the weights differ. The size and kerning below follow
        // the same pattern: sizes 18, 18, 24 give true, and 18, 18, 18 give false.
        run.fontName = Weighted<std::string>(
            !(names[0].name() == names[1].name() && names[1].name() == names[2].name()), names[0].name(),
            names[1].name(), names[2].name());
        run.fontSize = Weighted<double>(
            names[0].pointSize() != names[1].pointSize() || names[2].pointSize() != names[1].pointSize(),
            names[0].pointSize(), names[1].pointSize(), names[2].pointSize());
        const double kerns[3] = {numberOf(attributes[0], TextAttributeKey::kern),
            numberOf(attributes[1], TextAttributeKey::kern), numberOf(attributes[2], TextAttributeKey::kern)};
        run.kerning
            = Weighted<double>(kerns[0] != kerns[1] || kerns[2] != kerns[1], kerns[0], kerns[1], kerns[2]);
        // Line styles are stored once per run, not per weight, so the regular text supplies them.
        run.strikethrough = isOn(attributes[1], TextAttributeKey::strikethroughStyle);
        run.underline = isOn(attributes[1], TextAttributeKey::underlineStyle);
        result.styling.runs.push_back(std::move(run));
    }
    double tracking[3] {};
    // Tracking covers the whole text, so each weight's first character stands for it; an empty
    // text at a weight counts as 0.
    for (std::size_t index = 0; index < 3; ++index)
        tracking[index] = numberOf(attributesAt(strings[index], 0), TextAttributeKey::tracking);
    result.styling.tracking = Weighted<double>(
        tracking[0] != tracking[1] || tracking[1] != tracking[2], tracking[0], tracking[1], tracking[2]);
    const auto ligature = regular.attributes(0).number(TextAttributeKey::ligature);
    result.styling.ligatures = !(ligature && static_cast<std::int64_t>(*ligature) == 0);
    result.styling.alignment = OrvaneCore::TextAlignment::left;
    result.styling = result.styling.normalized();
    return result;
}

void migrateTextStyling(OrvaneCore::OrvaneModelController& controller)
{
    // Collecting the shapes first keeps the changes below from happening while the controller's
    // shapes are being walked.
    std::vector<std::shared_ptr<ShapeModel>> shapes;
    for (const auto& shape : controller.shapes()->all()) {
        if (OrvaneCore::needsTextStylingMigration(*shape))
            shapes.push_back(shape);
    }
    if (shapes.empty())
        return;
    // Registration is off while the shapes are rewritten, so the migration leaves no undo steps.
    // The disabling needs its matching enable below, which is why the empty case returns before
    // this point.
    platform::UndoManager* undo = controller.undoManager();
    if (undo)
        undo->disableUndoRegistration();
    for (const auto& shape : shapes) {
        if (const auto migrated = migratedText(*shape, sharedFonts()))
            OrvaneCore::setTextStringAndStyling(*shape, migrated->text, migrated->styling);
    }
    if (undo)
        undo->enableUndoRegistration();
}

} // namespace OrvaneAppKit

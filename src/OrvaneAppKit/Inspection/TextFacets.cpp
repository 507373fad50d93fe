// The text pane's keys over the canvas's text items: font family, face and size, kerning,
// tracking, the three on/off attributes and the alignment, with how font, size, kerning and
// tracking vary across the master weights and the note for an edit that reaches one weight only.
// While a text is being edited its selected range is the target (tracking, ligatures and
// alignment always take the whole text); otherwise every selected text item, whole.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/Inspection/FontConversion.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Inspection/TextKeys.h"
#include "OrvaneAppKit/TextStyling/TextStylingBridge.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using KQText::TextAttributeKey;
using KQText::TextEngine;
using OrvaneCore::TextRun;
using platform::TextRange;

// The range is taken when the target is made and does not follow later edits, so targets are
// gathered afresh for each read or write. The shared pointer keeps the item alive through the
// edit.
struct TextTarget {
    std::shared_ptr<OrvaneTextItem> item;
    TextRange range;
};

// The database is chosen on the first call and kept from then on, so reading and converting fonts
// go by the same one.
const platform::FontDatabase& fontDatabase()
{
    static const platform::FontDatabase fonts = [] {
        auto shared = platform::FontDatabase::shared();
        // A database always holds a system face; without fontconfig there is nothing to edit.
        return shared ? *shared : platform::FontDatabase::fromDefaultConfiguration().value();
    }();
    return fonts;
}

// Null both when nothing is being edited and when the active editor is not a text item; callers
// then turn to the selection.
std::shared_ptr<OrvaneTextItem> activeTextItem(const OrvaneViewModel& viewModel)
{
    return std::dynamic_pointer_cast<OrvaneTextItem>(viewModel.engine()->textEditing().activeTextEditor());
}

// An empty text gives an empty range, which applyToTargets takes for an insertion point if that
// text is being edited.
TextRange wholeText(const OrvaneTextItem& item)
{
    return {0, item.textEngine().length()};
}

// With an active editor there is exactly one target, whatever else is selected, and its range is
// empty when only the caret is placed. Without one, each selected item is taken from its first
// character to its last.
std::vector<TextTarget> editTargets(const OrvaneViewModel& viewModel)
{
    if (auto editor = activeTextItem(viewModel))
        return {{editor, editor->textEngine().selectedRange()}};
    std::vector<TextTarget> targets;
    for (auto& item : SelectionTargets::selectedTextItems(viewModel))
        targets.push_back({item, wholeText(*item)});
    return targets;
}

// Picks the same items as editTargets and differs only in the range: the editor's selection is
// ignored. Attributes that belong to the whole text must be read and written through this list.
std::vector<TextTarget> wholeTextTargets(const OrvaneViewModel& viewModel)
{
    if (auto editor = activeTextItem(viewModel))
        return {{editor, wholeText(*editor)}};
    std::vector<TextTarget> targets;
    for (auto& item : SelectionTargets::selectedTextItems(viewModel))
        targets.push_back({item, wholeText(*item)});
    return targets;
}

// An item whose model is gone counts as linked.
bool itemLinked(const OrvaneTextItem& item)
{
    const auto model = item.model();
    return !model || SelectionTargets::linkedAcrossWeights(*model);
}

// True for an empty list, so callers rule out an empty selection before they ask.
bool allLinked(const std::vector<TextTarget>& targets)
{
    return std::ranges::all_of(targets, [](const TextTarget& target) { return itemLinked(*target.item); });
}

// One value per target; a missing value never equals another.
InspectorValue uniform(const std::vector<std::optional<InspectorValue>>& values)
{
    if (values.empty())
        return InspectorValue::noSelection();
    for (const auto& value : values) {
        // The missing case is tested first, and the front value is itself the first one visited,
        // so the front is known to be present before it is dereferenced. Sizes 12 and 12 give 12,
        // while a single missing value already gives multiple values.
        if (!value || !(*value == *values.front()))
            return InspectorValue::multipleValues();
    }
    return *values.front();
}

// Reads the styling out of the live text in the engine, not out of the stored model, so a change
// made there shows at once.
OrvaneCore::TextStyling stylingOf(const OrvaneTextItem& item, OrvaneCore::Weight weight)
{
    return textStyling(item.textEngine().attributedString(), weight, itemLinked(item), fontDatabase())
        .styling.normalized();
}

// Joins the runs of the target texts into one list, which is enough for asking whether some run
// varies. The boundaries between items are lost, and empty texts add nothing.
std::vector<TextRun> wholeTextRuns(const OrvaneViewModel& viewModel)
{
    std::vector<TextRun> runs;
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    for (const auto& target : wholeTextTargets(viewModel)) {
        if (target.item->textEngine().length() == 0)
            continue;
        auto styling = stylingOf(*target.item, weight);
        runs.insert(runs.end(), styling.runs.begin(), styling.runs.end());
    }
    return runs;
}

// 0 stands for not linked, 1 for linked and varying, 2 for linked and the same at the weights.
// Unlinked wins: the varies flag is not looked at then.
InspectorValue variationState(bool linked, bool varies)
{
    return std::int64_t {!linked ? 0 : varies ? 1 : 2};
}

// The field is a pointer to a TextRun member. The runs come from the whole texts even while a
// range is being edited: with the first four characters selected, a varying size on the tenth
// still reports 1. Linked texts without characters have no runs and report 2.
template<class Field> InspectorValue runVariation(OrvaneViewModel& viewModel, Field field)
{
    const auto targets = editTargets(viewModel);
    if (targets.empty())
        return InspectorValue::noSelection();
    const auto runs = wholeTextRuns(viewModel);
    const bool varies
        = std::ranges::any_of(runs, [&](const TextRun& run) { return (run.*field).isVariable(); });
    return variationState(allLinked(targets), varies);
}

// Tracking is a field of the whole styling and not of its runs, so runVariation cannot read it.
// Unlike there, targets that are all empty count as no selection.
InspectorValue trackingVariation(OrvaneViewModel& viewModel)
{
    const auto targets = wholeTextTargets(viewModel);
    if (std::ranges::none_of(
            targets, [](const TextTarget& each) { return each.item->textEngine().length() > 0; }))
        return InspectorValue::noSelection();
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    bool varies = false;
    for (const auto& target : targets) {
        // The length is tested first so that no styling is worked out for an empty text, and the
        // loop stops at the first text that varies.
        if (target.item->textEngine().length() > 0 && stylingOf(*target.item, weight).tracking.isVariable()) {
            varies = true;
            break;
        }
    }
    return variationState(allLinked(targets), varies);
}

// One unlinked item is enough for the note, even among linked ones; an item whose model is gone is
// passed over. The note key and the key that hides its row both ask here, so they cannot disagree.
std::optional<std::string> weightNote(const OrvaneViewModel& viewModel)
{
    for (const auto& target : editTargets(viewModel)) {
        const auto model = target.item->model();
        if (model && !SelectionTargets::linkedAcrossWeights(*model))
            return "Editing only the "
                + std::string(OrvaneCore::displayName(SelectionTargets::presentedWeight(viewModel)))
                + " weight";
    }
    return std::nullopt;
}

// The engine may hold a number as an integer or as a double, and both are accepted. A missing
// value or one of another type gives nothing, which lets the caller apply its fallback.
std::optional<std::int64_t> integerOf(const KQText::TextAttributeValue* value)
{
    if (!value)
        return std::nullopt;
    if (const auto* integer = std::get_if<std::int64_t>(value))
        return *integer;
    if (const auto* number = std::get_if<double>(value))
        return saturatedInteger(*number);
    return std::nullopt;
}

// The attribute on the range's first character (clamped into the text), or for an empty range
// what is typed there next.
std::int64_t integerAttribute(TextAttributeKey key, const TextTarget& target, std::int64_t fallback)
{
    const auto& engine = target.item->textEngine();
    // This test comes before the one for an empty text, so a caret in an empty text still reads
    // what its next character will get.
    if (target.range.isEmpty())
        return integerOf(engine.insertionAttributes(target.range.location).find(key)).value_or(fallback);
    if (engine.length() == 0)
        return fallback;
    // A range starting at the end of the text reads the last character: in a text of length 5,
    // location 5 becomes index 4. The subtraction relies on the empty text having returned above.
    const std::size_t index = std::min(target.range.location, engine.length() - 1);
    const auto value = engine.attribute(key, {index, 1});
    return integerOf(value ? &*value : nullptr).value_or(fallback);
}

// A value other than zero counts as on, so an underline style of 2 reads the same as 1. The
// fallback stands for a missing attribute and decides what untouched text shows.
InspectorValue flagState(TextAttributeKey key, const std::vector<TextTarget>& targets, std::int64_t fallback)
{
    std::vector<bool> flags;
    for (const auto& target : targets)
        flags.push_back(integerAttribute(key, target, fallback) != 0);
    return SelectionFolding::aggregatedBool(flags);
}

using Change = std::function<void(TextEngine&, TextRange)>;

// A change at an insertion point is what is typed next: it stays in the text engine. Anything
// else is one inspector edit written back to the shapes.
void applyToTargets(OrvaneViewModel& viewModel, const std::vector<TextTarget>& targets, const Change& change)
{
    if (targets.empty())
        return;
    auto& engine = *viewModel.engine();
    const auto editor = activeTextItem(viewModel);
    // An empty range alone is not enough: a selected item with an empty text that is not being
    // edited must still take the path below and be written back.
    if (editor && targets.size() == 1 && targets.front().item == editor && targets.front().range.isEmpty()) {
        change(editor->textEngine(), targets.front().range);
        engine.modified({editor});
        return;
    }
    KQCanvasCore::LayoutItems items;
    // The closure holds locals by reference and fills the item list that is read right after the
    // call, so it has to run before applyInspectorEdit returns. The engine is then told of the
    // items together, once.
    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
        for (const auto& target : targets) {
            change(target.item->textEngine(), target.range);
            // Must follow the change, since it carries the engine's new text back to the shape.
            target.item->writeBack(engine);
            items.push_back(target.item);
        }
    });
    engine.modified(items);
}

// Builds the read and write of a key whose value is a string drawn from the font. A font for which
// read gives nothing makes uniform report multiple values, even with a single target. The write
// converts each font in the range on its own, so a mixed range is not flattened to one font.
SelectionFacet fontFacet(std::function<std::optional<InspectorValue>(const platform::Font&)> read,
    std::function<platform::Font(const platform::Font&, const std::string&)> convert)
{
    return {[read](OrvaneViewModel& viewModel) -> InspectorValue {
                std::vector<std::optional<InspectorValue>> values;
                for (const auto& target : editTargets(viewModel)) {
                    const auto font = target.item->textEngine().font(target.range);
                    values.push_back(font ? read(*font) : std::nullopt);
                }
                return uniform(values);
            },
        [convert](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // A value that is not text is dropped before an edit is opened.
            const auto* text = value.text();
            if (!text)
                return;
            applyToTargets(viewModel, editTargets(viewModel), [&](TextEngine& engine, TextRange range) {
                engine.transformFonts(
                    range, [&](const platform::Font& font) { return convert(font, *text); });
            });
        },
        std::nullopt};
}

// Only kerning is read over the target's range. Another key is read at the first character of the
// text whatever the range, so it has to be used with wholeText set, as tracking is.
SelectionFacet numberAttributeFacet(TextAttributeKey key, bool wholeText)
{
    // Captured by value in both closures, because they live on in the static table after this
    // function returns.
    auto targetsOf = [wholeText](const OrvaneViewModel& viewModel) {
        return wholeText ? wholeTextTargets(viewModel) : editTargets(viewModel);
    };
    return {[key, targetsOf](OrvaneViewModel& viewModel) -> InspectorValue {
                std::vector<std::optional<InspectorValue>> values;
                for (const auto& target : targetsOf(viewModel)) {
                    const auto& engine = target.item->textEngine();
                    if (key == TextAttributeKey::kern) {
                        values.emplace_back(engine.kerning(target.range));
                        continue;
                    }
                    // Stays 0 for an empty text, a missing attribute or one that is no number, so
                    // untouched text shows 0.
                    double number = 0;
                    if (engine.length() > 0) {
                        const auto found = engine.attribute(key, {0, 1});
                        if (found && std::holds_alternative<double>(*found))
                            number = std::get<double>(*found);
                        else if (found && std::holds_alternative<std::int64_t>(*found))
                            number = double(std::get<std::int64_t>(*found));
                    }
                    values.emplace_back(number);
                }
                return uniform(values);
            },
        [key, targetsOf](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // What is no finite number never reaches the text.
            const auto number = finiteNumber(value);
            if (!number)
                return;
            applyToTargets(viewModel, targetsOf(viewModel),
                [&](TextEngine& engine, TextRange range) { engine.setAttribute(key, *number, range); });
        },
        std::nullopt};
}

// Read and write share one choice of targets, so what is shown is what a write changes. The
// fallback serves the read alone.
SelectionFacet flagAttributeFacet(TextAttributeKey key, bool wholeText, std::int64_t fallback)
{
    auto targetsOf = [wholeText](const OrvaneViewModel& viewModel) {
        return wholeText ? wholeTextTargets(viewModel) : editTargets(viewModel);
    };
    return {[key, targetsOf, fallback](OrvaneViewModel& viewModel) -> InspectorValue {
                return flagState(key, targetsOf(viewModel), fallback);
            },
        [key, targetsOf](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // Off is stored as an explicit 0. For ligatures, whose fallback is 1, a missing
            // attribute would read as on again.
            const std::int64_t flag = boolValue(value) ? 1 : 0;
            applyToTargets(viewModel, targetsOf(viewModel),
                [&](TextEngine& engine, TextRange range) { engine.setAttribute(key, flag, range); });
        },
        std::nullopt};
}

} // namespace

// The table is built on the first call and shared afterwards, so its closures keep no selection:
// each takes the view model it is called with. An entry with an empty second part has no write.
const SelectionFacetTable& textFacets()
{
    static const SelectionFacetTable table {
        {TextKeys::textEnabled,
            {[](OrvaneViewModel& viewModel) -> InspectorValue { return !editTargets(viewModel).empty(); }, {},
                std::nullopt}},
        {TextKeys::textVariationFont,
            {[](OrvaneViewModel& viewModel) { return runVariation(viewModel, &TextRun::fontName); }, {},
                std::nullopt}},
        {TextKeys::textVariationSize,
            {[](OrvaneViewModel& viewModel) { return runVariation(viewModel, &TextRun::fontSize); }, {},
                std::nullopt}},
        {TextKeys::textVariationKerning,
            {[](OrvaneViewModel& viewModel) { return runVariation(viewModel, &TextRun::kerning); }, {},
                std::nullopt}},
        {TextKeys::textVariationTracking, {trackingVariation, {}, std::nullopt}},
        {TextKeys::textPaneWeightNote,
            {[](OrvaneViewModel& viewModel) -> InspectorValue { return weightNote(viewModel).value_or(""); },
                {}, std::nullopt}},
        {TextKeys::textPaneWeightNoteRowHidden,
            {[](OrvaneViewModel& viewModel) -> InspectorValue { return !weightNote(viewModel).has_value(); },
                {}, std::nullopt}},
        {TextKeys::textFontFamily,
            fontFacet(
                [](const platform::Font& font) -> std::optional<InspectorValue> {
                    // A font that is not installed has no family of its own.
                    if (font.isFallback() || font.familyName().empty())
                        return std::nullopt;
                    return font.familyName();
                },
                [](const platform::Font& font, const std::string& family) {
                    return FontConversion::convertFont(font, family, fontDatabase());
                })},
        {TextKeys::textFontStyle,
            fontFacet(
                [](const platform::Font& font) -> std::optional<InspectorValue> {
                    if (font.isFallback())
                        return std::nullopt;
                    // A face without a name is shown as Regular, so the style is not left blank.
                    return font.faceName().empty() ? std::string("Regular") : font.faceName();
                },
                [](const platform::Font& font, const std::string& face) {
                    return FontConversion::fontWithFaceName(font, face, fontDatabase());
                })},
        {TextKeys::textFontSize,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // A fallback font is not turned away here as it is for family and style, so text
                 // whose font is not installed still shows its size.
                 std::vector<std::optional<InspectorValue>> values;
                 for (const auto& target : editTargets(viewModel)) {
                     const auto font = target.item->textEngine().font(target.range);
                     if (font)
                         values.emplace_back(InspectorValue(font->pointSize()));
                     else
                         values.emplace_back();
                 }
                 return uniform(values);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto size = finiteNumber(value);
                    // Zero, negative and non-finite sizes leave the text as it is, and no edit is
                    // opened for them.
                    if (!size || *size <= 0)
                        return;
                    applyToTargets(
                        viewModel, editTargets(viewModel), [&](TextEngine& engine, TextRange range) {
                            // Each font in the range is resized on its own, so a range with
                            // several fonts need not end up with one.
                            engine.transformFonts(range, [&](const platform::Font& font) {
                                return FontConversion::fontWithSize(font, *size);
                            });
                        });
                },
                std::nullopt}},
        {TextKeys::textKerning, numberAttributeFacet(TextAttributeKey::kern, false)},
        {TextKeys::textStrikethrough, flagAttributeFacet(TextAttributeKey::strikethroughStyle, false, 0)},
        {TextKeys::textUnderline, flagAttributeFacet(TextAttributeKey::underlineStyle, false, 0)},
        {TextKeys::textTracking, numberAttributeFacet(TextAttributeKey::tracking, true)},
        {TextKeys::textAlignment,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 constexpr auto cases = platform::allCases<OrvaneCore::TextAlignment>();
                 std::vector<std::int64_t> indices;
                 for (const auto& target : wholeTextTargets(viewModel)) {
                     // The value shown is the position in the list of cases, which the write below
                     // uses as its index; both must go by the same list. An alignment not found
                     // there reads as 0.
                     const auto found = std::find(cases.begin(), cases.end(), target.item->alignment());
                     indices.push_back(found == cases.end() ? 0 : found - cases.begin());
                 }
                 return SelectionFolding::aggregatedIndex(indices);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    constexpr auto cases = platform::allCases<OrvaneCore::TextAlignment>();
                    const auto index = integerValue(value);
                    const auto targets = wholeTextTargets(viewModel);
                    // The range is checked while the index is still signed, since -1 turned into
                    // an unsigned index would point far past the end.
                    if (index < 0 || index >= std::int64_t(cases.size()) || targets.empty())
                        return;
                    auto& engine = *viewModel.engine();
                    KQCanvasCore::LayoutItems items;
                    // Alignment is set on the item and not as a text attribute, so this does not
                    // go through applyToTargets. An empty text being edited is therefore written
                    // back too, and not treated as an insertion point.
                    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                        for (const auto& target : targets) {
                            target.item->setAlignment(cases[std::size_t(index)]);
                            target.item->writeBack(engine);
                            items.push_back(target.item);
                        }
                    });
                    engine.modified(items);
                },
                InspectorValue(std::int64_t {-1})}},
        {TextKeys::textLigatures, flagAttributeFacet(TextAttributeKey::ligature, true, 1)},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables

/*
 * Reads and writes the font family, style, size, kerning and tracking of the edited or selected
 * texts at one given weight. Both directions start from the same kind of target, a text and a
 * range of it, whose attributed string is turned into styling that holds a value per weight. A
 * read collects the targets' values and answers only if they agree. A write changes that one
 * weight in the styling, rebuilds the attributed string from it, writes the item back and then
 * tells the engine.
 */
#include "OrvaneAppKit/Inspection/TextWeightValues.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/Inspection/FontConversion.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/TextStyling/TextStylingBridge.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/text/UTF16.h"

#include <cmath>
#include <functional>

namespace OrvaneAppKit::TextWeightValues {

namespace {

using OrvaneCore::AffectedWeights;
using OrvaneCore::TextRun;
using OrvaneCore::TextStyling;
using OrvaneCore::Weight;

struct WeightTextTarget {
    std::shared_ptr<OrvaneTextItem> item;
    platform::TextRange range;
};

// The database is set up at the first call and kept, so lookups, conversions and rebuilt strings
// use the same fonts. The default configuration is read only when there is no shared database.
const platform::FontDatabase& weightTextFonts()
{
    static const platform::FontDatabase fonts = [] {
        auto shared = platform::FontDatabase::shared();
        return shared ? *shared : platform::FontDatabase::fromDefaultConfiguration().value();
    }();
    return fonts;
}

// An insertion point widens to the whole text; `whole` takes every text whole.
std::vector<WeightTextTarget> weightTextTargets(const OrvaneViewModel& viewModel, bool whole)
{
    const auto wholeOf = [](const OrvaneTextItem& item) {
        return platform::TextRange {0, item.textEngine().length()};
    };
    // An active text editor wins over the selection: its text is then the sole target. The view
    // model must have an engine here.
    if (auto editor
        = std::dynamic_pointer_cast<OrvaneTextItem>(viewModel.engine()->textEditing().activeTextEditor())) {
        auto range = editor->textEngine().selectedRange();
        if (whole || range.length == 0)
            range = wholeOf(*editor);
        return {{editor, range}};
    }
    std::vector<WeightTextTarget> targets;
    for (auto& text : SelectionTargets::selectedTextItems(viewModel))
        targets.push_back({text, wholeOf(*text)});
    return targets;
}

bool weightTextLinked(const OrvaneTextItem& item)
{
    // A text without a model counts as linked.
    const auto model = item.model();
    return !model || SelectionTargets::linkedAcrossWeights(*model);
}

TextStyling weightTextStyling(const OrvaneTextItem& item, Weight presented)
{
    return textStyling(
        item.textEngine().attributedString(), presented, weightTextLinked(item), weightTextFonts())
        .styling.normalized();
}

// Gives the number only when the whole list agrees: 12 and 12 give 12, while 12 and 14 or an empty
// list give none. NaN equals nothing, itself included, so a list holding one gives none as well.
std::optional<double> weightTextCommon(const std::vector<double>& values)
{
    if (values.empty())
        return std::nullopt;
    for (double each : values) {
        if (!(each == values.front()))
            return std::nullopt;
    }
    return values.front();
}

// The font a run names at that weight, as the canvas draws it: a name that is not installed is
// drawn with the system font of the same size.
struct WeightRunFont {
    std::string name;
    // Empty when the name is not installed; the name is kept beside it so that callers can still
    // report it.
    std::optional<platform::Font> font;
};

WeightRunFont weightRunFont(const TextRun& run, Weight weight)
{
    const std::string& name = run.fontName.value(weight);
    return {name, weightTextFonts().font(name, run.fontSize.value(weight))};
}

// Each run's font name at the weight of every target text, whole texts or their selected ranges.
std::optional<std::string> weightTextCommonName(const OrvaneViewModel& viewModel, Weight weight,
    const std::function<std::optional<std::string>(const WeightRunFont&)>& nameOf)
{
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    std::vector<std::optional<std::string>> names;
    for (const auto& target : weightTextTargets(viewModel, false)) {
        if (target.range.length == 0)
            continue;
        const auto styling = weightTextStyling(*target.item, presented);
        std::size_t start = 0;
        for (const auto& run : styling.runs) {
            // Runs store lengths, so their positions come from summing: lengths 5 and 3 cover 0 to
            // 5 and 5 to 8. A range from 5 to 7 takes the second run alone, because the first ends
            // where the range starts. A negative length counts as 0.
            const std::size_t end = start + std::size_t(std::max<std::int64_t>(run.length, 0));
            if (end > target.range.location && start < target.range.end())
                names.push_back(nameOf(weightRunFont(run, weight)));
            start = end;
        }
    }
    // A missing first name settles the result here; a missing later one differs from the first in
    // the loop below.
    if (names.empty() || !names.front())
        return std::nullopt;
    for (const auto& name : names) {
        if (name != names.front())
            return std::nullopt;
    }
    return names.front();
}

// Rewrites the runs of every target text inside the targets' ranges as one named step; an edit
// that changes no text makes no step.
void editWeightTextRuns(OrvaneViewModel& viewModel, bool whole, const char* actionName,
    const std::function<void(TextStyling&, const WeightTextTarget&)>& edit)
{
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    std::vector<std::pair<WeightTextTarget, TextStyling>> changes;
    for (const auto& target : weightTextTargets(viewModel, whole)) {
        // Empty texts are passed over, so a tracking write leaves them as they are.
        if (target.range.length == 0)
            continue;
        const auto before = weightTextStyling(*target.item, presented);
        auto styling = before;
        edit(styling, target);
        if (!(styling == before))
            changes.emplace_back(target, std::move(styling));
    }
    if (changes.empty())
        return;
    auto& engine = *viewModel.engine();
    KQCanvasCore::LayoutItems items;
    SelectionTargets::applyInspectorEdit(viewModel, std::string(actionName), [&] {
        for (const auto& [target, styling] : changes) {
            auto& text = target.item->textEngine();
            // The characters stay the same and their attributes are rebuilt, so the range read
            // here still fits when it is set again after the replacement.
            const auto selected = text.selectedRange();
            text.setAttributedString(attributedText(platform::toUTF8(text.attributedString().string()),
                styling, presented, text.defaultAttributes(), weightTextFonts()));
            text.setSelectedRange(selected);
            target.item->writeBack(engine);
            items.push_back(target.item);
        }
    });
    engine.modified(items);
}

// Hands convert both the looked-up font and a font to start from. The first tells whether the
// run's name is installed; the second is the system font at the run's size when it is not. No
// result leaves the run as it was.
void setWeightRunFonts(OrvaneViewModel& viewModel, Weight weight, const char* actionName,
    const std::function<std::optional<platform::Font>(const WeightRunFont&, const platform::Font&)>& convert)
{
    editWeightTextRuns(
        viewModel, false, actionName, [&](TextStyling& styling, const WeightTextTarget& target) {
            styling = styling.transformingRuns(
                std::int64_t(target.range.location), std::int64_t(target.range.end()), [&](TextRun run) {
                    const auto current = weightRunFont(run, weight);
                    const platform::Font start
                        = current.font.value_or(weightTextFonts().systemFont(run.fontSize.value(weight)));
                    // Just the name is stored, and for this weight alone; the run's size stays.
                    if (const auto converted = convert(current, start))
                        run.fontName.set(converted->name(), AffectedWeights::only(weight));
                    return run;
                });
        });
}

} // namespace

std::optional<std::string> familyName(const OrvaneViewModel& viewModel, Weight weight)
{
    return weightTextCommonName(
        viewModel, weight, [](const WeightRunFont& run) -> std::optional<std::string> {
            if (run.font)
                return run.font->familyName();
            // A name that starts with a dot is reported as it stands although no font was found.
            // Another missing name gives none, which makes the common name none too, whatever the
            // other runs hold.
            if (run.name.starts_with('.'))
                return run.name;
            return std::nullopt;
        });
}

std::optional<std::string> styleName(const OrvaneViewModel& viewModel, Weight weight)
{
    return weightTextCommonName(
        viewModel, weight, [](const WeightRunFont& run) -> std::optional<std::string> {
            if (!run.font)
                return std::nullopt;
            return run.font->faceName().empty() ? std::string("Regular") : run.font->faceName();
        });
}

void setFamily(OrvaneViewModel& viewModel, Weight weight, const std::string& family)
{
    // A family without members is refused before the targets are touched. With a known one, a run
    // whose font is missing is converted from the system font.
    if (weightTextFonts().members(family).empty())
        return;
    setWeightRunFonts(viewModel, weight, "Font",
        [&](const WeightRunFont&, const platform::Font& start) -> std::optional<platform::Font> {
            return FontConversion::convertFont(start, family, weightTextFonts());
        });
}

void setStyle(OrvaneViewModel& viewModel, Weight weight, const std::string& face)
{
    // A font that is not installed has no family whose faces could be chosen.
    setWeightRunFonts(viewModel, weight, "Font Style",
        [&](const WeightRunFont& current, const platform::Font& start) -> std::optional<platform::Font> {
            if (!current.font)
                return std::nullopt;
            return FontConversion::font(start.familyName(), face, start.pointSize(), weightTextFonts());
        });
}

std::optional<double> read(const OrvaneViewModel& viewModel, Value value, Weight weight)
{
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    std::vector<double> values;
    for (const auto& target : weightTextTargets(viewModel, value == Value::tracking)) {
        if (target.range.length == 0) {
            // An empty text counts as tracking 0 and takes part in the comparison: beside a text
            // with 2 the result is none. For size and kerning it adds nothing.
            if (value == Value::tracking)
                values.push_back(0);
            continue;
        }
        const auto styling = weightTextStyling(*target.item, presented);
        if (value == Value::tracking) {
            values.push_back(styling.tracking.value(weight));
            continue;
        }
        // The runs that hold characters of the range.
        std::size_t start = 0;
        for (const auto& run : styling.runs) {
            const std::size_t end = start + std::size_t(std::max<std::int64_t>(run.length, 0));
            if (end > target.range.location && start < target.range.end())
                values.push_back((value == Value::size ? run.fontSize : run.kerning).value(weight));
            start = end;
        }
    }
    return weightTextCommon(values);
}

void write(OrvaneViewModel& viewModel, Value value, Weight weight, double number)
{
    // Size has to be above zero; kerning and tracking may be zero or negative. NaN and infinities
    // are dropped for all three.
    if (!std::isfinite(number) || (value == Value::size && !(number > 0)))
        return;
    const char* name = value == Value::size ? "Font Size" : value == Value::kerning ? "Kerning" : "Tracking";
    editWeightTextRuns(
        viewModel, value == Value::tracking, name, [&](TextStyling& styling, const WeightTextTarget& target) {
            if (value == Value::tracking) {
                // Tracking sits on the styling, not on its runs, so the target's range plays no
                // part.
                styling.tracking.set(number, AffectedWeights::only(weight));
                return;
            }
            styling = styling.transformingRuns(
                std::int64_t(target.range.location), std::int64_t(target.range.end()), [&](TextRun run) {
                    (value == Value::size ? run.fontSize : run.kerning)
                        .set(number, AffectedWeights::only(weight));
                    return run;
                });
        });
}

} // namespace OrvaneAppKit::TextWeightValues

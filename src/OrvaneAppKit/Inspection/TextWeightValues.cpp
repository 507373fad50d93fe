#include "OrvaneAppKit/Inspection/TextWeightValues.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/TextStyling/TextStylingBridge.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/text/UTF16.h"

#include <cmath>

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
    if (auto editor = std::dynamic_pointer_cast<OrvaneTextItem>(viewModel.engine()->activeTextEditor())) {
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
    const auto model = item.model();
    return !model || SelectionTargets::linkedAcrossWeights(*model);
}

TextStyling weightTextStyling(const OrvaneTextItem& item, Weight presented)
{
    return textStyling(
        item.textEngine().attributedString(), presented, weightTextLinked(item), weightTextFonts())
        .styling.normalized();
}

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

} // namespace

std::optional<double> read(const OrvaneViewModel& viewModel, Value value, Weight weight)
{
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    std::vector<double> values;
    for (const auto& target : weightTextTargets(viewModel, value == Value::tracking)) {
        if (target.range.length == 0) {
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
    if (!std::isfinite(number) || (value == Value::size && !(number > 0)))
        return;
    const auto targets = weightTextTargets(viewModel, value == Value::tracking);
    if (targets.empty())
        return;
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    auto& engine = *viewModel.engine();
    KQCanvasCore::LayoutItems items;
    const char* name = value == Value::size ? "Font Size" : value == Value::kerning ? "Kerning" : "Tracking";
    SelectionTargets::applyInspectorEdit(viewModel, std::string(name), [&] {
        for (const auto& target : targets) {
            if (target.range.length == 0)
                continue;
            auto& text = target.item->textEngine();
            auto styling = weightTextStyling(*target.item, presented);
            if (value == Value::tracking) {
                styling.tracking.set(number, AffectedWeights::only(weight));
            } else {
                styling = styling.transformingRuns(
                    std::int64_t(target.range.location), std::int64_t(target.range.end()), [&](TextRun run) {
                        (value == Value::size ? run.fontSize : run.kerning)
                            .set(number, AffectedWeights::only(weight));
                        return run;
                    });
            }
            const auto selected = text.selectedRange();
            text.setAttributedString(attributedText(platform::toUTF8(text.attributedString().string()),
                styling, presented, text.defaultAttributes(), weightTextFonts()));
            text.setSelectedRange(selected);
            target.item->writeBack(engine);
            items.push_back(target.item);
        }
    });
    if (!items.empty())
        engine.modified(items);
}

} // namespace OrvaneAppKit::TextWeightValues

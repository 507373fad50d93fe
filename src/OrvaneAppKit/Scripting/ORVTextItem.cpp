/*
 * Lets scripts read and change the string, font and typography of a text shape. Reads go through
 * one keyed accessor that looks at the text geometry and its optional styling, with defaults for
 * typography when there is no styling. Writes check the value and then take one of two routes:
 * string, font family and font size change the geometry itself, while kerning, tracking,
 * ligatures, alignment, underline and strikethrough change the styling. The styling route first
 * extends the runs over the string, so that a change made run by run reaches the end of the text.
 */
#include "OrvaneAppKit/Scripting/ORVTextItem.h"

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/Scripting/ORVTextStorage.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelTextStyling.h"
#include "platform/foundation/UTF8.h"
#include "platform/text/FontDatabase.h"
#include "platform/text/UTF16.h"

#include <array>

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptValue;
using KQFileScripting::scriptValueErrorNumber;
using OrvaneCore::ShapeModel;
using OrvaneCore::TextGeometry;
using OrvaneCore::TextRun;
using OrvaneCore::TextStyling;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

namespace {

// The values double as indexes into textItemKeys, so enumerators and names must stay in the same
// order. In kindValue strikethrough is the default branch, so a new key without its own case would
// be read as strikethrough.
enum TextItemKey {
    textContent,
    textFontFamily,
    textFontSize,
    textKerning,
    textUltralightKerning,
    textBlackKerning,
    textKerningVaries,
    textTracking,
    textUltralightTracking,
    textBlackTracking,
    textTrackingVaries,
    textLigatures,
    textAlignment,
    textUnderline,
    textStrikethrough,
};

// With the size fixed at 15, a name too many fails to compile, but a name too few leaves a null
// pointer at the end, which the class table loop would pass on.
constexpr std::array<const char*, 15> textItemKeys {"scriptingContent", "scriptingFontFamily",
    "scriptingFontSize", "scriptingKerning", "scriptingUltralightKerning", "scriptingBlackKerning",
    "scriptingKerningVaries", "scriptingTracking", "scriptingUltralightTracking", "scriptingBlackTracking",
    "scriptingTrackingVaries", "scriptingLigatures", "scriptingAlignment", "scriptingUnderline",
    "scriptingStrikethrough"};

// Plain kerning and tracking fall to the default, so they stand for the regular weight.
Weight textItemKeyWeight(int key)
{
    switch (key) {
    case textUltralightKerning:
    case textUltralightTracking:
        return Weight::ultralight;
    case textBlackKerning:
    case textBlackTracking:
        return Weight::black;
    default:
        return Weight::regular;
    }
}

// The run attribute every run shares, or missing value when two runs differ (a value that is not
// a number differs from everything); the fallback when there is nothing to read.
template<class Read>
ScriptValue textItemCommonRunValue(const TextGeometry* text, ScriptValue fallback, Read read)
{
    if (!text || !text->styling || text->styling->runs.empty())
        return fallback;
    const auto& runs = text->styling->runs;
    const auto first = read(runs.front());
    // The first run is compared with itself too, so a lone run whose value is not a number also
    // reads as missing. Kerning of 2 and 2 reads as 2; 2 and 3 reads as a missing value.
    for (const auto& run : runs) {
        if (read(run) != first)
            return {};
    }
    return first;
}

// The font a text without runs is drawn in: the family's regular face at the text's size, or the
// system font when no family is set or the family is not installed.
std::string textItemFontName(const TextGeometry& text)
{
    const auto fonts = platform::FontDatabase::shared();
    // Without a font database nothing can be looked up, so the family name itself stands in for
    // the font name.
    if (!fonts)
        return text.fontFamily.value_or(std::string {});
    std::optional<platform::Font> font;
    if (text.fontFamily) {
        font = fonts->font(
            *text.fontFamily, platform::FontWeight::regular, platform::FontSlant::upright, text.fontSize);
    }
    return font ? font->name() : fonts->systemFont(text.fontSize).name();
}

// Setting one weight of a value that does not vary to what it already holds leaves it alone;
// anything else makes it vary with only that weight changed.
void textItemSetWeight(Weighted<double>& value, Weight weight, double number)
{
    // With 2 held for the three weights and not varying, setting black to 2 stops here, while
    // setting black to 5 gives a varying 2, 2, 5. A value that already varies does not take this
    // exit, so it stays varying even if its weights become equal.
    if (!value.isVariable() && value.value(weight) == number)
        return;
    Weighted<double> varying(true, value.ultralight, value.regular, value.black);
    varying.storedValue(weight) = number;
    value = varying;
}

} // namespace

const ScriptClass& ORVTextItem::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVTextItem", &ORVShapeItem::classTable());
        for (int key = 0; key < static_cast<int>(textItemKeys.size()); ++key) {
            made.add(ScriptingBinding::keyed<ORVTextItem, int>(
                textItemKeys[key], key, &ORVTextItem::kindValue, &ORVTextItem::setKindValue));
        }
        made.add(ScriptingBinding::property("scriptingText", &ORVTextItem::scriptingText));
        // These two reuse the numbers 0 and 1 without clashing with the text keys, because they
        // are bound to a different pair of accessors.
        made.add(ScriptingBinding::keyed<ORVTextItem, int>(
            "scriptingXScale", 0, &ORVTextItem::scriptingScale, &ORVTextItem::setScriptingScale));
        made.add(ScriptingBinding::keyed<ORVTextItem, int>(
            "scriptingYScale", 1, &ORVTextItem::scriptingScale, &ORVTextItem::setScriptingScale));
        return made;
    }();
    return table;
}

ScriptValue ORVTextItem::scriptingText() const
{
    auto storage = ORVTextStorage::make(modelID(), scripting());
    // The storage must exist and have a specifier before a reference to it is made; failing either
    // gives a missing value.
    return storage && storage->objectSpecifier() ? KQFileScripting::ScriptKernel::reference(*storage)
                                                 : ScriptValue {};
}

// Gives the storage object itself where scriptingText gives a reference to it; other keys give
// null.
std::shared_ptr<KQFileScripting::ScriptObject> ORVTextItem::propertyObject(std::string_view key)
{
    return key == "scriptingText" ? ORVTextStorage::make(modelID(), scripting()) : nullptr;
}

TextStyling ORVTextItem::coveringStyling(const TextGeometry& text)
{
    TextStyling styling = text.styling.value_or(TextStyling {});
    // The size is taken after conversion because run lengths count UTF-16 units: a plain letter
    // followed by an emoji outside the basic plane counts as 3.
    const auto length = static_cast<std::int64_t>(platform::toUTF16(text.string).size());
    const auto covered = styling.coveredLength();
    // This also catches an empty string, which gets no run added.
    if (covered >= length)
        return styling;
    // If the runs cover 7 of 10 units, a copy of the last run with length 3 is appended, so the
    // tail looks like the text before it.
    if (!styling.runs.empty()) {
        styling.runs.push_back(styling.runs.back().withLength(length - covered));
        return styling;
    }
    TextRun run;
    run.length = length - covered;
    run.fontName = Weighted<std::string>(textItemFontName(text));
    run.fontSize = Weighted<double>(text.fontSize);
    // Zero matches what kindValue reports as the kerning of a text without runs.
    run.kerning = Weighted<double>(0.0);
    styling.runs.push_back(std::move(run));
    return styling;
}

ScriptValue ORVTextItem::kindValue(int key) const
{
    auto shape = model<ShapeModel>();
    // Held in a local for the whole call because text and styling point into it. A failed step
    // leaves the later pointers null, so the cases below test just the one they need.
    const auto geometry = shape ? std::optional(shape->geometry()) : std::nullopt;
    const auto* text = geometry ? geometry->as<TextGeometry>() : nullptr;
    const TextStyling* styling = text && text->styling ? &*text->styling : nullptr;
    switch (key) {
    case textContent:
        return text ? ScriptValue(text->string) : ScriptValue {};
    case textFontFamily:
        return text && text->fontFamily ? ScriptValue(*text->fontFamily) : ScriptValue {};
    case textFontSize:
        return text ? ScriptValue(text->fontSize) : ScriptValue {};
    // Kerning belongs to the runs and may differ between them, hence the common-value read.
    // Tracking, further down, is one value for the whole styling.
    case textKerning:
    case textUltralightKerning:
    case textBlackKerning: {
        const Weight weight = textItemKeyWeight(key);
        return textItemCommonRunValue(
            text, 0.0, [weight](const TextRun& run) { return ScriptValue(run.kerning.value(weight)); });
    }
    // One varying run is enough for true, unlike underline, which reads as missing when runs
    // disagree.
    case textKerningVaries:
        if (styling) {
            for (const auto& run : styling->runs) {
                if (run.kerning.isVariable())
                    return true;
            }
        }
        return false;
    case textTracking:
    case textUltralightTracking:
    case textBlackTracking:
        return styling ? styling->tracking.value(textItemKeyWeight(key)) : 0.0;
    case textTrackingVaries:
        return styling ? styling->tracking.isVariable() : false;
    case textLigatures:
        return styling ? styling->ligatures : true;
    case textAlignment: {
        const auto alignment = styling ? styling->alignment : OrvaneCore::TextAlignment::left;
        return ScriptValue::code(ScriptingEnums::textAlignment().code(alignment));
    }
    case textUnderline:
        return textItemCommonRunValue(
            text, false, [](const TextRun& run) { return ScriptValue(run.underline); });
    default:
        return textItemCommonRunValue(
            text, false, [](const TextRun& run) { return ScriptValue(run.strikethrough); });
    }
}

// Content, font family and alignment are handled in the switch and return from it. The rest is
// split into flags and numbers, each with one shared check.
void ORVTextItem::setKindValue(int key, const ScriptValue& value)
{
    const auto* given = value.text();
    switch (key) {
    case textContent:
        if (!given) {
            reportScriptError(scriptValueErrorNumber, "Content must be text.");
            return;
        }
        if (const auto shape = requireModel<ShapeModel>()) {
            // The budget is checked before the edit, so a refused string leaves the shape as it
            // was. It is counted in code points, not in the UTF-16 units of the run lengths.
            if (const auto reason = ORVTextStorage::textPastBudget(
                    shape->id(), scripting(), platform::UTF8::codePointCount(*given))) {
                reportScriptError(scriptValueErrorNumber, "The text is too long: " + *reason + ".");
                return;
            }
        }
        editTextGeometry([&](TextGeometry& text) {
            // The rich text data is dropped in the same edit as the string it was stored with.
            // Styling runs are left alone; if the new string outgrows them, coveringStyling fills
            // the gap at the next styling edit.
            text.string = *given;
            text.richTextData.reset();
        });
        return;
    case textFontFamily:
        // A value that is not text clears the family and raises no error.
        editTextGeometry([&](TextGeometry& text) {
            text.fontFamily = given ? std::optional<std::string>(*given) : std::nullopt;
        });
        return;
    case textAlignment: {
        const auto code = value.code32();
        const auto alignment = code ? ScriptingEnums::textAlignment().value(*code) : std::nullopt;
        if (!alignment) {
            reportScriptError(
                scriptValueErrorNumber, "Alignment must be left aligned, centre aligned, or right aligned.");
            return;
        }
        editTextStyling([&](TextStyling& styling) { styling.alignment = *alignment; });
        return;
    }
    default:
        break;
    }

    // Decides which keys are read as flags; a flag key left out of this list would go on to the
    // number check.
    const bool isFlag = key == textKerningVaries || key == textTrackingVaries || key == textLigatures
        || key == textUnderline || key == textStrikethrough;
    if (isFlag) {
        const auto flag = value.flag();
        if (!flag) {
            reportNoSuchProperty();
            return;
        }
        editTextStyling([&](TextStyling& styling) {
            switch (key) {
            case textKerningVaries:
                // Set run by run, whereas tracking and ligatures are held once for the whole
                // styling.
                for (auto& run : styling.runs)
                    run.kerning.setVariable(*flag);
                break;
            case textTrackingVaries:
                styling.tracking.setVariable(*flag);
                break;
            case textLigatures:
                styling.ligatures = *flag;
                break;
            case textUnderline:
                for (auto& run : styling.runs)
                    run.underline = *flag;
                break;
            default:
                for (auto& run : styling.runs)
                    run.strikethrough = *flag;
                break;
            }
        });
        return;
    }

    // A number that is not finite would reach the model and break laying out and saving.
    const auto number = ScriptingValues::finiteNumber(value);
    if (!number) {
        reportNoSuchProperty();
        return;
    }
    if (key == textFontSize) {
        editTextGeometry([&](TextGeometry& text) { text.fontSize = *number; });
        return;
    }
    const Weight weight = textItemKeyWeight(key);
    // Font size and the flags have returned by now, so a key that is not kerning can only be one
    // of the three tracking keys.
    const bool isKerning = key == textKerning || key == textUltralightKerning || key == textBlackKerning;
    editTextStyling([&](TextStyling& styling) {
        if (!isKerning) {
            textItemSetWeight(styling.tracking, weight, *number);
            return;
        }
        // The comparison is made per run, so a run that already holds the number without varying
        // stays as it is while its neighbours change.
        for (auto& run : styling.runs)
            textItemSetWeight(run.kerning, weight, *number);
    });
}

void ORVTextItem::editTextGeometry(const std::function<void(TextGeometry&)>& change)
{
    editShape([&](ShapeModel& shape) {
        // The change is applied to a copy that setGeometry then stores, so the early return writes
        // nothing.
        auto geometry = shape.geometry();
        auto* text = geometry.as<TextGeometry>();
        if (!text)
            return;
        change(*text);
        shape.setGeometry(geometry);
    });
}

void ORVTextItem::editTextStyling(const std::function<void(TextStyling&)>& change)
{
    editShape([&](ShapeModel& shape) {
        const auto geometry = shape.geometry();
        const auto* text = geometry.as<TextGeometry>();
        if (!text)
            return;
        // Covering has to come before the change: without runs, a loop that sets kerning or
        // underline would have nothing to act on.
        auto styling = coveringStyling(*text);
        change(styling);
        OrvaneCore::setTextStringAndStyling(shape, text->string, styling.normalized());
    });
}

} // namespace OrvaneAppKit

/*
 * Keeps an attributed copy of one text shape's text and moves edits from that copy into the shape.
 * make finds the shape and has attributedForm build the copy; setStorageValue, replaceCharacters
 * and setAttributes then change the copy between beginEditing and endEditing. When the edit depth
 * is back at zero and something was marked as edited, endEditing calls writeBack, which looks the
 * shape up again by ID and stores the whole text and styling, not just the changed range. The copy
 * is not reread from the shape, so a storage held for long writes back the text it was made with
 * plus its own edits.
 */
#include "OrvaneAppKit/Scripting/ORVTextStorage.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/TextStyling/ArchivedRichText.h"
#include "OrvaneAppKit/TextStyling/TextStylingBridge.h"
#include "OrvaneAppKit/TextStyling/WeightRunStyle.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelTextStyling.h"
#include "platform/graphics/Color.h"
#include "platform/text/FontDatabase.h"
#include "platform/text/UTF16.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptValue;
using KQText::TextAttributeKey;
using KQText::TextAttributes;
using OrvaneCore::ShapeModel;
using OrvaneCore::TextGeometry;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

namespace {

// The database is fetched at the first call and shared by later ones, so the returned reference
// stays valid as long as the program runs.
const platform::FontDatabase& textStorageFonts()
{
    static const platform::FontDatabase fonts = platform::FontDatabase::shared().value();
    return fonts;
}

// Sets a colour but no font: attributedForm adds one for plain text, and textStorageRunStyle falls
// back to the system font for a run that has none.
TextAttributes textStorageDefaults()
{
    TextAttributes defaults;
    defaults.set(TextAttributeKey::foregroundColor, platform::Color::black());
    return defaults;
}

// The per-weight style a run carries, or the one its own attributes give.
WeightRunStyle textStorageRunStyle(const TextAttributes& attributes)
{
    // A carried style wins over the run's plain font, kern and tracking, which are then not looked
    // at.
    if (auto carried = WeightRunStyle::from(attributes))
        return *carried;
    // A run with no font, kern or tracking reads as the system font at 18 points with 0 for both
    // spacings.
    const platform::Font font = attributes.font().value_or(textStorageFonts().systemFont(18));
    return {Weighted<std::string>(font.name()), Weighted<double>(font.pointSize()),
        Weighted<double>(attributes.number(TextAttributeKey::kern).value_or(0)),
        Weighted<double>(attributes.number(TextAttributeKey::tracking).value_or(0))};
}

// Only a change makes a value vary; the other weights keep theirs.
template<class T> void textStorageSetWeight(Weighted<T>& value, Weight weight, const T& newValue)
{
    // A fixed value that already matches stays fixed. Otherwise the three stored values are copied
    // with variation turned on and one is replaced: a fixed 12, stored as 12 for all three, given
    // 14 for black becomes 12, 12, 14.
    if (!value.isVariable() && value.value(weight) == newValue)
        return;
    Weighted<T> varying(true, value.ultralight, value.regular, value.black);
    varying.storedValue(weight) = newValue;
    value = varying;
}

} // namespace

// The registry is held by reference and must outlive the storage. The shape is held by ID alone,
// so a storage may outlast its shape.
ORVTextStorage::ORVTextStorage(
    KQFile::ModelID shapeID, ORVScriptingRegistry& scripting, KQText::AttributedText backing)
    : m_shapeID(std::move(shapeID))
    , m_scripting(scripting)
    , m_backing(std::move(backing))
{
}

KQText::AttributedText ORVTextStorage::attributedForm(const TextGeometry& text)
{
    const auto& fonts = textStorageFonts();
    if (text.styling) {
        auto styled
            = attributedText(text.string, *text.styling, Weight::regular, textStorageDefaults(), fonts);
        // An empty result counts as no result, here and for the archived text below, so the next
        // source gets its turn.
        if (!styled.isEmpty())
            return styled;
    }
    if (text.richTextData) {
        if (auto archived = unarchivedAttributedText(*text.richTextData, fonts);
            archived && !archived->isEmpty())
            return *archived;
    }
    std::optional<platform::Font> font;
    if (text.fontFamily)
        font = fonts.font(*text.fontFamily, text.fontSize);
    TextAttributes attributes = textStorageDefaults();
    // A family that is not named or not found gives the system font at the text's own size: an
    // unknown family at 24 points becomes the system font at 24.
    attributes.set(TextAttributeKey::font, font.value_or(fonts.systemFont(text.fontSize)));
    return KQText::AttributedText(platform::toUTF16(text.string), attributes);
}

std::shared_ptr<ORVTextStorage> ORVTextStorage::make(
    const KQFile::ModelID& shapeID, ORVScriptingRegistry& scripting)
{
    // Each lookup runs only if the one before it succeeded, so a closed document, a missing
    // controller and a deleted shape all end in the same null result.
    auto controller = scripting.document() ? scripting.controller() : nullptr;
    auto shape = controller ? controller->shapes()->objectWithID(shapeID) : nullptr;
    if (!shape)
        return nullptr;
    // The text pointer points into this local geometry, which therefore has to stay in scope until
    // attributedForm has read it.
    const auto geometry = shape->geometry();
    const auto* text = geometry.as<TextGeometry>();
    if (!text)
        return nullptr;
    return std::make_shared<ORVTextStorage>(shapeID, scripting, attributedForm(*text));
}

const ScriptClass& ORVTextStorage::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVTextStorage", &ScriptClass::root());
        // A name's position here is the key number that storageValue and setStorageValue switch
        // on. Reordering the names would silently tie them to other values, and a new name needs a
        // higher loop bound as well as its own handling in both methods.
        const char* keys[] = {"scriptingString", "scriptingUltralightFontName", "scriptingBlackFontName",
            "scriptingUltralightFontSize", "scriptingBlackFontSize", "scriptingFontNameVaries",
            "scriptingFontSizeVaries"};
        for (int key = 0; key < 7; ++key)
            made.add(ScriptingBinding::keyed<ORVTextStorage, int>(
                keys[key], key, &ORVTextStorage::storageValue, &ORVTextStorage::setStorageValue));
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVTextStorage::objectSpecifier() const
{
    auto item = m_scripting.document() ? m_scripting.facade(m_shapeID) : nullptr;
    // The specifier hangs off the text item's own, so it is null when the item has no facade, is
    // of another class or cannot be specified itself.
    auto container = item && item->scriptClass().isKindOf("ORVTextItem") ? item->objectSpecifier() : nullptr;
    if (!container)
        return nullptr;
    return std::make_shared<KQFileScripting::PropertySpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>("ORVTextItem"), container, "scriptingText");
}

std::optional<std::string> ORVTextStorage::textPastBudget(
    const KQFile::ModelID& shapeID, ORVScriptingRegistry& scripting, std::size_t characters)
{
    const auto controller = scripting.document() ? scripting.controller() : nullptr;
    const auto shape = controller ? controller->shapes()->objectWithID(shapeID) : nullptr;
    if (!shape)
        return std::nullopt;
    // The shape's present content is tallied to be taken out of the document's total, and a tally
    // with just the new character count goes in its place. Without the first, a text would be
    // counted against itself when it is edited.
    OrvaneCore::ContentTally replaced;
    replaced.add(shape->geometry());
    OrvaneCore::ContentTally text;
    text.characters = characters;
    return controller->contentTally().exceededReplacing(replaced, text);
}

void ORVTextStorage::replaceCharacters(platform::TextRange range, std::u16string_view string)
{
    // Clamping comes first because substr below throws for a location past the end of the text.
    const auto clamped = m_backing.clamped(range);
    // Characters as the budget counts them: code points, a surrogate pair one.
    const auto codePoints = [](std::u16string_view units) {
        // Leaving out the second halves of surrogate pairs counts a pair once: a letter followed
        // by an emoji outside the basic plane is three units but two characters.
        return static_cast<std::size_t>(
            std::ranges::count_if(units, [](char16_t unit) { return unit < 0xDC00 || unit > 0xDFFF; }));
    };
    const std::u16string_view held = m_backing.string();
    // The length after the edit, before making it: 10 characters with 3 replaced by 5 give 10 - 3
    // + 5 = 12.
    const std::size_t characters
        = codePoints(held) - codePoints(held.substr(clamped.location, clamped.length)) + codePoints(string);
    // Checked before the edit begins, so a refused text leaves both the copy and the shape as they
    // were. No reason also comes back when the shape is gone; the copy then changes and writeBack
    // does nothing.
    if (const auto reason = textPastBudget(m_shapeID, m_scripting, characters)) {
        ModelFacade::reportScriptError(
            KQFileScripting::scriptValueErrorNumber, "The text is too long: " + *reason + ".");
        return;
    }
    beginEditing();
    // New characters take the attributes of the text they replace or follow.
    TextAttributes attributes = textStorageDefaults();
    // There is no character at the end position, so appending to 5 characters reads index 4. An
    // insertion at 2 reads index 2, the character it pushes along. An empty text has nothing to
    // read and uses the defaults.
    if (!m_backing.isEmpty())
        attributes = m_backing.attributes(
            clamped.location < m_backing.length() ? clamped.location : m_backing.length() - 1);
    m_backing.replace(clamped, string, attributes);
    m_edited = true;
    endEditing();
}

void ORVTextStorage::setAttributes(platform::TextRange range, const TextAttributes& attributes)
{
    beginEditing();
    // Styles are gathered for keeping when the new attributes name none and the range is not empty
    // and lies within the text. That last condition is also why the branch below can use the range
    // without clamping it.
    const bool keepsNothing
        = attributes.find(TextAttributeKey::runStyle) || range.isEmpty() || range.end() > m_backing.length();
    if (keepsNothing) {
        m_backing.setAttributes(m_backing.clamped(range), attributes);
    } else {
        // The styles are copied out before any attribute changes, since setAttributes alters the
        // runs being walked and the found style points into a run.
        std::vector<std::pair<platform::TextRange, KQText::TextAttributeValue>> kept;
        for (const auto& run : m_backing.runs()) {
            // The part of the run inside the range: a run over 0 to 4 and a range over 2 to 6 keep
            // the style for 2 to 4, a length of 2.
            const auto lower = std::max(run.range.location, range.location);
            const auto upper = std::min(run.range.end(), range.end());
            if (lower >= upper)
                continue;
            if (const auto* style = run.attributes.find(TextAttributeKey::runStyle))
                kept.emplace_back(platform::TextRange {lower, upper - lower}, *style);
        }
        m_backing.setAttributes(range, attributes);
        // Put back after the new attributes are set, over just the stretches that had a style;
        // runs without one stay without.
        for (const auto& [subrange, style] : kept)
            m_backing.setAttribute(subrange, TextAttributeKey::runStyle, style);
    }
    m_edited = true;
    endEditing();
}

void ORVTextStorage::endEditing()
{
    // An unmatched call cannot take the depth below zero, which would keep later edits from
    // reaching zero at the right time.
    if (m_editDepth > 0)
        --m_editDepth;
    // With two nested edits the inner end lowers the depth to 1 and writes nothing; the outer end
    // writes once for both. An edit that marked no change is not written. The flag is cleared
    // first, so a write that finds no shape is not tried again.
    if (m_editDepth == 0 && m_edited) {
        m_edited = false;
        writeBack();
    }
}

void ORVTextStorage::writeBack()
{
    auto controller = m_scripting.document() ? m_scripting.controller() : nullptr;
    auto shape = controller ? controller->shapes()->objectWithID(m_shapeID) : nullptr;
    if (!shape)
        return;
    // Read before the edit, because storing the new styling below replaces the alignment found
    // here.
    const auto before = shape->geometry();
    const auto* stored = before.as<TextGeometry>();
    if (!stored)
        return;
    // The attributed form knows no alignment: the text keeps the one it has.
    const auto alignment = stored->styling ? stored->styling->alignment : OrvaneCore::TextAlignment::left;
    const auto& fonts = textStorageFonts();
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Edit Text"), [&] {
        auto styled = textStyling(m_backing, Weight::regular, shape->linkGeometryAcrossWeights(), fonts);
        styled.styling.alignment = alignment;
        OrvaneCore::setTextStringAndStyling(*shape, styled.text, styled.styling);
        // Read again after the text was stored: changing the earlier geometry and setting it would
        // bring the old text back.
        auto geometry = shape->geometry();
        auto* text = geometry.as<TextGeometry>();
        // Without runs, as for an empty text, there is no first font to take, and the family and
        // size stay as they are.
        if (!text || styled.styling.runs.empty())
            return;
        const auto& first = styled.styling.runs.front();
        const auto font = fonts.font(first.fontName.regular, first.fontSize.regular);
        // The plain family and size follow the first run's regular weight, since attributedForm
        // falls back on them. The run's own name is kept when its font is not found or is a
        // substitute, so the substitute's family is not recorded.
        text->fontFamily = font && !font->isFallback() ? font->familyName() : first.fontName.regular;
        text->fontSize = first.fontSize.regular;
        shape->setGeometry(geometry);
    });
}

ScriptValue ORVTextStorage::storageValue(int key) const
{
    if (key == 0)
        return platform::toUTF8(m_backing.string());
    // With no first character to read, the two flags are false and the names and sizes are missing
    // values.
    if (m_backing.isEmpty())
        return key >= 5 ? ScriptValue(false) : ScriptValue {};
    // Later runs do not count: a text starting at 12 points and going on at 20 reports 12.
    const auto style = textStorageRunStyle(m_backing.attributes(0));
    switch (key) {
    case 1:
        return style.fontName.ultralight;
    case 2:
        return style.fontName.black;
    case 3:
        return style.fontSize.ultralight;
    case 4:
        return style.fontSize.black;
    case 5:
        return style.fontName.isVariable();
    default:
        return style.fontSize.isVariable();
    }
}

void ORVTextStorage::setStorageValue(int key, const ScriptValue& value)
{
    if (key == 0) {
        const auto* text = value.text();
        if (!text) {
            ModelFacade::reportScriptError(KQFileScripting::scriptValueErrorNumber, "The text must be text.");
            return;
        }
        // The replaced range starts at 0, so the whole new text takes the first character's
        // attributes and any differences between later runs are lost.
        replaceCharacters({0, m_backing.length()}, platform::toUTF16(*text));
        return;
    }
    const auto* name = value.text();
    const auto size = value.number();
    // These checks let the switch below use the name for keys 1 and 2 and the size for keys 3 and
    // 4 without testing them again.
    if ((key == 1 || key == 2) && (!name || name->empty())) {
        ModelFacade::reportScriptError(
            KQFileScripting::scriptValueErrorNumber, "The font must be a font name.");
        return;
    }
    // A size that is not finite would reach the model and break laying out and saving.
    if ((key == 3 || key == 4) && (!size || !(*size > 0) || !std::isfinite(*size))) {
        ModelFacade::reportScriptError(
            KQFileScripting::scriptValueErrorNumber, "The size must be a positive number of points.");
        return;
    }
    // A value that is not a flag counts as false, so for keys 5 and 6 it turns variation off.
    const auto flag = value.flag().value_or(false);
    if (m_backing.isEmpty())
        return;
    // Keys 5 and 6 also come out as black here, but their cases do not use the weight.
    const Weight weight = key == 1 || key == 3 ? Weight::ultralight : Weight::black;
    // Unlike reading, writing reaches all runs, each starting from its own style so its other
    // values survive. The changes are collected first because setting an attribute alters the runs
    // being walked.
    std::vector<std::pair<platform::TextRange, WeightRunStyle>> changed;
    for (const auto& run : m_backing.runs()) {
        const auto old = textStorageRunStyle(run.attributes);
        auto style = old;
        switch (key) {
        case 1:
        case 2:
            textStorageSetWeight(style.fontName, weight, *name);
            break;
        case 3:
        case 4:
            textStorageSetWeight(style.fontSize, weight, *size);
            break;
        case 5:
            style.fontName.setVariable(flag);
            break;
        default:
            style.fontSize.setVariable(flag);
            break;
        }
        if (!(style == old))
            changed.emplace_back(run.range, style);
    }
    // Setting what is already there ends here, without a write or an undo step.
    if (changed.empty())
        return;
    beginEditing();
    for (const auto& [range, style] : changed)
        m_backing.setAttribute(range, TextAttributeKey::runStyle, style.attributeValue());
    m_edited = true;
    endEditing();
}

} // namespace OrvaneAppKit

/*
 * Holds the behaviour that canvas items share when scripts read or write them by key. Reads enter
 * at itemValue and writes at setItemValue; both sort the key by its range in the enum into paint
 * keys, which work on a colour override, and unit keys, which work on a copied set of unit fields.
 * Subclasses supply the model data through virtual hooks and answer further keys themselves before
 * falling back here. Ranges and slot numbers come from the order of the enum, so reordering the
 * keys changes which branch a key takes.
 */
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptValue;
using OrvaneCore::MultiAssignment;
using OrvaneCore::Paint;
using ItemKey = ORVCanvasItem::ItemKey;

// Pairs the keys with the names scripts use, in enum order. A key added to the enum needs a row
// here as well, or it has no script name.
const std::vector<std::pair<ItemKey, std::string>>& ORVCanvasItem::itemKeys()
{
    static const std::vector<std::pair<ItemKey, std::string>> keys {
        {ItemKey::name, "scriptingName"},
        {ItemKey::locked, "scriptingLocked"},
        {ItemKey::visible, "scriptingVisible"},
        {ItemKey::xPosition, "scriptingXPosition"},
        {ItemKey::yPosition, "scriptingYPosition"},
        {ItemKey::width, "scriptingWidth"},
        {ItemKey::height, "scriptingHeight"},
        {ItemKey::bounds, "scriptingBounds"},
        {ItemKey::rotation, "scriptingRotation"},
        {ItemKey::xShear, "scriptingXShear"},
        {ItemKey::yShear, "scriptingYShear"},
        {ItemKey::monochromeFill, "scriptingMonochromeFill"},
        {ItemKey::hierarchicalFill, "scriptingHierarchicalFill"},
        {ItemKey::multicolorFillKind, "scriptingMulticolorFillKind"},
        {ItemKey::multicolorFillColor, "scriptingMulticolorFillColor"},
        {ItemKey::multicolorFillSystemColor, "scriptingMulticolorFillSystemColor"},
        {ItemKey::monochromeStroke, "scriptingMonochromeStroke"},
        {ItemKey::hierarchicalStroke, "scriptingHierarchicalStroke"},
        {ItemKey::multicolorStrokeKind, "scriptingMulticolorStrokeKind"},
        {ItemKey::multicolorStrokeColor, "scriptingMulticolorStrokeColor"},
        {ItemKey::multicolorStrokeSystemColor, "scriptingMulticolorStrokeSystemColor"},
        {ItemKey::strokeWidth, "scriptingStrokeWidth"},
        {ItemKey::strokeWidthUltralight, "scriptingStrokeWidthUltralight"},
        {ItemKey::strokeWidthBlack, "scriptingStrokeWidthBlack"},
        {ItemKey::strokeWidthVaries, "scriptingStrokeWidthVaries"},
        {ItemKey::lineCap, "scriptingLineCap"},
        {ItemKey::lineJoin, "scriptingLineJoin"},
        {ItemKey::strokeAlignment, "scriptingStrokeAlignment"},
        {ItemKey::miterLimit, "scriptingMiterLimit"},
        {ItemKey::dashed, "scriptingDashed"},
        {ItemKey::knockoutEnabled, "scriptingKnockoutEnabled"},
        {ItemKey::knockoutWidth, "scriptingKnockoutWidth"},
        {ItemKey::knockoutWidthUltralight, "scriptingKnockoutWidthUltralight"},
        {ItemKey::knockoutWidthBlack, "scriptingKnockoutWidthBlack"},
        {ItemKey::knockoutWidthVaries, "scriptingKnockoutWidthVaries"},
        {ItemKey::pulseAnimation, "scriptingPulseAnimation"},
        {ItemKey::rotateAnimation, "scriptingRotateAnimation"},
        {ItemKey::variableShadingStep, "scriptingVariableShadingStep"},
        {ItemKey::tags, "scriptingTags"},
        {ItemKey::clipRole, "scriptingClipRole"},
    };
    return keys;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVCanvasItem::makeObjectSpecifier() const
{
    auto container = scriptingContainer();
    // Without a container there is no path from the document to the item, so there is no specifier
    // either.
    if (!container)
        return nullptr;
    // The path is built outwards: the container's own specifier is the parent, so an item in a
    // group gets the group's path followed by its own ID. The class name comes from the actual
    // container object and so differs between a group and a clip mask.
    return uniqueIDSpecifier(
        std::make_shared<KQFileScripting::ScriptClassDescription>(container->scriptClass().name()),
        container->objectSpecifier(), "scriptingCanvasItems");
}

void ORVCanvasItem::reportNoSuchProperty()
{
    reportScriptError(KQFileScripting::scriptCantSetErrorNumber, noSuchPropertyMessage);
}

// Relies on the five fill keys standing in a row in the enum; a key inserted between them would
// count as a fill key too.
bool ORVCanvasItem::isFillPaintKey(ItemKey key)
{
    return key >= ItemKey::monochromeFill && key <= ItemKey::multicolorFillSystemColor;
}

// The stroke paint keys follow the fill ones directly, so one range covers both. strokeWidth, the
// next key, lies just outside it.
bool ORVCanvasItem::isPaintKey(ItemKey key)
{
    return key >= ItemKey::monochromeFill && key <= ItemKey::multicolorStrokeSystemColor;
}

ScriptValue ORVCanvasItem::paintValue(ItemKey key, const Paint& paint)
{
    // Fill and stroke keys run in the same order, so the distance from the first key of each run
    // picks the same case for both: multicolorStrokeColor is 3 past monochromeStroke, as
    // multicolorFillColor is 3 past monochromeFill. The key must be a paint key; another one would
    // land in the default branch and be read as a system colour.
    const int slot = static_cast<int>(key)
        - static_cast<int>(isFillPaintKey(key) ? ItemKey::monochromeFill : ItemKey::monochromeStroke);
    switch (slot) {
    case 0:
        return ScriptValue::code(ScriptingEnums::monoAssignment().code(paint.monochrome));
    case 1:
        return ScriptValue::code(ScriptingEnums::tierAssignment().code(paint.hierarchical));
    case 2:
        return ScriptValue::code(
            ScriptingEnums::multicolorKind().code(ScriptingEnums::kindOf(paint.multicolour)));
    case 3:
        // An assignment without an RGB value answers missing value; it is not converted. The
        // system colour below works the same way, so at a given time a script may find one of the
        // two keys empty.
        if (const auto colour = paint.multicolour.colourValue())
            return ScriptingValues::scriptingRGBColor(colour->red, colour->green, colour->blue);
        return {};
    default:
        if (const auto system = paint.multicolour.systemColour())
            return ScriptValue::code(ScriptingEnums::systemColour().code(*system));
        return {};
    }
}

std::optional<std::string> ORVCanvasItem::applyPaintValue(ItemKey key, const ScriptValue& value, Paint& paint)
{
    const bool fill = isFillPaintKey(key);
    const std::string role = fill ? "fill" : "stroke";
    const int slot = static_cast<int>(key)
        - static_cast<int>(fill ? ItemKey::monochromeFill : ItemKey::monochromeStroke);
    switch (slot) {
    case 0:
        return ScriptingEnums::applyMonochromeCode(value, paint, role);
    case 1:
        return ScriptingEnums::applyHierarchicalCode(value, paint, role);
    case 2:
        return ScriptingEnums::applyMulticolorCode(value, paint, role);
    case 3: {
        // This branch and the next validate before they assign, so a refused value leaves the
        // paint as it was.
        const auto colour = ScriptingValues::rgbaColour(value);
        if (!colour)
            return std::string("A color must be a {red, green, blue} triple (0\u201365535).");
        // Replaces the whole multicolour assignment, whatever kind it held before; the monochrome
        // and hierarchical parts stay.
        paint.multicolour = MultiAssignment::colour(*colour);
        return std::nullopt;
    }
    default: {
        const auto code = value.code32();
        // A value that is not a 32-bit code and a code that the table does not know end in the
        // same refusal.
        const auto system = code ? ScriptingEnums::systemColour().value(*code) : std::nullopt;
        if (!system)
            return std::string("Unknown system color.");
        paint.multicolour = MultiAssignment::system(*system);
        return std::nullopt;
    }
    }
}

ScriptValue ORVCanvasItem::itemValue(ItemKey key) const
{
    // Name and tags have empty forms of their own: an item without a name answers empty text, and
    // one without a unit answers an empty list, where the other keys answer missing value.
    if (key == ItemKey::name)
        return std::string();
    if (isPaintKey(key)) {
        const auto override = colourOverride();
        // Binding to a const reference keeps the temporary optional alive for the rest of the
        // block. An absent override, or one that sets only the other of fill and stroke, reads as
        // missing value.
        const auto& paint
            = override ? (isFillPaintKey(key) ? override->fill : override->stroke) : std::nullopt;
        return paint ? paintValue(key, *paint) : ScriptValue {};
    }
    // The unit keys form one run of the enum that ends with tags, which is why tags is what the
    // default case below is left with.
    if (key >= ItemKey::knockoutEnabled && key <= ItemKey::tags) {
        const auto unit = scriptableUnit();
        if (!unit)
            return key == ItemKey::tags ? ScriptingValues::textList({}) : ScriptValue {};
        switch (key) {
        case ItemKey::knockoutEnabled:
            return unit->knockout.enabled;
        case ItemKey::knockoutWidth:
            return unit->knockout.width().regular;
        case ItemKey::knockoutWidthUltralight:
            return unit->knockout.width().ultralight;
        case ItemKey::knockoutWidthBlack:
            return unit->knockout.width().black;
        case ItemKey::knockoutWidthVaries:
            return unit->knockout.width().isVariable();
        case ItemKey::pulseAnimation:
            return unit->canPulse;
        case ItemKey::rotateAnimation:
            return unit->canRotate;
        case ItemKey::variableShadingStep:
            return unit->isValueDrivenShadingStep;
        default:
            return ScriptingValues::textList(unit->tags);
        }
    }
    return {};
}

void ORVCanvasItem::setItemValue(ItemKey key, const ScriptValue& value)
{
    if (isPaintKey(key)) {
        setOverridePaint(key, value);
        return;
    }
    if (key >= ItemKey::knockoutEnabled && key <= ItemKey::tags) {
        setUnitValue(key, value);
        return;
    }
    // Reached by the keys that no subclass has taken, such as the bounds of a group or its line
    // cap.
    reportNoSuchProperty();
}

void ORVCanvasItem::setOverridePaint(ItemKey key, const ScriptValue& value)
{
    const bool fill = isFillPaintKey(key);
    std::optional<std::string> refused;
    // Two results leave the callback: handled tells whether this kind has a colour override at
    // all, and refused carries the message for a bad value. They lead to different error numbers.
    const bool handled = updateColourOverride([&](OrvaneCore::ColorOverride& override) {
        auto& slot = fill ? override.fill : override.stroke;
        // A side without a paint starts from the default one, so setting a single key still gives
        // a complete paint. The work is done on a copy that is stored only on success; otherwise a
        // refused value would leave a default paint behind.
        Paint paint = slot.value_or(Paint::defaultPaint());
        refused = applyPaintValue(key, value, paint);
        if (!refused)
            slot = paint;
    });
    if (!handled) {
        reportNoSuchProperty();
        return;
    }
    if (refused)
        reportScriptError(KQFileScripting::scriptValueErrorNumber, *refused);
}

// The edit is dropped without being run, so a kind that returns a unit from scriptableUnit must
// override this as well for its sets to work.
void ORVCanvasItem::performUnitEdit(const std::function<void(ScriptableUnit&)>&)
{
    reportNoSuchProperty();
}

void ORVCanvasItem::setUnitValue(ItemKey key, const ScriptValue& value)
{
    // Asked before the value is converted, so a kind without a unit reports the missing property
    // even when the value is bad too.
    if (!scriptableUnit()) {
        reportNoSuchProperty();
        return;
    }
    using ScriptingValues::WeightKey;
    if (key == ItemKey::tags) {
        // The list is converted before performUnitEdit is called, so a bad value never starts an
        // edit.
        const auto list = ScriptingValues::texts(value);
        if (!list) {
            reportScriptError(KQFileScripting::scriptValueErrorNumber, "Tags must be a list of text.");
            return;
        }
        performUnitEdit([&](ScriptableUnit& unit) { unit.tags = *list; });
        return;
    }
    const bool isWidth = key >= ItemKey::knockoutWidth && key <= ItemKey::knockoutWidthBlack;
    // A width that is not finite would reach the model and break compiling and saving.
    const auto number = isWidth ? ScriptingValues::finiteNumber(value) : value.number();
    if (!number) {
        reportNoSuchProperty();
        return;
    }
    // Flags arrive as numbers: 0 is false, while 1, -1 and 0.5 are all true. For the width keys
    // the flag is computed but not used.
    const bool flag = *number != 0;
    performUnitEdit([&](ScriptableUnit& unit) {
        switch (key) {
        case ItemKey::knockoutEnabled:
            unit.knockout.enabled = flag;
            break;
        case ItemKey::knockoutWidth:
        case ItemKey::knockoutWidthUltralight:
        case ItemKey::knockoutWidthBlack:
            // The callback gets the whole weighted width, of which the key selects one weight; the
            // plain width key is the one that itemValue reads as the regular weight.
            unit.knockout.modifyWidth([&](OrvaneCore::Weighted<double>& width) {
                const auto weightKey = key == ItemKey::knockoutWidth ? WeightKey::plain
                    : key == ItemKey::knockoutWidthUltralight        ? WeightKey::ultralight
                                                                     : WeightKey::black;
                ScriptingValues::applyWeightedValue(width, weightKey, *number);
            });
            break;
        case ItemKey::knockoutWidthVaries:
            unit.knockout.modifyWidth([&](OrvaneCore::Weighted<double>& width) {
                ScriptingValues::applyWeightedVaries(width, flag);
            });
            break;
        case ItemKey::pulseAnimation:
            unit.canPulse = flag;
            break;
        case ItemKey::rotateAnimation:
            unit.canRotate = flag;
            break;
        // Only variableShadingStep is left here: tags returned earlier, and setItemValue passes no
        // key from outside the unit run.
        default:
            unit.isValueDrivenShadingStep = flag;
            break;
        }
    });
}

} // namespace OrvaneAppKit

/*
 * Lets scripts read and change a shape, with values taken straight from the shape model, which is
 * looked up afresh on each call. Reads come in through itemValue, writes through setItemValue,
 * which hands the key down a chain of steps until one takes it. The steps test the new value
 * before they call editShape, which wraps the change in one scripting edit; only the test for an
 * empty current size, in resizeGeometry, runs inside that edit. Position, size and bounds are read
 * and written at the weight currentScriptingWeight gives, so both directions work on the same
 * geometry.
 */
#include "OrvaneAppKit/Scripting/ORVShapeItem.h"

#include "KQCanvasCore/Layout/ClipRole.h"
#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/ORVGuideDashScripting.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/graphics/AffineTransform.h"

#include <cmath>
#include <numbers>

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptValue;
using KQFileScripting::scriptValueErrorNumber;
using OrvaneCore::Paint;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using ScriptingValues::WeightKey;
using ItemKey = ORVCanvasItem::ItemKey;

namespace {

// Width and height report this for any value they refuse, even one that is not a number. Bounds
// report it for an empty or infinite size, while a value that is no list of four numbers gets
// scriptValueErrorNumber.
constexpr int shapeGeometryErrorNumber = 1016;

// Picks the weight slot a width key addresses, the same for stroke and knockout. An empty answer
// means the key is no width key, which setStrokeOrKnockoutWidth uses to pass the key on.
std::optional<WeightKey> shapeItemWeightKey(ItemKey key)
{
    switch (key) {
    case ItemKey::strokeWidth:
    case ItemKey::knockoutWidth:
        return WeightKey::plain;
    case ItemKey::strokeWidthUltralight:
    case ItemKey::knockoutWidthUltralight:
        return WeightKey::ultralight;
    case ItemKey::strokeWidthBlack:
    case ItemKey::knockoutWidthBlack:
        return WeightKey::black;
    default:
        return std::nullopt;
    }
}

} // namespace

// Built once, on the first call, and then shared. The table names the canvas item's table as its
// parent, so only what differs for a shape is added here.
const ScriptClass& ORVShapeItem::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVShapeItem", &ORVCanvasItem::classTable());
        for (const auto& [key, name] : itemKeys()) {
            // These three keys are added with a setter, since a shape can be resized by script.
            // They bind the base class's itemValue and setItemValue, and because those are virtual
            // the overrides below are what runs.
            if (key == ItemKey::width || key == ItemKey::height || key == ItemKey::bounds)
                made.add(ScriptingBinding::keyed<ORVCanvasItem, ItemKey>(
                    name, key, &ORVCanvasItem::itemValue, &ORVCanvasItem::setItemValue));
        }
        made.add(ScriptingBinding::property("scriptingGeometryLinked", &ORVShapeItem::scriptingGeometryLinked,
            &ORVShapeItem::setScriptingGeometryLinked));
        // Bound without a setter, so scripts can only read it; the two bounds properties that
        // follow are read-only as well.
        made.add(ScriptingBinding::property(
            "scriptingHasPerWeightGeometry", &ORVShapeItem::scriptingHasPerWeightGeometry));
        made.add(ScriptingBinding::property(
            "scriptingUltralightBounds", &ORVShapeItem::scriptingUltralightBounds));
        made.add(ScriptingBinding::property("scriptingBlackBounds", &ORVShapeItem::scriptingBlackBounds));
        made.add(ScriptingBinding::property("scriptingRoundingStyle", &ORVShapeItem::scriptingRoundingStyle,
            &ORVShapeItem::setScriptingRoundingStyle));
        addDashElements(made);
        return made;
    }();
    return table;
}

// The parent layer wins over the parent group, and the clip mask counts only when the shape has
// neither. A shape with none of the three, or whose model has gone, has no container.
std::shared_ptr<ORVFacade> ORVShapeItem::scriptingContainer() const
{
    auto shape = model<ShapeModel>();
    if (!shape)
        return nullptr;
    const auto& container = shape->parentLayerID() ? shape->parentLayerID()
        : shape->parentGroupID()                   ? shape->parentGroupID()
                                                   : shape->clipMaskID();
    return container ? scripting().facade(*container) : nullptr;
}

// Virtual, so a subclass can choose another weight, and the position, size and bounds keys then
// follow it for both reading and writing.
Weight ORVShapeItem::currentScriptingWeight() const
{
    return scripting().currentScriptingWeight();
}

// The corner style goes into the calculation, so bounds at one weight are asked for with the
// shape's own rounding and not from the bare outline alone.
platform::Rect ORVShapeItem::boundsAt(const ShapeModel& shape, Weight weight) const
{
    return shape.geometry(weight).bounds(shape.cornerStyle());
}

// The setters here change the model through this method. Their lambdas capture locals by
// reference, so the change has to run before this returns.
void ORVShapeItem::editShape(const std::function<void(ShapeModel&)>& change)
{
    // requireModel does the reporting when the model has gone, so returning without a further
    // message is enough.
    auto shape = requireModel<ShapeModel>();
    if (!shape)
        return;
    withScriptingEdit([&] { change(*shape); });
}

// The target has to be checked by the caller, as only the current size is tested here. A target
// without width or height would flatten the geometry, and no later resize could undo that.
void ORVShapeItem::resizeGeometry(ShapeModel& shape, const platform::Rect& target)
{
    const Weight weight = currentScriptingWeight();
    const platform::Rect current = boundsAt(shape, weight);
    // The current size is a divisor below, so zero must stop here. Written as a negated
    // comparison, the test also catches NaN, which a plain "<= 0" would let through.
    if (!(current.width() > 0) || !(current.height() > 0)) {
        reportScriptError(shapeGeometryErrorNumber, "Can't resize an item with zero width or height.");
        return;
    }
    // The order matters: move the current corner to the origin, scale, then move to the target
    // corner. Scaling first would also scale the distance from the origin. With bounds at x 10 and
    // width 40, and a target at x 10 and width 80, a point at x 30 goes to 20, then 40, then 50.
    const auto transform
        = platform::AffineTransform::translation(-current.minX(), -current.minY())
              .concatenating(platform::AffineTransform::scale(
                  target.width() / current.width(), target.height() / current.height()))
              .concatenating(platform::AffineTransform::translation(target.minX(), target.minY()));
    shape.applyGeometryDelta(transform, weight);
}

// Answers with a missing value for keys it does not know, and reports no error when the model has
// gone.
ScriptValue ORVShapeItem::itemValue(ItemKey key) const
{
    auto shape = model<ShapeModel>();
    if (!shape) {
        // Name and tags keep their type when the model has gone, giving empty text and an empty
        // list, so a script that expects text or a list still gets one. Other keys give a missing
        // value.
        if (key == ItemKey::name)
            return std::string();
        if (key == ItemKey::tags)
            return ScriptingValues::textList({});
        return {};
    }
    // Paint keys are taken out before the switch because fill and stroke share one reader; the key
    // only decides which paint it looks at.
    if (isPaintKey(key))
        return paintValue(key, isFillPaintKey(key) ? shape->fill() : shape->stroke().paint);
    // A lambda, so the bounds are worked out only for the position, size and bounds keys and not
    // for reads such as the name.
    const auto current = [&] { return boundsAt(*shape, currentScriptingWeight()); };
    switch (key) {
    case ItemKey::name:
        return shape->name();
    case ItemKey::locked:
        return shape->isLocked();
    case ItemKey::visible:
        return shape->isVisible();
    case ItemKey::xPosition:
        return current().minX();
    case ItemKey::yPosition:
        return current().minY();
    case ItemKey::width:
        return current().width();
    case ItemKey::height:
        return current().height();
    case ItemKey::bounds:
        return ScriptingValues::scriptingBoundsList(current());
    case ItemKey::rotation:
        // The model keeps radians and scripts see degrees, so a stored pi / 2 reads as 90.
        // setGeometryValue converts the other way.
        return shape->rotation() * 180.0 / std::numbers::pi;
    case ItemKey::xShear:
        return shape->shearX();
    case ItemKey::yShear:
        return shape->shearY();
    case ItemKey::strokeWidth:
    case ItemKey::strokeWidthUltralight:
    case ItemKey::strokeWidthBlack:
        // The three keys of this case all have an entry in shapeItemWeightKey, so the optional
        // holds a value. A key added here needs an entry there too.
        return ScriptingValues::weightedValue(shape->stroke().width(), *shapeItemWeightKey(key));
    case ItemKey::strokeWidthVaries:
        return shape->stroke().width().isVariable();
    case ItemKey::lineCap:
        return ScriptValue::code(ScriptingEnums::strokeCap().code(shape->stroke().cap));
    case ItemKey::lineJoin:
        return ScriptValue::code(ScriptingEnums::strokeJoin().code(shape->stroke().join));
    case ItemKey::strokeAlignment:
        return ScriptValue::code(ScriptingEnums::strokeAlignment().code(shape->stroke().alignment));
    case ItemKey::miterLimit:
        return shape->stroke().miterLimit();
    case ItemKey::dashed:
        return shape->stroke().dash().has_value();
    case ItemKey::knockoutEnabled:
        return shape->knockout().enabled;
    case ItemKey::knockoutWidth:
    case ItemKey::knockoutWidthUltralight:
    case ItemKey::knockoutWidthBlack:
        return ScriptingValues::weightedValue(shape->knockout().width(), *shapeItemWeightKey(key));
    case ItemKey::knockoutWidthVaries:
        return shape->knockout().width().isVariable();
    case ItemKey::pulseAnimation:
        return shape->canPulse();
    case ItemKey::rotateAnimation:
        return shape->canRotate();
    case ItemKey::variableShadingStep:
        return shape->isValueDrivenShadingStep();
    case ItemKey::tags:
        return ScriptingValues::textList(shape->tags());
    case ItemKey::clipRole: {
        // The role has meaning only inside a clip mask, so a shape outside one reads as a missing
        // value whatever number it stores.
        if (!shape->clipMaskID())
            return {};
        const auto role = KQCanvasCore::clipRoleFromRawValue(static_cast<int>(shape->clipRole()));
        // A stored role other than 0 or 1 reads as a missing value, even if the conversion above
        // finds a role for it.
        if (shape->clipRole() != 0 && shape->clipRole() != 1)
            return {};
        return role ? ScriptValue::code(ScriptingEnums::clipRole().code(*role)) : ScriptValue {};
    }
    default:
        return {};
    }
}

// The order of the steps counts. Paint, text, list, rectangle and enum code keys must be taken
// before the value is turned into a number, as their values would otherwise be refused there.
void ORVShapeItem::setItemValue(ItemKey key, const ScriptValue& value)
{
    if (isPaintKey(key)) {
        setPaintValue(key, value);
        return;
    }
    // Each step takes the keys whose values it reads, refusing a value they cannot hold.
    if (setDescriptionValue(key, value) || setGeometryValue(key, value) || setStrokeShapeValue(key, value))
        return;
    // The remaining keys take a number object; a missing value is refused.
    const auto number = value.number();
    if (!number) {
        reportNoSuchProperty();
        return;
    }
    // The width step comes first and answers false for keys that are not widths; the last step
    // then takes what is left and reports the keys it does not know.
    if (!setStrokeOrKnockoutWidth(key, *number))
        setFlagOrNumberValue(key, *number);
}

void ORVShapeItem::setPaintValue(ItemKey key, const ScriptValue& value)
{
    // The value is tried on a scratch paint first, so a refused one is reported before an edit is
    // opened and the shape stays as it was. This is why the result of the second call, inside the
    // edit, is not looked at.
    Paint probe;
    if (const auto refused = applyPaintValue(key, value, probe)) {
        reportScriptError(scriptValueErrorNumber, *refused);
        return;
    }
    const bool fill = isFillPaintKey(key);
    editShape([&](ShapeModel& shape) {
        if (fill)
            shape.modifyFill([&](Paint& paint) { applyPaintValue(key, value, paint); });
        else
            shape.modifyStroke(
                [&](OrvaneCore::StrokeStyle& stroke) { applyPaintValue(key, value, stroke.paint); });
    });
}

// True means the key was taken, not that the value was accepted. A refusal must return true as
// well, or the later steps would report a second error for the same write.
bool ORVShapeItem::setDescriptionValue(ItemKey key, const ScriptValue& value)
{
    switch (key) {
    case ItemKey::name: {
        const auto* text = value.text();
        if (!text && !value.isMissing()) {
            reportScriptError(scriptValueErrorNumber, "A name must be text.");
            return true;
        }
        // A missing value clears the name to empty text; it is not an error. Numbers and other
        // types have been refused above.
        const std::string name = text ? *text : std::string();
        editShape([&](ShapeModel& shape) { shape.setName(name); });
        return true;
    }
    case ItemKey::tags: {
        const auto list = ScriptingValues::texts(value);
        if (!list) {
            reportScriptError(scriptValueErrorNumber, "Tags must be a list of text.");
            return true;
        }
        editShape([&](ShapeModel& shape) { shape.setTags(*list); });
        return true;
    }
    default:
        return false;
    }
}

// As in the step before, true says that the key belongs here, including when the value was
// refused.
bool ORVShapeItem::setGeometryValue(ItemKey key, const ScriptValue& value)
{
    switch (key) {
    case ItemKey::width:
    case ItemKey::height: {
        // Tested ahead of the value, so for a shape whose model has gone the script hears about
        // that and not about a bad number.
        if (!model<ShapeModel>()) {
            reportNoSuchProperty();
            return true;
        }
        const auto number = ScriptingValues::finiteNumber(value);
        // Zero and negative numbers are refused along with values that are not finite numbers,
        // because a shape scaled to nothing could not be resized again.
        if (!number || !(*number > 0)) {
            reportScriptError(shapeGeometryErrorNumber,
                key == ItemKey::width ? "Width must be a positive number."
                                      : "Height must be a positive number.");
            return true;
        }
        // The top left corner stays put and the other dimension is kept. Bounds at (10, 20) of 40
        // by 20 with a new width of 80 give a target at (10, 20) of 80 by 20.
        editShape([&](ShapeModel& shape) {
            auto target = boundsAt(shape, currentScriptingWeight());
            target = key == ItemKey::width
                ? platform::Rect::make(target.minX(), target.minY(), *number, target.height())
                : platform::Rect::make(target.minX(), target.minY(), target.width(), *number);
            resizeGeometry(shape, target);
        });
        return true;
    }
    case ItemKey::bounds: {
        const auto target = ScriptingValues::rect(value);
        if (!target) {
            reportScriptError(
                scriptValueErrorNumber, "Bounds must be a {left, top, right, bottom} list of four numbers.");
            return true;
        }
        // Corners given in reverse order are accepted: a rectangle starting at x 50 with width -40
        // becomes one starting at x 10 with width 40. The size tests below rely on this having
        // been done.
        const auto standard = target->standardized();
        // Needed beside the size test, since an infinite width is greater than zero and would pass
        // it, then spoil the scale factor.
        const bool finite = std::isfinite(standard.minX()) && std::isfinite(standard.minY())
            && std::isfinite(standard.width()) && std::isfinite(standard.height());
        if (!finite || !(standard.width() > 0) || !(standard.height() > 0)) {
            reportScriptError(shapeGeometryErrorNumber, "Bounds must have positive width and height.");
            return true;
        }
        editShape([&](ShapeModel& shape) { resizeGeometry(shape, standard); });
        return true;
    }
    case ItemKey::rotation:
    case ItemKey::xShear:
    case ItemKey::yShear: {
        // A missing value resets the angle or shear to 0. A value that is no number becomes NaN,
        // so the finite test below refuses it together with infinities.
        const double number = value.isMissing() ? 0.0 : value.number().value_or(std::nan(""));
        if (!std::isfinite(number)) {
            reportScriptError(scriptValueErrorNumber,
                key == ItemKey::rotation ? "Rotation must be a finite number."
                                         : "Shear must be a finite number.");
            return true;
        }
        editShape([&](ShapeModel& shape) {
            // Scripts give degrees and the model takes radians, so 180 is stored as pi. Shear is
            // passed on unchanged.
            if (key == ItemKey::rotation)
                shape.setRotation(number * std::numbers::pi / 180.0);
            else if (key == ItemKey::xShear)
                shape.setShearX(number);
            else
                shape.setShearY(number);
        });
        return true;
    }
    default:
        return false;
    }
}

// Takes the keys whose values are enum codes. A value that carries no code and a code the enum
// does not list both end as an empty optional, so one test refuses both.
bool ORVShapeItem::setStrokeShapeValue(ItemKey key, const ScriptValue& value)
{
    switch (key) {
    case ItemKey::lineCap:
    case ItemKey::lineJoin: {
        const auto code = value.code32();
        if (key == ItemKey::lineCap) {
            const auto cap = code ? ScriptingEnums::strokeCap().value(*code) : std::nullopt;
            if (!cap) {
                reportScriptError(scriptValueErrorNumber, "Line cap must be butt, round, or square.");
                return true;
            }
            editShape(
                [&](ShapeModel& shape) { shape.modifyStroke([&](auto& stroke) { stroke.cap = *cap; }); });
        } else {
            const auto join = code ? ScriptingEnums::strokeJoin().value(*code) : std::nullopt;
            if (!join) {
                reportScriptError(scriptValueErrorNumber, "Line join must be miter, round, or bevel.");
                return true;
            }
            editShape(
                [&](ShapeModel& shape) { shape.modifyStroke([&](auto& stroke) { stroke.join = *join; }); });
        }
        return true;
    }
    case ItemKey::strokeAlignment: {
        const auto code = value.code32();
        const auto alignment = code ? ScriptingEnums::strokeAlignment().value(*code) : std::nullopt;
        if (!alignment) {
            reportScriptError(scriptValueErrorNumber,
                "Stroke alignment must be centred stroke, inside stroke, or outside stroke.");
            return true;
        }
        // Centre is allowed on any outline. Inside and outside need a closed outline without a
        // dash, and both are tested before the edit opens. If the model has gone, the tests are
        // skipped and editShape does the reporting.
        if (*alignment != KQCanvasCore::StrokeAlignment::center) {
            if (auto shape = model<ShapeModel>()) {
                if (!shape->geometry().supportsStrokeAlignment()) {
                    reportScriptError(scriptValueErrorNumber,
                        "Only a closed outline can carry an inside or outside stroke.");
                    return true;
                }
                // The dashed key keeps the same rule from its side, by centring the stroke when it
                // turns a dash on.
                if (shape->stroke().dash()) {
                    reportScriptError(
                        scriptValueErrorNumber, "A dashed stroke can't be aligned inside or outside.");
                    return true;
                }
            }
        }
        editShape([&](ShapeModel& shape) {
            shape.modifyStroke([&](auto& stroke) { stroke.alignment = *alignment; });
        });
        return true;
    }
    default:
        return false;
    }
}

// Writes one weight slot of either the stroke or the knockout width. The caller has already turned
// the value into a number, but that number can still be infinite or NaN.
bool ORVShapeItem::setStrokeOrKnockoutWidth(ItemKey key, double number)
{
    const auto weightKey = shapeItemWeightKey(key);
    if (!weightKey)
        return false;
    // Widths that are not finite would reach the model and break compiling and saving.
    if (!std::isfinite(number)) {
        reportNoSuchProperty();
        return true;
    }
    // The weight key no longer tells stroke from knockout, so this is taken from the item key
    // itself.
    const bool stroke = key == ItemKey::strokeWidth || key == ItemKey::strokeWidthUltralight
        || key == ItemKey::strokeWidthBlack;
    editShape([&](ShapeModel& shape) {
        // One change serves both branches because the two widths have the same weighted type; only
        // the way to reach them in the model differs.
        auto change = [&](OrvaneCore::Weighted<double>& width) {
            ScriptingValues::applyWeightedValue(width, *weightKey, number);
        };
        if (stroke)
            shape.modifyStroke([&](OrvaneCore::StrokeStyle& style) { style.modifyWidth(change); });
        else
            shape.modifyKnockout([&](OrvaneCore::Knockout& knockout) { knockout.modifyWidth(change); });
    });
    return true;
}

// The end of the chain, so unlike the steps before it this one has no answer to give and must
// report the keys it does not know.
void ORVShapeItem::setFlagOrNumberValue(ItemKey key, double number)
{
    // Any number except 0 counts as true, so 1 and -2 both switch a flag on.
    const bool flag = number != 0;
    switch (key) {
    case ItemKey::locked:
        editShape([&](ShapeModel& shape) { shape.setLocked(flag); });
        return;
    case ItemKey::visible:
        editShape([&](ShapeModel& shape) { shape.setVisible(flag); });
        return;
    case ItemKey::xPosition:
    case ItemKey::yPosition: {
        // The shift is a difference from the current position, so an infinite or NaN number would
        // spread to the whole geometry.
        if (!std::isfinite(number)) {
            reportNoSuchProperty();
            return;
        }
        editShape([&](ShapeModel& shape) {
            const Weight weight = currentScriptingWeight();
            const auto current = boundsAt(shape, weight);
            // The geometry is moved by the difference to its present edge, on one axis only. With
            // the left edge at 10, setting x to 25 shifts it by 15 and leaves y alone.
            const auto delta = key == ItemKey::xPosition
                ? platform::AffineTransform::translation(number - current.minX(), 0)
                : platform::AffineTransform::translation(0, number - current.minY());
            shape.applyGeometryDelta(delta, weight);
        });
        return;
    }
    case ItemKey::strokeWidthVaries:
        editShape([&](ShapeModel& shape) {
            shape.modifyStroke([&](OrvaneCore::StrokeStyle& style) {
                style.modifyWidth([&](auto& width) { ScriptingValues::applyWeightedVaries(width, flag); });
            });
        });
        return;
    case ItemKey::knockoutWidthVaries:
        editShape([&](ShapeModel& shape) {
            shape.modifyKnockout([&](OrvaneCore::Knockout& knockout) {
                knockout.modifyWidth([&](auto& width) { ScriptingValues::applyWeightedVaries(width, flag); });
            });
        });
        return;
    case ItemKey::miterLimit: {
        // Limits below 1 and values that are not finite are raised to 1 without an error: 0.5
        // becomes 1, while 4 stays 4.
        const double limit = std::isfinite(number) && number >= 1 ? number : 1.0;
        editShape([&](ShapeModel& shape) {
            shape.modifyStroke([&](auto& stroke) { stroke.setMiterLimit(limit); });
        });
        return;
    }
    case ItemKey::dashed:
        editShape([&](ShapeModel& shape) {
            shape.modifyStroke([&](OrvaneCore::StrokeStyle& stroke) {
                // Switching the dash off leaves the alignment as it is, so a stroke that was
                // centred for its dash does not go back to inside or outside.
                if (!flag)
                    stroke.setDash(std::nullopt);
                else if (!stroke.dash()) {
                    // Reached only when there is no dash yet, so setting the flag again keeps a
                    // pattern the shape already has. The alignment is centred in the same edit,
                    // because a dashed stroke may not sit inside or outside.
                    stroke.setDash(OrvaneCore::DashPattern::dashed());
                    stroke.alignment = KQCanvasCore::StrokeAlignment::center;
                }
            });
        });
        return;
    case ItemKey::knockoutEnabled:
        editShape([&](ShapeModel& shape) {
            shape.modifyKnockout([&](auto& knockout) { knockout.enabled = flag; });
        });
        return;
    case ItemKey::pulseAnimation:
        editShape([&](ShapeModel& shape) { shape.setCanPulse(flag); });
        return;
    case ItemKey::rotateAnimation:
        editShape([&](ShapeModel& shape) { shape.setCanRotate(flag); });
        return;
    case ItemKey::variableShadingStep:
        editShape([&](ShapeModel& shape) { shape.setValueDrivenShadingStep(flag); });
        return;
    // The clip role ends up here when it is written with a number, as it can be read but has no
    // step that sets it.
    default:
        reportNoSuchProperty();
        return;
    }
}

// Reads as linked when the model has gone.
ScriptValue ORVShapeItem::scriptingGeometryLinked() const
{
    auto shape = model<ShapeModel>();
    return shape ? shape->linkGeometryAcrossWeights() : true;
}

void ORVShapeItem::setScriptingGeometryLinked(const ScriptValue& value)
{
    // Only a value that can be read as a flag is taken. A missing one is refused, so the link is
    // not changed by accident.
    const auto flag = value.flag();
    if (!flag) {
        reportNoSuchProperty();
        return;
    }
    editShape([&](ShapeModel& shape) { shape.setLinkGeometryAcrossWeights(*flag); });
}

ScriptValue ORVShapeItem::scriptingHasPerWeightGeometry() const
{
    auto shape = model<ShapeModel>();
    return shape ? shape->hasPerWeightGeometry() : false;
}

// The weight is fixed here, so the answer does not depend on the weight the document is edited in,
// unlike the bounds key. The black bounds work the same way.
ScriptValue ORVShapeItem::scriptingUltralightBounds() const
{
    auto shape = model<ShapeModel>();
    return shape ? ScriptingValues::scriptingBoundsList(boundsAt(*shape, Weight::ultralight))
                 : ScriptValue {};
}

ScriptValue ORVShapeItem::scriptingBlackBounds() const
{
    auto shape = model<ShapeModel>();
    return shape ? ScriptingValues::scriptingBoundsList(boundsAt(*shape, Weight::black)) : ScriptValue {};
}

ScriptValue ORVShapeItem::scriptingRoundingStyle() const
{
    auto shape = model<ShapeModel>();
    return shape ? ScriptValue::code(ScriptingEnums::roundingStyle().code(shape->cornerStyle()))
                 : ScriptValue {};
}

// A value without a code and an unknown code are refused alike, before an edit is opened. The new
// style also enters boundsAt, so position and size may read differently afterwards.
void ORVShapeItem::setScriptingRoundingStyle(const ScriptValue& value)
{
    const auto code = value.code32();
    const auto style = code ? ScriptingEnums::roundingStyle().value(*code) : std::nullopt;
    if (!style) {
        reportScriptError(scriptValueErrorNumber, "Rounding style must be circular or continuous.");
        return;
    }
    editShape([&](ShapeModel& shape) { shape.setCornerStyle(*style); });
}

} // namespace OrvaneAppKit

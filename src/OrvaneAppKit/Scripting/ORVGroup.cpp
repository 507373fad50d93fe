/*
 * Lets scripts read, change and fill the two container items, groups and clip masks. What their
 * models have in common is handled by function templates on the model type; the two classes call
 * these, add what is theirs alone and leave the remaining keys to the base class, which comes back
 * through the virtual hooks for paint and unit data. Reads give a fallback value when the model is
 * gone. Writes check the value, then obtain the model and change it inside a scripting edit.
 */
#include "OrvaneAppKit/Scripting/ORVGroup.h"

#include "KQCanvasCore/Layout/ClipRole.h"
#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/PlacedInstanceElements.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingCreation.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingRemoval.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "platform/foundation/UUID.h"

#include <cmath>
#include <numbers>

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptValue;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using ItemKey = ORVCanvasItem::ItemKey;

namespace {

template<class Model> std::shared_ptr<ORVFacade> unitItemContainer(const ORVCanvasItem& item)
{
    auto model = item.model<Model>();
    if (!model)
        return nullptr;
    // The first parent ID that is set wins, in the order layer, group, clip mask. With none of the
    // three the item has no container, and makeObjectSpecifier then gives no specifier.
    const auto& container = model->parentLayerID() ? model->parentLayerID()
        : model->parentGroupID()                   ? model->parentGroupID()
                                                   : model->clipMaskID();
    return container ? item.scripting().facade(*container) : nullptr;
}

template<class Model> std::optional<ScriptableUnit> unitItemUnit(const ORVCanvasItem& item)
{
    auto model = item.model<Model>();
    if (!model)
        return std::nullopt;
    // Filled by position, so the order must follow the fields of ScriptableUnit: canPulse and
    // canRotate are both flags, and swapping them would still compile. The result is a copy;
    // changing it does not touch the model.
    return ScriptableUnit {model->knockout(), model->canPulse(), model->canRotate(), model->tags(),
        model->isValueDrivenShadingStep()};
}

template<class Model>
void unitItemEdit(const ORVCanvasItem& item, const std::function<void(ScriptableUnit&)>& edit)
{
    auto model = item.requireModel<Model>();
    if (!model)
        return;
    item.withScriptingEdit([&] {
        // The callback changes a copy, after which all five fields are written back although a
        // script sets one at a time. Reading them inside the edit gives the untouched fields the
        // values they already had. A field added to ScriptableUnit has to be read and written here
        // too.
        ScriptableUnit unit {model->knockout(), model->canPulse(), model->canRotate(), model->tags(),
            model->isValueDrivenShadingStep()};
        edit(unit);
        model->setKnockout(unit.knockout);
        model->setCanPulse(unit.canPulse);
        model->setCanRotate(unit.canRotate);
        model->setTags(unit.tags);
        model->setValueDrivenShadingStep(unit.isValueDrivenShadingStep);
    });
}

template<class Model>
bool unitItemUpdateOverride(
    const ORVCanvasItem& item, const std::function<void(OrvaneCore::ColorOverride&)>& change)
{
    auto model = item.requireModel<Model>();
    if (!model)
        return true;
    // With the document gone withScriptingEdit reports it: the set must not pass for done.
    item.withScriptingEdit([&] {
        // The original is kept for comparison, so that an override the callback left alone is not
        // written back.
        const auto original = model->colourOverride();
        // Without an override the change starts from an empty one, so setting the fill does not
        // bring a stroke along.
        auto override = original.value_or(OrvaneCore::ColorOverride {});
        change(override);
        // A refused value leaves a group without an override as it was.
        if (original ? *original != override : override != OrvaneCore::ColorOverride {})
            model->setColourOverride(override);
    });
    // True says that this kind has an override, not that one was written: setOverridePaint reports
    // a missing property only on false, and learns of a refused value through the message its
    // callback captures.
    return true;
}

// The keys both kinds answer from their own model the same way; false for the others.
template<class Model> bool unitItemValue(const ORVCanvasItem& item, ItemKey key, ScriptValue& answer)
{
    // The result is about the key, not the model. With the model gone a known key still returns
    // true, with missing value as the answer, so the caller looks no further.
    auto model = item.model<Model>();
    switch (key) {
    case ItemKey::locked:
        answer = model ? ScriptValue(model->isLocked()) : ScriptValue {};
        return true;
    case ItemKey::visible:
        answer = model ? ScriptValue(model->isVisible()) : ScriptValue {};
        return true;
    case ItemKey::xPosition:
        answer = model ? ScriptValue(model->offset().x) : ScriptValue {};
        return true;
    case ItemKey::yPosition:
        answer = model ? ScriptValue(model->offset().y) : ScriptValue {};
        return true;
    case ItemKey::rotation:
        // The model keeps radians and scripts see degrees: a stored pi / 2 reads as 90.
        answer = model ? ScriptValue(model->rotation() * 180.0 / std::numbers::pi) : ScriptValue {};
        return true;
    case ItemKey::clipRole:
        // The role counts only for an item directly inside a clip mask. Elsewhere, or with a
        // stored role other than 0 and 1, the answer is missing value.
        if (!model || !model->clipMaskID() || (model->clipRole() != 0 && model->clipRole() != 1))
            answer = ScriptValue {};
        else
            answer = ScriptValue::code(ScriptingEnums::clipRole().code(
                model->clipRole() == 0 ? KQCanvasCore::ClipRole::mask : KQCanvasCore::ClipRole::content));
        return true;
    default:
        return false;
    }
}

// True means the key has been dealt with, and that includes a refused value, whose error is
// already reported. The caller must stop then, or the base would report a second error.
template<class Model> bool unitItemSet(ORVCanvasItem& item, ItemKey key, const ScriptValue& value)
{
    // Called only after a value has passed its check, so a refused value opens no edit.
    const auto edit = [&](const std::function<void(Model&)>& change) {
        auto model = item.requireModel<Model>();
        if (model)
            item.withScriptingEdit([&] { change(*model); });
    };
    switch (key) {
    case ItemKey::locked:
    case ItemKey::visible: {
        const auto flag = value.flag();
        if (!flag) {
            ORVCanvasItem::reportNoSuchProperty();
            return true;
        }
        edit(
            [&](Model& model) { key == ItemKey::locked ? model.setLocked(*flag) : model.setVisible(*flag); });
        return true;
    }
    case ItemKey::xPosition:
    case ItemKey::yPosition: {
        // An offset that is not finite would break compiling and saving.
        const auto number = ScriptingValues::finiteNumber(value);
        if (!number) {
            ORVCanvasItem::reportNoSuchProperty();
            return true;
        }
        edit([&](Model& model) {
            // The offset is set as a pair, so it is read first to keep the other axis: setting x
            // to 5 on (1, 2) gives (5, 2).
            auto offset = model.offset();
            (key == ItemKey::xPosition ? offset.x : offset.y) = *number;
            model.setOffset(offset);
        });
        return true;
    }
    case ItemKey::rotation: {
        // Missing value resets the rotation to 0. A value that is not a number becomes NaN, so the
        // one test below refuses it together with the infinities.
        const double number = value.isMissing() ? 0.0 : value.number().value_or(std::nan(""));
        if (!std::isfinite(number)) {
            item.reportScriptError(
                KQFileScripting::scriptValueErrorNumber, "Rotation must be a finite number.");
            return true;
        }
        // Degrees from the script become radians: 180 is stored as pi.
        edit([&](Model& model) { model.setRotation(number * std::numbers::pi / 180.0); });
        return true;
    }
    // clipRole can be read above but has no case here, so setting it falls through to the base
    // class, which refuses it.
    default:
        return false;
    }
}

template<class Item> ScriptElement unitItemContents()
{
    ScriptElement::List list = [](ScriptObject& object) {
        // The callback receives a plain scripting object, so its class is checked first. An object
        // of another class, or one whose model is gone, has an empty list.
        auto* item = dynamic_cast<Item*>(&object);
        if (!item)
            return ScriptElement::Objects {};
        // The item class decides the model type at compile time, and with it the canvasItemFacades
        // overload that is called.
        if constexpr (std::is_same_v<Item, ORVGroup>) {
            auto group = item->template model<GroupModel>();
            return group ? item->scripting().canvasItemFacades(*group) : ScriptElement::Objects {};
        } else {
            auto clip = item->template model<ClipMaskModel>();
            return clip ? item->scripting().canvasItemFacades(*clip) : ScriptElement::Objects {};
        }
    };
    // The remover gets the same list function that enumerates the items, so both work from the
    // same order. The empty member is where the application's inspectors have their lookup by
    // unique ID; none is given here.
    ScriptElement element {"scriptingCanvasItems", "ORVCanvasItem", list, {}, canvasItemRemover(list)};
    element.makeOfClass = canvasItemMaker();
    return element;
}

} // namespace

const ScriptClass& ORVGroup::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVGroup", &ORVCanvasItem::classTable());
        // One getter and one setter serve both scale keys; the bound number selects the axis, 0
        // for the width and 1 for the height.
        made.add(ScriptingBinding::keyed<ORVGroup, int>(
            "scriptingXScale", 0, &ORVGroup::scaleValue, &ORVGroup::setScaleValue));
        made.add(ScriptingBinding::keyed<ORVGroup, int>(
            "scriptingYScale", 1, &ORVGroup::scaleValue, &ORVGroup::setScaleValue));
        made.add(ScriptingBinding::property("scriptingOverridesChildColors",
            &ORVGroup::scriptingOverridesChildColors, &ORVGroup::setScriptingOverridesChildColors));
        made.add(unitItemContents<ORVGroup>());
        for (auto& element :
            placedInstanceElements([](ORVFacade& facade) -> std::optional<PlacedInstanceLists> {
                auto group = facade.model<GroupModel>();
                // No value stands for a group whose model is gone, as distinct from a group whose
                // three lists are empty.
                if (!group)
                    return std::nullopt;
                return PlacedInstanceLists {
                    group->childProxies(), group->childAdornments(), group->childSlashes()};
            })) {
            // Proxies alone are given a maker here; the other placed-instance elements go into the
            // table as they came.
            if (element.key == "scriptingProxies")
                element.make = proxyMaker();
            made.add(std::move(element));
        }
        return made;
    }();
    return table;
}

std::shared_ptr<ORVFacade> ORVGroup::scriptingContainer() const
{
    return unitItemContainer<GroupModel>(*this);
}

ScriptValue ORVGroup::itemValue(ItemKey key) const
{
    ScriptValue answer;
    if (unitItemValue<GroupModel>(*this, key, answer))
        return answer;
    auto group = model<GroupModel>();
    switch (key) {
    case ItemKey::name:
        return group ? group->name() : std::string();
    case ItemKey::xShear:
        return group ? ScriptValue(group->shearX()) : ScriptValue {};
    case ItemKey::yShear:
        return group ? ScriptValue(group->shearY()) : ScriptValue {};
    default:
        // Paint and unit keys reach this group's model through the hooks below. What is left, such
        // as width or bounds, reads as missing value.
        return ORVCanvasItem::itemValue(key);
    }
}

void ORVGroup::setItemValue(ItemKey key, const ScriptValue& value)
{
    if (unitItemSet<GroupModel>(*this, key, value))
        return;
    switch (key) {
    case ItemKey::name: {
        // A value that is not text sets an empty name; no error is reported.
        const std::string name = value.text() ? *value.text() : std::string();
        auto group = requireModel<GroupModel>();
        if (group)
            withScriptingEdit([&] { group->setName(name); });
        return;
    }
    case ItemKey::xShear:
    case ItemKey::yShear: {
        // Read like the rotation, with missing value as 0 and a non-number as NaN, but stored as
        // given, without a conversion of units.
        const double number = value.isMissing() ? 0.0 : value.number().value_or(std::nan(""));
        if (!std::isfinite(number)) {
            reportScriptError(KQFileScripting::scriptValueErrorNumber, "Shear must be a finite number.");
            return;
        }
        auto group = requireModel<GroupModel>();
        if (group)
            withScriptingEdit(
                [&] { key == ItemKey::xShear ? group->setShearX(number) : group->setShearY(number); });
        return;
    }
    default:
        // The base sends paint and unit keys on to updateColourOverride and performUnitEdit of
        // this class and refuses the others.
        ORVCanvasItem::setItemValue(key, value);
    }
}

std::optional<OrvaneCore::ColorOverride> ORVGroup::colourOverride() const
{
    auto group = model<GroupModel>();
    // Empty both for a group without an override and for one whose model is gone; itemValue
    // answers missing value for the paint keys in either case.
    return group ? group->colourOverride() : std::nullopt;
}

bool ORVGroup::updateColourOverride(const std::function<void(OrvaneCore::ColorOverride&)>& change)
{
    return unitItemUpdateOverride<GroupModel>(*this, change);
}

std::optional<ScriptableUnit> ORVGroup::scriptableUnit() const
{
    return unitItemUnit<GroupModel>(*this);
}

void ORVGroup::performUnitEdit(const std::function<void(ScriptableUnit&)>& edit)
{
    unitItemEdit<GroupModel>(*this, edit);
}

ScriptValue ORVGroup::scaleValue(int axis) const
{
    auto group = model<GroupModel>();
    if (!group)
        return {};
    // The height answers for each axis number other than 0; the class table binds only 0 and 1.
    return axis == 0 ? group->scale().width : group->scale().height;
}

void ORVGroup::setScaleValue(int axis, const ScriptValue& value)
{
    // Checked before the model is asked for: a scale that is not a finite number is reported as a
    // missing property and the group stays as it is.
    const auto number = ScriptingValues::finiteNumber(value);
    if (!number) {
        reportNoSuchProperty();
        return;
    }
    auto group = requireModel<GroupModel>();
    if (!group)
        return;
    withScriptingEdit([&] {
        // Read first and set as a whole, so the factor of the other axis is kept.
        auto scale = group->scale();
        (axis == 0 ? scale.width : scale.height) = *number;
        group->setScale(scale);
    });
}

ScriptValue ORVGroup::scriptingOverridesChildColors() const
{
    auto group = model<GroupModel>();
    return group ? group->overridesChildColours() : false;
}

void ORVGroup::setScriptingOverridesChildColors(const ScriptValue& value)
{
    // A value that cannot be read as a flag counts as off.
    const bool on = value.flag().value_or(false);
    auto group = requireModel<GroupModel>();
    if (!group)
        return;
    withScriptingEdit([&] {
        group->setOverridesChildColours(on);
        // Turning the flag on gives a group without an override one default paint, so there is
        // something to pass to the children. An override that exists is kept, and turning the flag
        // off does not remove it, so turning it on again brings back the same colours. Both
        // changes belong to one edit.
        if (on && !group->colourOverride())
            group->setColourOverride(
                OrvaneCore::ColorOverride {OrvaneCore::Paint::defaultPaint(), std::nullopt});
    });
}

const ScriptClass& ORVClipMask::classTable()
{
    static const ScriptClass table = [] {
        // Unlike a group, a clip mask adds no scale keys and no placed-instance elements, only the
        // child colour flag and its canvas items.
        ScriptClass made("ORVClipMask", &ORVCanvasItem::classTable());
        made.add(ScriptingBinding::property("scriptingOverridesChildColors",
            &ORVClipMask::scriptingOverridesChildColors, &ORVClipMask::setScriptingOverridesChildColors));
        made.add(unitItemContents<ORVClipMask>());
        return made;
    }();
    return table;
}

std::shared_ptr<ORVFacade> ORVClipMask::scriptingContainer() const
{
    return unitItemContainer<ClipMaskModel>(*this);
}

ScriptValue ORVClipMask::itemValue(ItemKey key) const
{
    ScriptValue answer;
    if (unitItemValue<ClipMaskModel>(*this, key, answer))
        return answer;
    // A fixed text, the same for each clip mask and given even when the model is gone.
    if (key == ItemKey::name)
        return std::string("clip mask");
    return ORVCanvasItem::itemValue(key);
}

void ORVClipMask::setItemValue(ItemKey key, const ScriptValue& value)
{
    // The name is not stored in the model, so a set is refused before a model is looked up.
    if (key == ItemKey::name) {
        reportNoSuchProperty();
        return;
    }
    if (unitItemSet<ClipMaskModel>(*this, key, value))
        return;
    // Shear has no case in this class, so it is refused here, where a group would accept it.
    ORVCanvasItem::setItemValue(key, value);
}

std::optional<OrvaneCore::ColorOverride> ORVClipMask::colourOverride() const
{
    auto clip = model<ClipMaskModel>();
    return clip ? clip->colourOverride() : std::nullopt;
}

bool ORVClipMask::updateColourOverride(const std::function<void(OrvaneCore::ColorOverride&)>& change)
{
    return unitItemUpdateOverride<ClipMaskModel>(*this, change);
}

std::optional<ScriptableUnit> ORVClipMask::scriptableUnit() const
{
    return unitItemUnit<ClipMaskModel>(*this);
}

void ORVClipMask::performUnitEdit(const std::function<void(ScriptableUnit&)>& edit)
{
    unitItemEdit<ClipMaskModel>(*this, edit);
}

ScriptValue ORVClipMask::scriptingOverridesChildColors() const
{
    auto clip = model<ClipMaskModel>();
    return clip ? clip->overridesChildColours() : false;
}

void ORVClipMask::setScriptingOverridesChildColors(const ScriptValue& value)
{
    // As for groups, a value that is not a flag turns the setting off.
    const bool on = value.flag().value_or(false);
    auto clip = requireModel<ClipMaskModel>();
    if (!clip)
        return;
    withScriptingEdit([&] {
        clip->setOverridesChildColours(on);
        // Tested inside the edit and only when turning on, so a clip mask that already has an
        // override keeps its colours.
        if (on && !clip->colourOverride())
            clip->setColourOverride(
                OrvaneCore::ColorOverride {OrvaneCore::Paint::defaultPaint(), std::nullopt});
    });
}

} // namespace OrvaneAppKit

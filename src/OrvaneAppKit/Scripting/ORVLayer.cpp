/*
 * Exposes a layer model to scripting by binding string keys to getters, setters and element lists
 * in one class table. Getters look the model up afresh and fall back to a neutral value when it is
 * gone. Setters turn the script value into a model value first, then change the layer inside a
 * scripting edit, so a refused colour or role never opens one. Composite paint differs: its five
 * keys share one getter and one setter selected by a slot number, and its refusals are found
 * inside the edit and reported after it. Contents are listed through canvasItems(), which the
 * per-kind elements filter.
 */
#include "OrvaneAppKit/Scripting/ORVLayer.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Inspection/CompositePaintSeed.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVGroup.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVShapeKinds.h"
#include "OrvaneAppKit/Scripting/PlacedInstanceElements.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingCreation.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingRemoval.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UUID.h"

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptValue;
using KQFileScripting::scriptValueErrorNumber;
using OrvaneCore::LayerModel;
using OrvaneCore::Paint;

namespace {

// Builds the element for one kind of canvas item by filtering the layer's full list with a dynamic
// cast, so the items keep their relative order. The same filtered list is handed to the remover,
// which therefore works on the items of this kind and not on the full list. The class name comes
// from the kind's own table, which keeps the two from drifting apart.
template<class Kind> ScriptElement layerTypedElement(std::string key)
{
    ScriptElement::List list = [](ScriptObject& object) {
        ScriptElement::Objects objects;
        auto* layer = dynamic_cast<ORVLayer*>(&object);
        if (!layer)
            return objects;
        // canvasItems() returns a fresh vector by value, so moving the pointers out of it takes
        // nothing from the layer.
        for (auto& each : layer->canvasItems()) {
            if (std::dynamic_pointer_cast<Kind>(each))
                objects.push_back(std::move(each));
        }
        return objects;
    };
    ScriptElement element {std::move(key), Kind::classTable().name(), list, {}, canvasItemRemover(list)};
    element.makeOfClass = canvasItemMaker();
    return element;
}

// Resolves an item from its identifier alone, without building the whole list. Text that does not
// parse as a UUID gives null.
std::shared_ptr<ScriptObject> layerCanvasItemWithUniqueID(ScriptObject& object, std::string_view uniqueID)
{
    auto* layer = dynamic_cast<ORVLayer*>(&object);
    const auto uuid = platform::UUID::fromString(uniqueID);
    if (!layer || !uuid)
        return nullptr;
    // A ModelID pairs a type with a UUID, and the script supplies only the UUID, so each model
    // type that can back a canvas item is tried in turn. A new kind of canvas item with its own
    // model type has to be added here to be found by identifier.
    for (const auto& type : {OrvaneCore::ShapeModel::modelType(), OrvaneCore::GroupModel::modelType(),
             OrvaneCore::ClipMaskModel::modelType()}) {
        if (auto found = layer->scripting().facadeAs<ORVCanvasItem>(KQFile::ModelID {type, *uuid}))
            return found;
    }
    return nullptr;
}

} // namespace

// The table is a function-local static, built on the first call and shared by all layers
// afterwards. Since it outlives any one layer, its callbacks capture no layer and receive the
// object they act on as an argument.
const ScriptClass& ORVLayer::classTable()
{
    static const ScriptClass table = [] {
        using ScriptingBinding::keyed;
        using ScriptingBinding::property;
        ScriptClass made("ORVLayer", &ScriptClass::root());
        made.add(property("scriptingName", &ORVLayer::scriptingName, &ORVLayer::setScriptingName));
        made.add(property("scriptingVisible", &ORVLayer::scriptingVisible, &ORVLayer::setScriptingVisible));
        made.add(property("scriptingLocked", &ORVLayer::scriptingLocked, &ORVLayer::setScriptingLocked));
        made.add(property("scriptingAnimatesTogether", &ORVLayer::scriptingAnimatesTogether,
            &ORVLayer::setScriptingAnimatesTogether));
        made.add(property(
            "scriptingAccentColor", &ORVLayer::scriptingAccentColor, &ORVLayer::setScriptingAccentColor));
        made.add(property("scriptingRole", &ORVLayer::scriptingRole, &ORVLayer::setScriptingRole));
        made.add(property("scriptingCompositesAsUnit", &ORVLayer::scriptingCompositesAsUnit,
            &ORVLayer::setScriptingCompositesAsUnit));
        // The position of a key in this array is the slot number passed to compositePaintValue and
        // setCompositePaintValue, so the order must match the keys array in the former and the
        // switch in the latter. For example, scriptingCompositeMulticolorColor is at index 3,
        // which reads multicolorFillColor and is written by the default case with slot == 3.
        const char* compositeKeys[] = {"scriptingCompositeMonochromePaint",
            "scriptingCompositeHierarchicalPaint", "scriptingCompositeMulticolorKind",
            "scriptingCompositeMulticolorColor", "scriptingCompositeMulticolorSystemColor"};
        for (int slot = 0; slot < 5; ++slot)
            made.add(keyed<ORVLayer, int>(compositeKeys[slot], slot, &ORVLayer::compositePaintValue,
                &ORVLayer::setCompositePaintValue));

        const ScriptElement::List all = [](ScriptObject& object) {
            auto* layer = dynamic_cast<ORVLayer*>(&object);
            return layer ? layer->canvasItems() : ScriptElement::Objects {};
        };
        // The general element is the one here that is given a lookup by identifier; the typed
        // elements made by layerTypedElement leave that field empty.
        ScriptElement canvasItems {"scriptingCanvasItems", "ORVCanvasItem", all, &layerCanvasItemWithUniqueID,
            canvasItemRemover(all)};
        canvasItems.makeOfClass = canvasItemMaker();
        made.add(std::move(canvasItems));
        made.add(layerTypedElement<ORVRectangle>("scriptingRectangles"));
        made.add(layerTypedElement<ORVOval>("scriptingOvals"));
        made.add(layerTypedElement<ORVLine>("scriptingLines"));
        made.add(layerTypedElement<ORVPolygon>("scriptingPolygons"));
        made.add(layerTypedElement<ORVWave>("scriptingWaves"));
        made.add(layerTypedElement<ORVStar>("scriptingStars"));
        made.add(layerTypedElement<ORVPathItem>("scriptingPathItems"));
        made.add(layerTypedElement<ORVTextItem>("scriptingTextItems"));
        made.add(layerTypedElement<ORVInkItem>("scriptingInkItems"));
        made.add(layerTypedElement<ORVGroup>("scriptingGroups"));
        made.add(layerTypedElement<ORVClipMask>("scriptingClipMasks"));
        // The placed instances are not canvas items, so their elements come from a shared builder
        // that needs only the three child lists. Returning nullopt tells it that the layer model
        // is gone, as distinct from a layer whose lists are empty.
        for (auto& element :
            placedInstanceElements([](ORVFacade& facade) -> std::optional<PlacedInstanceLists> {
                auto layer = facade.model<LayerModel>();
                if (!layer)
                    return std::nullopt;
                return PlacedInstanceLists {
                    layer->childProxies(), layer->childAdornments(), layer->childSlashes()};
            })) {
            // Proxies are given a maker here; the other elements are added just as the builder
            // returned them.
            if (element.key == "scriptingProxies")
                element.make = proxyMaker();
            made.add(std::move(element));
        }
        return made;
    }();
    return table;
}

// Names the layer by its identifier within the facade of the alternate that holds it. A layer
// without a model, an alternate or a container facade has no place to be named from, so the result
// is null. The class description is taken from the container's actual script class rather than
// written out here.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVLayer::makeObjectSpecifier() const
{
    auto layer = model<LayerModel>();
    auto alternate = layer ? layer->alternate() : nullptr;
    auto container = alternate ? scripting().facade(alternate) : nullptr;
    if (!container)
        return nullptr;
    return uniqueIDSpecifier(
        std::make_shared<KQFileScripting::ScriptClassDescription>(container->scriptClass().name()),
        container->objectSpecifier(), "scriptingLayers");
}

// All element lists of canvas items start from this one, so the order the registry returns is the
// order scripts index by. A layer whose model is gone yields an empty list.
std::vector<std::shared_ptr<ScriptObject>> ORVLayer::canvasItems()
{
    auto layer = model<LayerModel>();
    return layer ? scripting().canvasItemFacades(*layer) : std::vector<std::shared_ptr<ScriptObject>> {};
}

namespace {

// Runs the change on the layer as one scripting edit.
void layerEdit(const ORVLayer& facade, const std::function<void(LayerModel&)>& change)
{
    // With no model the function returns before an edit is opened and the change is not run. The
    // local pointer also keeps the layer alive until the edit has finished.
    auto layer = facade.requireModel<LayerModel>();
    if (!layer)
        return;
    facade.withScriptingEdit([&] { change(*layer); });
}

// Shared body of the plain on/off setters, with the model's setter passed as a member pointer. A
// value that carries no flag counts as false.
void layerFlag(const ORVLayer& facade, const ScriptValue& value, void (LayerModel::*setter)(bool))
{
    const bool flag = value.flag().value_or(false);
    layerEdit(facade, [&](LayerModel& layer) { (layer.*setter)(flag); });
}

} // namespace

ScriptValue ORVLayer::scriptingName() const
{
    auto layer = model<LayerModel>();
    return layer ? layer->name() : std::string();
}

// A value without text sets an empty name. The text is copied out before the edit starts.
void ORVLayer::setScriptingName(const ScriptValue& value)
{
    const std::string name = value.text() ? *value.text() : std::string();
    layerEdit(*this, [&](LayerModel& layer) { layer.setName(name); });
}

ScriptValue ORVLayer::scriptingVisible() const
{
    auto layer = model<LayerModel>();
    return layer ? layer->isVisible() : false;
}

void ORVLayer::setScriptingVisible(const ScriptValue& value)
{
    layerFlag(*this, value, &LayerModel::setVisible);
}

ScriptValue ORVLayer::scriptingLocked() const
{
    auto layer = model<LayerModel>();
    return layer ? layer->isLocked() : false;
}

void ORVLayer::setScriptingLocked(const ScriptValue& value)
{
    layerFlag(*this, value, &LayerModel::setLocked);
}

ScriptValue ORVLayer::scriptingAnimatesTogether() const
{
    auto layer = model<LayerModel>();
    return layer ? layer->animateContentsTogether() : false;
}

void ORVLayer::setScriptingAnimatesTogether(const ScriptValue& value)
{
    layerFlag(*this, value, &LayerModel::setAnimateContentsTogether);
}

// Returns an empty value when the layer is gone, so a script can tell that apart from black.
ScriptValue ORVLayer::scriptingAccentColor() const
{
    auto layer = model<LayerModel>();
    if (!layer)
        return {};
    return ScriptingValues::scriptingRGBColor(layer->colourRed(), layer->colourGreen(), layer->colourBlue());
}

void ORVLayer::setScriptingAccentColor(const ScriptValue& value)
{
    // The value is parsed before the edit, so a malformed colour is reported and leaves all three
    // channels as they were.
    const auto colour = ScriptingValues::rgbaColour(value);
    if (!colour) {
        reportScriptError(KQFileScripting::scriptCantSetErrorNumber,
            "The accent color must be a {red, green, blue} triple (0\u201365535 per channel).");
        return;
    }
    // The three channels are set within one edit, so the colour changes as a single step.
    layerEdit(*this, [&](LayerModel& layer) {
        layer.setColourRed(colour->red);
        layer.setColourGreen(colour->green);
        layer.setColourBlue(colour->blue);
    });
}

ScriptValue ORVLayer::scriptingRole() const
{
    auto layer = model<LayerModel>();
    // A missing layer reads as the code for the role none, so the getter returns an enumeration
    // code in either case.
    return ScriptValue::code(
        ScriptingEnums::layerRole().code(layer ? layer->role() : OrvaneCore::LayerRole::none));
}

void ORVLayer::setScriptingRole(const ScriptValue& value)
{
    // Two things can fail here: the value may hold no code at all, or the code may match no role.
    // Both end in the same error, before any edit is opened.
    const auto code = value.code32();
    const auto role = code ? ScriptingEnums::layerRole().value(*code) : std::nullopt;
    if (!role) {
        reportScriptError(
            KQFileScripting::scriptCantSetErrorNumber, "The role must be none, badge, slash, or enclosure.");
        return;
    }
    layerEdit(*this, [&](LayerModel& layer) { layer.setRole(*role); });
}

ScriptValue ORVLayer::scriptingCompositesAsUnit() const
{
    auto layer = model<LayerModel>();
    return layer ? layer->compositesAsUnit() : false;
}

// Turning this off clears the composite paint. Turning it on when a paint is already set keeps
// that paint, so setting true twice does not reset colours chosen in between. Only a layer without
// one gets a seed, and that needs the controller; without it the layer stays unchanged.
void ORVLayer::setScriptingCompositesAsUnit(const ScriptValue& value)
{
    const bool on = value.flag().value_or(false);
    auto controller = scripting().controller();
    layerEdit(*this, [&](LayerModel& layer) {
        if (!on)
            layer.setCompositePaint(std::nullopt);
        else if (!layer.compositePaint() && controller)
            layer.setCompositePaint(compositePaintSeed(*controller, layer));
    });
}

ScriptValue ORVLayer::compositePaintValue(int slot) const
{
    auto layer = model<LayerModel>();
    const auto paint = layer ? layer->compositePaint() : std::nullopt;
    // No composite paint gives an empty value for all five keys, not the values of a default
    // paint.
    if (!paint)
        return {};
    // Indexed directly by slot, so slot must be 0 to 4 and the order must follow compositeKeys in
    // classTable.
    static const ORVCanvasItem::ItemKey keys[] = {ORVCanvasItem::ItemKey::monochromeFill,
        ORVCanvasItem::ItemKey::hierarchicalFill, ORVCanvasItem::ItemKey::multicolorFillKind,
        ORVCanvasItem::ItemKey::multicolorFillColor, ORVCanvasItem::ItemKey::multicolorFillSystemColor};
    return ORVCanvasItem::paintValue(keys[slot], *paint);
}

// Edits one aspect of the paint on a local copy and stores the copy only if the value was
// accepted. Writing any key on a layer without composite paint therefore also gives it one: slot 3
// with a colour starts from the seed, replaces the multicolor colour and stores the result.
void ORVLayer::setCompositePaintValue(int slot, const ScriptValue& value)
{
    auto layer = requireModel<LayerModel>();
    if (!layer)
        return;
    auto controller = scripting().controller();
    std::optional<std::string> refused;
    withScriptingEdit([&] {
        // The starting paint is the layer's own, else a seed computed from the document, else the
        // default paint when there is no controller.
        Paint paint = layer->compositePaint().value_or(
            controller ? compositePaintSeed(*controller, *layer) : Paint::defaultPaint());
        switch (slot) {
        case 0:
            refused = ScriptingEnums::applyMonochromeCode(value, paint, "paint");
            break;
        case 1:
            refused = ScriptingEnums::applyHierarchicalCode(value, paint, "paint");
            break;
        case 2:
            refused = ScriptingEnums::applyMulticolorCode(value, paint, "paint");
            break;
        // Slots 3 and 4 both go through the canvas item's paint code and differ only in the item
        // key.
        default:
            refused = ORVCanvasItem::applyPaintValue(slot == 3
                    ? ORVCanvasItem::ItemKey::multicolorFillColor
                    : ORVCanvasItem::ItemKey::multicolorFillSystemColor,
                value, paint);
            break;
        }
        // A refused value leaves the layer untouched, including a layer that had no composite
        // paint before.
        if (!refused)
            layer->setCompositePaint(paint);
    });
    // The message is carried out of the closure and reported once the edit has returned.
    if (refused)
        reportScriptError(scriptValueErrorNumber, *refused);
}

} // namespace OrvaneAppKit

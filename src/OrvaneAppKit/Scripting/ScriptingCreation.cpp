/*
 * Creates canvas items, proxies and layers on behalf of scripts. The makers turn the scripted
 * container into its layer, group or clip mask model and pass it to the creation functions. Those
 * check everything they can refuse before opening an edit named "Create", then add the model with
 * its defaults, fetch its facade from the registry and apply the script's properties to it, all
 * within that edit. A refusal is reported as a script error and answered with null, leaving the
 * document without a new object.
 */
#include "OrvaneAppKit/Scripting/ScriptingCreation.h"

#include "KQCanvasPaths/PathGeometry.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVProxy.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UUID.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptRecord;
using OrvaneCore::ShapeGeometry;

namespace {

constexpr int creationErrorNumber = 1010;

// One kind of item a script can create, with its starting name. A filled kind gets the default
// paint as fill and no stroke paint; the others get the default paint as stroke and no fill, so
// that either way something shows.
struct CreatableShape {
    const char* className;
    const char* name;
    bool filled;
};

// In the order a requested class is tested against.
constexpr CreatableShape creatableShapes[] = {
    {"ORVRectangle", "Rectangle", false},
    {"ORVOval", "Oval", false},
    {"ORVLine", "Line", false},
    {"ORVPolygon", "Polygon", false},
    {"ORVWave", "Wave", false},
    {"ORVStar", "Star", false},
    {"ORVTextItem", "Text", true},
    {"ORVPathItem", "Path", false},
};

// The requested name must be a class of the dictionary, and the first entry it is a kind of wins.
// A subclass therefore answers its base's entry, and callers must go on with that entry's class
// name rather than the requested one. Null means an unknown class or one that can't be created
// empty.
const CreatableShape* creatableShapeFor(std::string_view className)
{
    const KQFileScripting::ScriptClass* requested = nullptr;
    for (const auto* table : ScriptingDictionary::classTables()) {
        if (table->name() == className)
            requested = table;
    }
    if (!requested)
        return nullptr;
    for (const auto& each : creatableShapes) {
        if (requested->isKindOf(each.className))
            return &each;
    }
    return nullptr;
}

// Expects a class name from the table above. The shapes other than text are built around the
// square from 25 to 45 on both axes: the line joins two of its corners, and the polygon and star
// use its centre (35, 35) with radii of 10. A name without a branch, ORVRectangle among them, gets
// the rectangle at the end, so a new table entry needs a branch here.
ShapeGeometry creationGeometry(std::string_view className)
{
    const platform::Rect frame = platform::Rect::make(25, 25, 20, 20);
    if (className == "ORVOval")
        return ShapeGeometry::ellipse(frame);
    if (className == "ORVLine")
        return ShapeGeometry::line({25, 45}, {45, 25});
    if (className == "ORVPolygon")
        return ShapeGeometry::regularPolygon({35, 35}, {10, 10}, 5, 0);
    if (className == "ORVWave")
        return ShapeGeometry::wave(OrvaneCore::WaveGeometry::make(
            frame, 8, OrvaneCore::WavePhase::crest, OrvaneCore::WaveGeometry::sineFlatness));
    if (className == "ORVStar")
        return ShapeGeometry::star(OrvaneCore::StarGeometry::make({35, 35}, {10, 10}, 5, 0.45));
    if (className == "ORVTextItem") {
        OrvaneCore::TextGeometry text;
        text.string = "Text";
        text.fontSize = 64;
        text.baseline = {25, 45};
        return ShapeGeometry::text(text);
    }
    if (className == "ORVPathItem") {
        // The subpath and each node need an ID of their own, so fresh random ones are made for
        // every new path. Three nodes and the closed flag give a triangle without repeating the
        // first point.
        KQCanvasPaths::PathSubpath triangle;
        triangle.id = platform::UUID::random();
        triangle.isClosed = true;
        for (const platform::Point point : {platform::Point {25, 45}, {35, 25}, {45, 45}}) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            node.point = point;
            triangle.nodes.push_back(node);
        }
        KQCanvasPaths::PathGeometry path;
        path.subpaths.push_back(std::move(triangle));
        return ShapeGeometry::path(path);
    }
    return ShapeGeometry::rectangle(frame);
}

// Only the paint varies between kinds. Text still gets this full style with an empty paint, so its
// widths, caps and joins are set even though no stroke shows.
OrvaneCore::StrokeStyle creationStroke(const OrvaneCore::Paint& paint)
{
    return OrvaneCore::StrokeStyle(paint, OrvaneCore::StrokeStyle::defaultWidths(),
        OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round, 10, std::nullopt,
        KQCanvasCore::StrokeAlignment::center, std::nullopt, true);
}

// The variant holding a layer, or a group through its chain of parent groups (at most 64, so a
// damaged file whose links loop cannot hang a script).
std::shared_ptr<OrvaneCore::VariantModel> creationContainerVariant(
    const ScriptingCreationContainer& container)
{
    auto layer = container.layer;
    auto group = container.group;
    // The layer is read before the group moves up, so the walk ends at the first ancestor that has
    // one. For a group inside a group inside a layer, the first pass finds no layer and steps to
    // the outer group, and the second finds the layer. A container with only a clip mask never
    // enters the loop and gives none.
    for (int depth = 0; !layer && group && depth < 64; ++depth) {
        layer = group->parentLayer();
        group = group->parentGroup();
    }
    auto alternate = layer ? layer->alternate() : nullptr;
    return alternate ? alternate->parentVariant() : nullptr;
}

// One above the highest of the container's own shapes, groups, clips, images and proxies: children
// at 0, 4 and 2 give 5, and a container without any gives 0.
std::int64_t creationProxyZOrder(const ScriptingCreationContainer& container)
{
    std::optional<std::int64_t> highest;
    const auto consider = [&](const auto& children) {
        // Starting from the first child's own value rather than 0 keeps negative orders right: a
        // single child at -3 gives -2.
        for (const auto& child : children)
            highest = std::max(highest.value_or(child->zOrder()), child->zOrder());
    };
    if (container.layer) {
        consider(container.layer->childShapes());
        consider(container.layer->childGroups());
        consider(container.layer->childClips());
        consider(container.layer->childImages());
        consider(container.layer->childProxies());
    } else if (container.group) {
        consider(container.group->childShapes());
        consider(container.group->childGroups());
        consider(container.group->childClips());
        consider(container.group->childImages());
        consider(container.group->childProxies());
    }
    return highest ? *highest + 1 : 0;
}

// The variant a script's reference names; none for anything else.
std::shared_ptr<OrvaneCore::VariantModel> creationNamedVariant(
    ORVScriptingRegistry& registry, const KQFileScripting::ScriptValue& value)
{
    const auto* ref = value.objectRef();
    auto root = registry.documentObject();
    if (!ref || !ref->specifier || !root)
        return nullptr;
    auto found = KQFileScripting::ScriptObjectSpecifier::resolve(*ref->specifier, *root);
    // The reference is resolved from this document's root object and must name exactly one thing;
    // none or several are refused alike.
    if (!found || found->size() != 1)
        return nullptr;
    auto* facade = dynamic_cast<ORVFacade*>(found->front().get());
    return facade ? facade->model<OrvaneCore::VariantModel>() : nullptr;
}

// Asks the facade for each of the three container models. An object that isn't an ORVFacade leaves
// all three empty, which the creation functions report as a missing container.
ScriptingCreationContainer creationContainerOf(ScriptObject& object)
{
    auto* facade = dynamic_cast<ORVFacade*>(&object);
    if (!facade)
        return {};
    return {facade->model<OrvaneCore::LayerModel>(), facade->model<OrvaneCore::GroupModel>(),
        facade->model<OrvaneCore::ClipMaskModel>()};
}

} // namespace

// Every key is set, in order, even after one is refused: the object stays with the others applied.
void applyNewObjectProperties(const ScriptRecord& properties, ScriptObject* object)
{
    if (!object) {
        ModelFacade::reportScriptError(creationErrorNumber, "Couldn't apply the new object's properties.");
        return;
    }
    for (const auto& [key, value] : properties)
        KQFileScripting::setScriptProperty(*object, key, value);
}

KQFileScripting::ScriptElement::MakeOfClass canvasItemMaker()
{
    return [](ScriptObject& object, std::string_view className,
               const ScriptRecord& properties) -> std::shared_ptr<ScriptObject> {
        // The registry comes from the container itself, so the new object is made in the
        // container's own document.
        auto* facade = dynamic_cast<ORVFacade*>(&object);
        if (!facade)
            return nullptr;
        return makeScriptedCanvasItem(
            facade->scripting(), className, properties, creationContainerOf(object));
    };
}

KQFileScripting::ScriptElement::Make proxyMaker()
{
    return [](ScriptObject& object, const ScriptRecord& properties) -> std::shared_ptr<ScriptObject> {
        auto* facade = dynamic_cast<ORVFacade*>(&object);
        if (!facade)
            return nullptr;
        return makeScriptedProxy(facade->scripting(), properties, creationContainerOf(object));
    };
}

std::shared_ptr<ScriptObject> makeScriptedCanvasItem(ORVScriptingRegistry& registry,
    std::string_view className, const ScriptRecord& properties, const ScriptingCreationContainer& container)
{
    auto controller = registry.document() ? registry.controller() : nullptr;
    if (!controller) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return nullptr;
    }
    // A clip mask is accepted here, unlike for proxies, which need a layer or group leading to a
    // variant.
    if (!container.layer && !container.group && !container.clipMask) {
        ModelFacade::reportNoSuchObject(std::string("that container"));
        return nullptr;
    }
    const auto* creatable = creatableShapeFor(className);
    if (!creatable) {
        ModelFacade::reportScriptError(creationErrorNumber,
            "That kind of canvas item can't be created empty \u2014 freehand items come from the pencil "
            "tool, "
            "groups from the group command, clip masks from the clip command.");
        return nullptr;
    }
    std::shared_ptr<ScriptObject> made;
    // The shape, its defaults and the script's properties go into one edit. The result is filled
    // in from inside the block, so it stays null if no facade of the expected class comes back.
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Create"), [&] {
        const auto zOrder = controller->nextTopZOrder();
        // All three parent links are written, with none for those that don't apply, so the shape
        // belongs just to the container it was made in.
        auto shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
            model.setParentLayerID(container.layer ? std::optional(container.layer->id()) : std::nullopt);
            model.setParentGroupID(container.group ? std::optional(container.group->id()) : std::nullopt);
            model.setClipMaskID(container.clipMask ? std::optional(container.clipMask->id()) : std::nullopt);
            model.setZOrder(zOrder);
            model.setGeometry(creationGeometry(creatable->className));
            model.setName(creatable->name);
            model.setFill(
                creatable->filled ? OrvaneCore::Paint::defaultPaint() : OrvaneCore::Paint::noneEverywhere());
            model.setStroke(creationStroke(
                creatable->filled ? OrvaneCore::Paint::noneEverywhere() : OrvaneCore::Paint::defaultPaint()));
        });
        made = std::dynamic_pointer_cast<ORVCanvasItem>(registry.facade(shape));
        // Applied after the defaults, so a name or other value given by the script replaces the
        // one set above.
        applyNewObjectProperties(properties, made.get());
    });
    return made;
}

std::shared_ptr<ScriptObject> makeScriptedProxy(ORVScriptingRegistry& registry,
    const ScriptRecord& properties, const ScriptingCreationContainer& container)
{
    auto* document = registry.document();
    auto controller = document ? registry.controller() : nullptr;
    if (!controller) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return nullptr;
    }
    const auto host = creationContainerVariant(container);
    if (!host) {
        ModelFacade::reportNoSuchObject(std::string("that container"));
        return nullptr;
    }
    // Without a target from the script, the first variant in the primary role is mirrored. When
    // that is the variant holding the new proxy, the proxy starts without a target, as it would
    // otherwise mirror itself.
    std::shared_ptr<OrvaneCore::VariantModel> target;
    for (const auto& variant : controller->variants()->all()) {
        if (variant->role() == OrvaneCore::VariantRole::primary) {
            target = variant;
            break;
        }
    }
    if (target == host)
        target = nullptr;

    // The target is taken out of the properties and checked before the edit begins, so a bad one
    // leaves no half-made proxy behind. Everything else is applied once the proxy exists. If the
    // key occurs twice, both values are checked and the last one counts.
    ScriptRecord remaining;
    for (const auto& [key, value] : properties) {
        if (key != "scriptingTarget") {
            remaining.emplace_back(key, value);
            continue;
        }
        auto named = creationNamedVariant(registry, value);
        if (!named) {
            ModelFacade::reportScriptError(
                KQFileScripting::scriptCantSetErrorNumber, "The target must be a variant of this document.");
            return nullptr;
        }
        auto* editor = dynamic_cast<ViewModelEditor*>(&document->ensureViewModel());
        // The view model is created if need be, because it works out which targets are allowed for
        // the host variant. Without an editor or view model the list is empty, and every named
        // target is refused.
        const auto valid = editor && editor->viewModel()
            ? editor->viewModel()->validProxyTargets(*host)
            : std::vector<std::shared_ptr<OrvaneCore::VariantModel>> {};
        if (std::find(valid.begin(), valid.end(), named) == valid.end()) {
            ModelFacade::reportScriptError(KQFileScripting::scriptCantSetErrorNumber,
                "A proxy can't mirror its own variant, or a variant whose proxies lead back into it (a "
                "cycle).");
            return nullptr;
        }
        target = named;
    }

    std::shared_ptr<ScriptObject> made;
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Create"), [&] {
        // Read before the proxy is created, so that the new proxy isn't counted among the children
        // it has to lie above.
        const auto zOrder = creationProxyZOrder(container);
        auto proxy = controller->proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& model) {
            model.setName("Proxy");
            model.setParentLayerID(container.layer ? std::optional(container.layer->id()) : std::nullopt);
            model.setParentGroupID(container.group ? std::optional(container.group->id()) : std::nullopt);
            model.setZOrder(zOrder);
            model.setTargetID(target ? std::optional(target->id()) : std::nullopt);
        });
        made = std::dynamic_pointer_cast<ORVProxy>(registry.facade(proxy));
        applyNewObjectProperties(remaining, made.get());
    });
    return made;
}

// The noun is what the error names when the alternate is missing or the document is gone.
std::shared_ptr<ScriptObject> makeScriptedLayer(ORVScriptingRegistry& registry,
    const std::shared_ptr<OrvaneCore::AlternateModel>& alternate, const std::string& noun,
    const ScriptRecord& properties)
{
    auto controller = registry.document() ? registry.controller() : nullptr;
    if (!alternate || !controller) {
        ModelFacade::reportNoSuchObject(noun);
        return nullptr;
    }
    std::shared_ptr<ScriptObject> made;
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Create"), [&] {
        // The layers, the highest order and the next colour are all read before the new layer
        // exists, so it doesn't count itself. With three layers at orders 0, 1 and 5, the new one
        // is named "Layer 4" and gets order 6; the first layer of an alternate gets order 0.
        const auto existing = alternate->orderedLayers();
        std::optional<std::int64_t> highest;
        for (const auto& each : existing)
            highest = std::max(highest.value_or(each->zOrder()), each->zOrder());
        const auto colour = alternate->nextLayerColour();
        auto layer = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& model) {
            model.setName("Layer " + std::to_string(existing.size() + 1));
            model.setAlternateID(alternate->id());
            model.setZOrder(highest ? *highest + 1 : 0);
            model.setColourRed(colour.red);
            model.setColourGreen(colour.green);
            model.setColourBlue(colour.blue);
        });
        auto facade = registry.facade(layer);
        applyNewObjectProperties(properties, facade.get());
        made = facade;
    });
    return made;
}

} // namespace OrvaneAppKit

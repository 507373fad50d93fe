/*
 * Lets scripts read and change the subpaths and nodes of a path shape through objects that hold
 * identifiers, not pointers into the geometry. A read walks from the registry to the shape, takes
 * its geometry at the current scripting weight and searches for the subpath and node by
 * identifier. A write goes through performPathEdit, which changes a copy of the path and applies
 * it to the shape. The objects are kept in the registry's value facade cache, so one identifier
 * keeps giving the same object. They can outlive what they name, which is why lookups handle a
 * missing target.
 */
#include "OrvaneAppKit/Scripting/ORVPathScripting.h"

#include "KQCanvasPaths/PathGeometry.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelPathWeights.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptList;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;
using KQFileScripting::scriptValueErrorNumber;
using OrvaneCore::ShapeGeometry;

namespace {

using Subpaths = std::vector<PathSubpath>;

// Finds the shape afresh for each use. The controller is asked for only while the registry still
// has a document, and null covers a missing document, controller or shape alike.
std::shared_ptr<OrvaneCore::ShapeModel> pathScriptingShape(
    ORVScriptingRegistry& registry, const KQFile::ModelID& id)
{
    auto controller = registry.document() ? registry.controller() : nullptr;
    return controller ? controller->shapes()->objectWithID(id) : nullptr;
}

// Returns a copy of the subpaths at the current scripting weight, or nullopt if the shape is gone
// or its geometry is not a path. The copy is needed because the geometry is local to this
// function. Changing the result does not change the shape; that takes performPathEdit.
std::optional<Subpaths> pathScriptingSubpaths(ORVScriptingRegistry& registry, const KQFile::ModelID& shapeID)
{
    auto shape = pathScriptingShape(registry, shapeID);
    if (!shape)
        return std::nullopt;
    const auto geometry = shape->geometry(registry.currentScriptingWeight());
    const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
    if (!path)
        return std::nullopt;
    return path->subpaths;
}

// Returns a copy of one subpath. An unknown identifier and a shape without a path both give
// nullopt.
std::optional<PathSubpath> pathScriptingSubpath(
    ORVScriptingRegistry& registry, const KQFile::ModelID& shapeID, const platform::UUID& subpathID)
{
    const auto subpaths = pathScriptingSubpaths(registry, shapeID);
    if (!subpaths)
        return std::nullopt;
    for (const auto& subpath : *subpaths) {
        if (subpath.id == subpathID)
            return subpath;
    }
    return std::nullopt;
}

// One "Edit Path" edit of the shape's path at the current weight. With the document or its
// controller gone the edit cannot run, which is reported rather than passed off as done.
void performPathEdit(ORVScriptingRegistry& registry, const KQFile::ModelID& shapeID,
    const std::function<void(Subpaths&)>& mutation)
{
    auto controller = registry.document() ? registry.controller() : nullptr;
    auto shape = controller ? controller->shapes()->objectWithID(shapeID) : nullptr;
    if (!controller || !shape) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return;
    }
    // The weight is read once, so the geometry that is copied and the edit that is applied belong
    // to the same weight.
    const auto weight = registry.currentScriptingWeight();
    const auto geometry = shape->geometry(weight);
    const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
    if (!path) {
        ModelFacade::reportNoSuchObject(std::string("that path"));
        return;
    }
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Edit Path"), [&] {
        // The mutation works on a copy, and the shape sees the result only through applyPathEdit.
        // A mutation that returns early, for instance on a bad index, leaves the copy as it was,
        // and that unchanged path is what gets applied.
        auto changed = *path;
        mutation(changed.subpaths);
        OrvaneCore::applyPathEdit(*shape, ShapeGeometry::path(std::move(changed)), weight);
    });
}

// Returns the cached object for the key, or makes and stores one. The registry is appended as the
// last constructor argument, so each facade class must take it there. On a hit the other arguments
// are ignored and the object keeps the identifiers it was first made with. The cache holds shared
// pointers, so an entry stays alive when no script refers to it.
template<class Facade, class... Arguments>
std::shared_ptr<Facade> pathScriptingCached(
    ORVScriptingRegistry& registry, const platform::UUID& key, Arguments&&... arguments)
{
    auto& cache = registry.valueFacades();
    if (auto found = cache.find(key); found != cache.end()) {
        // Subpaths and points share one cache, so the type is checked too. An entry of another
        // class under the same key is replaced below.
        if (auto facade = std::dynamic_pointer_cast<Facade>(found->second))
            return facade;
    }
    auto made = std::make_shared<Facade>(std::forward<Arguments>(arguments)..., registry);
    cache[key] = made;
    return made;
}

// The pointer refers into the given vector and is good only until subpaths are added to or removed
// from it. Callers use it at once, inside a single mutation.
PathSubpath* pathScriptingFind(Subpaths& subpaths, const platform::UUID& id)
{
    for (auto& subpath : subpaths) {
        if (subpath.id == id)
            return &subpath;
    }
    return nullptr;
}

} // namespace

// Only identifiers are stored, so creating the object neither checks nor requires that the subpath
// exists. The registry is held by reference and must outlive the object.
ORVSubpath::ORVSubpath(KQFile::ModelID shapeID, platform::UUID subpathID, ORVScriptingRegistry& scripting)
    : m_shapeID(std::move(shapeID))
    , m_subpathID(subpathID)
    , m_scripting(scripting)
{
}

const ScriptClass& ORVSubpath::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVSubpath", &ScriptClass::root());
        made.add(KQFileScripting::ScriptProperty {
            "uniqueID", [](ScriptObject& object) { return ScriptValue(object.uniqueID()); }, {}});
        made.add(ScriptingBinding::property(
            "scriptingClosed", &ORVSubpath::scriptingClosed, &ORVSubpath::setScriptingClosed));
        // The point element lists nodes in path order, and that position is the index the remover
        // receives. The field for lookup by identifier is left empty.
        ScriptElement points {"scriptingPathPoints", "ORVPathPoint",
            [](ScriptObject& object) {
                ScriptElement::Objects objects;
                auto* subpath = dynamic_cast<ORVSubpath*>(&object);
                const auto found = subpath
                    ? pathScriptingSubpath(subpath->scripting(), subpath->shapeID(), subpath->subpathID())
                    : std::nullopt;
                if (!found)
                    return objects;
                // Each node's object comes from the cache under the node's own identifier, so
                // listing the points twice yields the same objects.
                for (const auto& node : found->nodes)
                    objects.push_back(pathScriptingCached<ORVPathPoint>(
                        subpath->scripting(), node.id, subpath->shapeID(), subpath->subpathID(), node.id));
                return objects;
            },
            {},
            [](ScriptObject& object, std::int64_t index) {
                auto* subpath = dynamic_cast<ORVSubpath*>(&object);
                // Checking the shape first lets the error name the subpath; performPathEdit would
                // report a missing shape without a name.
                if (!subpath || !pathScriptingShape(subpath->scripting(), subpath->shapeID())) {
                    ModelFacade::reportNoSuchObject(std::string("that subpath"));
                    return;
                }
                performPathEdit(subpath->scripting(), subpath->shapeID(), [&](Subpaths& subpaths) {
                    auto* found = pathScriptingFind(subpaths, subpath->subpathID());
                    // The index is checked against the copy being edited. With four nodes, 0 to 3
                    // are accepted, while -1 and 4 are reported and nothing is erased. The test
                    // for a negative index is needed because the index is signed.
                    if (!found || index < 0 || index >= static_cast<std::int64_t>(found->nodes.size())) {
                        ModelFacade::reportNoSuchObject(std::string("that path point"));
                        return;
                    }
                    found->nodes.erase(found->nodes.begin() + index);
                });
            }};
        // Appends a node to the subpath, then applies the given properties to it through its
        // scripting object.
        points.make
            = [](ScriptObject& object, const ScriptRecord& properties) -> std::shared_ptr<ScriptObject> {
            auto* subpath = dynamic_cast<ORVSubpath*>(&object);
            if (!subpath || !pathScriptingShape(subpath->scripting(), subpath->shapeID())) {
                ModelFacade::reportNoSuchObject(std::string("that subpath"));
                return nullptr;
            }
            const auto current
                = pathScriptingSubpath(subpath->scripting(), subpath->shapeID(), subpath->subpathID());
            // The identifier is chosen before the edit, so the same one can be used afterwards to
            // obtain the node's object. The node starts at the last node's position, or at (35,
            // 35) if there is none to follow. With a last node at (10, 20) and only an x position
            // of 50 supplied, the new point ends up at (50, 20).
            PathNode node;
            node.id = platform::UUID::random();
            node.point
                = current && !current->nodes.empty() ? current->nodes.back().point : platform::Point {35, 35};
            performPathEdit(subpath->scripting(), subpath->shapeID(), [&](Subpaths& subpaths) {
                if (auto* found = pathScriptingFind(subpaths, subpath->subpathID()))
                    found->nodes.push_back(node);
            });
            auto point = pathScriptingCached<ORVPathPoint>(
                subpath->scripting(), node.id, subpath->shapeID(), subpath->subpathID(), node.id);
            // The setters find the node in the shape by its identifier, so properties can be
            // applied only after the node has been stored.
            for (const auto& [key, value] : properties)
                KQFileScripting::setScriptProperty(*point, key, value);
            return point;
        };
        made.add(std::move(points));
        return made;
    }();
    return table;
}

// Names the subpath within its path item, under the same key that addSubpathElements registers. If
// the shape is gone, or its facade is not a kind of ORVPathItem, there is no container to name it
// in and the result is null.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVSubpath::objectSpecifier() const
{
    auto shape = pathScriptingShape(m_scripting, m_shapeID);
    auto facade = shape ? m_scripting.facade(shape) : nullptr;
    if (!facade || !facade->scriptClass().isKindOf("ORVPathItem"))
        return nullptr;
    return std::make_shared<KQFileScripting::UniqueIDSpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>("ORVPathItem"), facade->objectSpecifier(),
        "scriptingSubpaths", uniqueID());
}

ScriptValue ORVSubpath::scriptingClosed() const
{
    const auto found = pathScriptingSubpath(m_scripting, m_shapeID, m_subpathID);
    // A subpath that can no longer be found reads as open.
    return found ? found->isClosed : false;
}

// A value that carries no flag opens the subpath. If the subpath has gone from the path, the
// mutation changes nothing.
void ORVSubpath::setScriptingClosed(const ScriptValue& value)
{
    const bool closed = value.flag().value_or(false);
    performPathEdit(m_scripting, m_shapeID, [&](Subpaths& subpaths) {
        if (auto* found = pathScriptingFind(subpaths, m_subpathID))
            found->isClosed = closed;
    });
}

ORVPathPoint::ORVPathPoint(
    KQFile::ModelID shapeID, platform::UUID subpathID, platform::UUID nodeID, ORVScriptingRegistry& scripting)
    : m_shapeID(std::move(shapeID))
    , m_subpathID(subpathID)
    , m_nodeID(nodeID)
    , m_scripting(scripting)
{
}

const ScriptClass& ORVPathPoint::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVPathPoint", &ScriptClass::root());
        made.add(KQFileScripting::ScriptProperty {
            "uniqueID", [](ScriptObject& object) { return ScriptValue(object.uniqueID()); }, {}});
        // The position in this array is the key number given to pointValue and setPointValue, so
        // all three must stay in the same order. scriptingCornerRadius, at index 5, is handled by
        // the default case in both switches.
        const char* keys[] = {"scriptingXPosition", "scriptingYPosition", "scriptingInHandle",
            "scriptingOutHandle", "scriptingHandleKind", "scriptingCornerRadius"};
        for (int key = 0; key < 6; ++key)
            made.add(ScriptingBinding::keyed<ORVPathPoint, int>(
                keys[key], key, &ORVPathPoint::pointValue, &ORVPathPoint::setPointValue));
        return made;
    }();
    return table;
}

// Becomes false when the shape is deleted, when its geometry at the current weight is not a path,
// or when the subpath is removed.
bool ORVSubpath::resolves() const
{
    return pathScriptingSubpath(m_scripting, m_shapeID, m_subpathID).has_value();
}

// Only the subpath the point was made for is searched, so a node with the same identifier in
// another subpath does not count.
bool ORVPathPoint::resolves() const
{
    const auto subpath = pathScriptingSubpath(m_scripting, m_shapeID, m_subpathID);
    return subpath && std::any_of(subpath->nodes.begin(), subpath->nodes.end(), [&](const PathNode& node) {
        return node.id == m_nodeID;
    });
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVPathPoint::objectSpecifier() const
{
    // The container is fetched from the cache by its identifier, so it is the same object that the
    // path item's subpath list returns.
    auto subpath = pathScriptingCached<ORVSubpath>(m_scripting, m_subpathID, m_shapeID, m_subpathID);
    return std::make_shared<KQFileScripting::UniqueIDSpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>("ORVSubpath"), subpath->objectSpecifier(),
        "scriptingPathPoints", uniqueID());
}

// Searches for the node on each call, so the value reflects the current geometry. A missing shape,
// subpath or node gives an empty value.
ScriptValue ORVPathPoint::pointValue(int key) const
{
    const auto subpath = pathScriptingSubpath(m_scripting, m_shapeID, m_subpathID);
    if (!subpath)
        return {};
    for (const auto& node : subpath->nodes) {
        if (node.id != m_nodeID)
            continue;
        switch (key) {
        case 0:
            return node.point.x;
        case 1:
            return node.point.y;
        case 2:
        case 3: {
            const auto& handle = key == 2 ? node.controlIn : node.controlOut;
            // An absent handle is returned as an empty value, which keeps it distinct from a
            // handle that lies at {0, 0}.
            return handle ? ScriptValue(ScriptList {handle->x, handle->y}) : ScriptValue {};
        }
        case 4:
            return ScriptValue::code(ScriptingEnums::handleKind().code(node.handleMode));
        default:
            return node.cornerRadius;
        }
    }
    return {};
}

// Works in two stages. The value is first checked and turned into a change to one node, and only
// then is an edit run that finds the node and applies it. A value of the wrong form is thus
// reported before the path is touched.
void ORVPathPoint::setPointValue(int key, const ScriptValue& value)
{
    std::function<void(PathNode&)> change;
    switch (key) {
    case 0:
    case 1: {
        // A coordinate that is not finite would reach the model and break compiling and saving.
        const auto number = ScriptingValues::finiteNumber(value);
        if (!number) {
            ModelFacade::reportScriptError(scriptValueErrorNumber, "Position must be a number.");
            return;
        }
        change = [key, v = *number](PathNode& node) {
            // The distance moved must be taken before the coordinate is overwritten. Handles are
            // stored as absolute positions, so they shift by the same amount to keep the curve's
            // shape around the node. Moving x from 10 to 25 gives a delta of 15, and an in handle
            // at x 4 goes to 19 while its y stays put.
            const double delta = v - (key == 0 ? node.point.x : node.point.y);
            (key == 0 ? node.point.x : node.point.y) = v;
            for (auto* handle : {&node.controlIn, &node.controlOut}) {
                if (*handle)
                    (key == 0 ? (*handle)->x : (*handle)->y) += delta;
            }
        };
        break;
    }
    case 2:
    case 3: {
        std::optional<platform::Point> handle;
        // A missing or null value leaves the optional empty, which removes the handle when the
        // change is applied. Anything else must be a list of exactly two finite numbers, so {5}
        // and {1, 2, 3} are refused.
        if (!value.isMissing() && !value.isNull()) {
            const auto* list = value.list();
            const auto x
                = list && list->size() == 2 ? ScriptingValues::finiteNumber((*list)[0]) : std::nullopt;
            const auto y
                = list && list->size() == 2 ? ScriptingValues::finiteNumber((*list)[1]) : std::nullopt;
            if (!x || !y) {
                ModelFacade::reportScriptError(
                    scriptValueErrorNumber, "A handle must be an {x, y} pair or missing value.");
                return;
            }
            handle = platform::Point {*x, *y};
        }
        change = [key, handle](PathNode& node) { (key == 2 ? node.controlIn : node.controlOut) = handle; };
        break;
    }
    case 4: {
        const auto code = value.code32();
        const auto mode = code ? ScriptingEnums::handleKind().value(*code) : std::nullopt;
        if (!mode) {
            ModelFacade::reportScriptError(scriptValueErrorNumber,
                "Handle kind must be corner point, smooth point, or symmetric point.");
            return;
        }
        // Only the mode is stored by this change; the handle positions are not adjusted here.
        change = [mode](PathNode& node) { node.handleMode = *mode; };
        break;
    }
    default: {
        const auto radius = ScriptingValues::finiteNumber(value);
        // Zero is allowed, and any negative number is refused, as is a value that is not a finite
        // number.
        if (!radius || *radius < 0) {
            ModelFacade::reportScriptError(1016, "Corner radius must be zero or more.");
            return;
        }
        change = [radius](PathNode& node) { node.cornerRadius = *radius; };
        break;
    }
    }
    // As in the point remover, this early check gives the error a name before performPathEdit
    // looks the shape up again.
    if (!pathScriptingShape(m_scripting, m_shapeID)) {
        ModelFacade::reportNoSuchObject(std::string("that path point"));
        return;
    }
    performPathEdit(m_scripting, m_shapeID, [&](Subpaths& subpaths) {
        auto* subpath = pathScriptingFind(subpaths, m_subpathID);
        // If the subpath or the node is no longer there, the change is not called and the path
        // keeps its nodes as they are.
        if (!subpath)
            return;
        for (auto& node : subpath->nodes) {
            if (node.id == m_nodeID)
                change(node);
        }
    });
}

// Goes through the same cache as the element lists, so an object obtained here is identical to the
// one a script gets by index. The subpath's identifier serves both as cache key and as constructor
// argument.
std::shared_ptr<ORVSubpath> scriptingSubpath(
    ORVScriptingRegistry& registry, const KQFile::ModelID& shapeID, const platform::UUID& subpathID)
{
    return pathScriptingCached<ORVSubpath>(registry, subpathID, shapeID, subpathID);
}

std::shared_ptr<ORVPathPoint> scriptingPathPoint(ORVScriptingRegistry& registry,
    const KQFile::ModelID& shapeID, const platform::UUID& subpathID, const platform::UUID& nodeID)
{
    return pathScriptingCached<ORVPathPoint>(registry, nodeID, shapeID, subpathID, nodeID);
}

// Adds the subpath element to a class table supplied by the caller. It sets up listing and removal
// but no maker, unlike the point element above.
void addSubpathElements(ScriptClass& pathItemClass)
{
    ScriptElement subpaths {"scriptingSubpaths", "ORVSubpath",
        [](ScriptObject& object) {
            ScriptElement::Objects objects;
            // The cast is to the general facade because only its registry and model identifier are
            // needed.
            auto* item = dynamic_cast<ORVFacade*>(&object);
            const auto found
                = item ? pathScriptingSubpaths(item->scripting(), item->modelID()) : std::nullopt;
            if (!found)
                return objects;
            for (const auto& subpath : *found)
                objects.push_back(pathScriptingCached<ORVSubpath>(
                    item->scripting(), subpath.id, item->modelID(), subpath.id));
            return objects;
        },
        {},
        [](ScriptObject& object, std::int64_t index) {
            auto* item = dynamic_cast<ORVFacade*>(&object);
            if (!item || !item->model<OrvaneCore::ShapeModel>()) {
                ModelFacade::reportNoSuchObject(std::string("that path item"));
                return;
            }
            performPathEdit(item->scripting(), item->modelID(), [&](Subpaths& list) {
                // The range is checked before the count. With a single subpath, index 0 passes
                // here and is then refused with error 1013, while index 3 is reported as no such
                // subpath. With two subpaths, either can be removed, which leaves one.
                if (index < 0 || index >= static_cast<std::int64_t>(list.size())) {
                    ModelFacade::reportNoSuchObject(std::string("that subpath"));
                    return;
                }
                // Keeps the rule that script removal never leaves a path item without subpaths.
                if (list.size() < 2) {
                    ModelFacade::reportScriptError(
                        1013, "A path item needs at least one subpath \u2014 delete the path item instead.");
                    return;
                }
                list.erase(list.begin() + index);
            });
        }};
    pathItemClass.add(std::move(subpaths));
}

} // namespace OrvaneAppKit

#pragma once

// What a script's make command creates inside the document: shapes of the creatable classes and
// proxies in layers, groups and clip masks, and layers in alternate canvases. Each creation is one
// undo step named "Create" that holds the new object and the properties set on it.

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace KQFileScripting {
class ScriptObject;
}
namespace OrvaneCore {
class AlternateModel;
class ClipMaskModel;
class GroupModel;
class LayerModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class ORVScriptingRegistry;

// The one container a new canvas item or proxy goes into; none of them when it is gone.
struct ScriptingCreationContainer {
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<OrvaneCore::GroupModel> group;
    std::shared_ptr<OrvaneCore::ClipMaskModel> clipMask;
};

// A shape of the class (or of the creatable class it derives from) with its default geometry,
// name and style, in front of the document's other placed objects; 1010 for classes that cannot
// be made empty (ink items, groups, clip masks).
std::shared_ptr<KQFileScripting::ScriptObject> makeScriptedCanvasItem(ORVScriptingRegistry& registry,
    std::string_view className, const KQFileScripting::ScriptRecord& properties,
    const ScriptingCreationContainer& container);

// A proxy of the document's primary variant (none when that is the container's own), or of the
// variant the "scriptingTarget" property names, above its container's other children.
std::shared_ptr<KQFileScripting::ScriptObject> makeScriptedProxy(ORVScriptingRegistry& registry,
    const KQFileScripting::ScriptRecord& properties, const ScriptingCreationContainer& container);

// A layer above the alternate's others, named after their count, in the alternate's next layer
// colour; -1728 naming `noun` when the alternate is gone.
std::shared_ptr<KQFileScripting::ScriptObject> makeScriptedLayer(ORVScriptingRegistry& registry,
    const std::shared_ptr<OrvaneCore::AlternateModel>& alternate, const std::string& noun,
    const KQFileScripting::ScriptRecord& properties);

// Sets every key of the properties on the new object, in order, a refused one not stopping the
// others; 1010 "Couldn't apply the new object's properties." when there is no object.
void applyNewObjectProperties(
    const KQFileScripting::ScriptRecord& properties, KQFileScripting::ScriptObject* object);

// The make handlers of the element keys: canvas items of the requested class and proxies inside
// the layer, group or clip mask the container object stands for.
KQFileScripting::ScriptElement::MakeOfClass canvasItemMaker();
KQFileScripting::ScriptElement::Make proxyMaker();

} // namespace OrvaneAppKit

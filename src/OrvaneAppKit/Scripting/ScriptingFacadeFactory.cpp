/*
 * Maps a model object to the scripting facade class that represents it, trying one model type
 * after another with dynamic casts. Shapes are split further by the kind of their geometry; other
 * objects are told apart by their model class alone. The facade is constructed from the object's
 * id, the controller and the registry, and is not handed the model pointer itself. An object that
 * matches no tested class yields a null pointer.
 */
#include "OrvaneAppKit/Scripting/ScriptingFacadeFactory.h"

#include "OrvaneAppKit/Scripting/ORVAlternate.h"
#include "OrvaneAppKit/Scripting/ORVGroup.h"
#include "OrvaneAppKit/Scripting/ORVLayer.h"
#include "OrvaneAppKit/Scripting/ORVProxy.h"
#include "OrvaneAppKit/Scripting/ORVSealedInstances.h"
#include "OrvaneAppKit/Scripting/ORVShapeKinds.h"
#include "OrvaneAppKit/Scripting/ORVTextItem.h"
#include "OrvaneAppKit/Scripting/ORVVariant.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {

using OrvaneCore::ShapeGeometry;

// The object must not be null, since its id is read before any of the casts.
std::shared_ptr<ORVFacade> makeScriptingFacade(const std::shared_ptr<KQFile::CollectableModelObject>& object,
    const std::shared_ptr<KQFile::ModelController>& controller, ORVScriptingRegistry& registry)
{
    const auto& id = object->id();
    // One ShapeModel class covers all the geometries, so its type alone cannot choose the facade
    // and the geometry kind has to decide.
    if (auto shape = std::dynamic_pointer_cast<OrvaneCore::ShapeModel>(object)) {
        switch (shape->geometryKind()) {
        case ShapeGeometry::Kind::ellipse:
            return std::make_shared<ORVOval>(id, controller, registry);
        case ShapeGeometry::Kind::line:
            return std::make_shared<ORVLine>(id, controller, registry);
        case ShapeGeometry::Kind::regularPolygon:
            return std::make_shared<ORVPolygon>(id, controller, registry);
        case ShapeGeometry::Kind::path:
            return std::make_shared<ORVPathItem>(id, controller, registry);
        case ShapeGeometry::Kind::text:
            return std::make_shared<ORVTextItem>(id, controller, registry);
        case ShapeGeometry::Kind::retainedInk:
            return std::make_shared<ORVInkItem>(id, controller, registry);
        case ShapeGeometry::Kind::wave:
            return std::make_shared<ORVWave>(id, controller, registry);
        case ShapeGeometry::Kind::star:
            return std::make_shared<ORVStar>(id, controller, registry);
        // Plain and rounded rectangles share one scripting class. They leave the switch instead of
        // returning, so the return after it serves both.
        case ShapeGeometry::Kind::rectangle:
        case ShapeGeometry::Kind::roundedRectangle:
            break;
        }
        return std::make_shared<ORVRectangle>(id, controller, registry);
    }
    // The remaining casts run in order and the first match wins, so a model class derived from
    // another one tested here would need its test placed ahead of its base's.
    if (std::dynamic_pointer_cast<OrvaneCore::GroupModel>(object))
        return std::make_shared<ORVGroup>(id, controller, registry);
    if (std::dynamic_pointer_cast<OrvaneCore::ClipMaskModel>(object))
        return std::make_shared<ORVClipMask>(id, controller, registry);
    if (std::dynamic_pointer_cast<OrvaneCore::ProxyModel>(object))
        return std::make_shared<ORVProxy>(id, controller, registry);
    if (std::dynamic_pointer_cast<OrvaneCore::AdornmentModel>(object))
        return std::make_shared<ORVAdornment>(id, controller, registry);
    if (std::dynamic_pointer_cast<OrvaneCore::SlashModel>(object))
        return std::make_shared<ORVSlash>(id, controller, registry);
    if (std::dynamic_pointer_cast<OrvaneCore::LayerModel>(object))
        return std::make_shared<ORVLayer>(id, controller, registry);
    if (std::dynamic_pointer_cast<OrvaneCore::AlternateModel>(object))
        return std::make_shared<ORVAlternate>(id, controller, registry);
    if (std::dynamic_pointer_cast<OrvaneCore::VariantModel>(object))
        return std::make_shared<ORVVariant>(id, controller, registry);
    // A null result means that the object has no scripting class, so callers have to check before
    // using it.
    return nullptr;
}

} // namespace OrvaneAppKit

// The registry's upkeep as the document changes: value objects whose value went away are dropped
// on the editor's structure and model notifications, and a shape's cached facade is replaced
// when the shape's geometry changed kind (a rectangle converted to a path answers as a path item).

#include "OrvaneAppKit/Document/DocumentEditor.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Scripting/ORVGuideDashScripting.h"
#include "OrvaneAppKit/Scripting/ORVPathScripting.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVShapeKinds.h"
#include "OrvaneAppKit/Scripting/ORVTextItem.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {

namespace {

using OrvaneCore::ShapeGeometry;

bool registryFacadeFitsShape(const ORVFacade& facade, ShapeGeometry::Kind kind)
{
    switch (kind) {
    case ShapeGeometry::Kind::ellipse:
        return dynamic_cast<const ORVOval*>(&facade) != nullptr;
    case ShapeGeometry::Kind::line:
        return dynamic_cast<const ORVLine*>(&facade) != nullptr;
    case ShapeGeometry::Kind::regularPolygon:
        return dynamic_cast<const ORVPolygon*>(&facade) != nullptr;
    case ShapeGeometry::Kind::path:
        return dynamic_cast<const ORVPathItem*>(&facade) != nullptr;
    case ShapeGeometry::Kind::text:
        return dynamic_cast<const ORVTextItem*>(&facade) != nullptr;
    case ShapeGeometry::Kind::retainedInk:
        return dynamic_cast<const ORVInkItem*>(&facade) != nullptr;
    case ShapeGeometry::Kind::wave:
        return dynamic_cast<const ORVWave*>(&facade) != nullptr;
    case ShapeGeometry::Kind::star:
        return dynamic_cast<const ORVStar*>(&facade) != nullptr;
    case ShapeGeometry::Kind::rectangle:
    case ShapeGeometry::Kind::roundedRectangle:
        break;
    }
    return dynamic_cast<const ORVRectangle*>(&facade) != nullptr;
}

} // namespace

std::shared_ptr<ORVFacade> ORVScriptingRegistry::facade(
    const std::shared_ptr<KQFile::CollectableModelObject>& object)
{
    auto found = std::dynamic_pointer_cast<ORVFacade>(m_facadeRegistry->facade(object));
    // The class follows the geometry: a cached facade of the shape's old kind would offer keys
    // the shape no longer has and hide the ones it now has.
    if (found) {
        if (const auto* shape = dynamic_cast<const OrvaneCore::ShapeModel*>(object.get());
            shape && !registryFacadeFitsShape(*found, shape->geometryKind())) {
            m_facadeRegistry->forget(object->id());
            found = std::dynamic_pointer_cast<ORVFacade>(m_facadeRegistry->facade(object));
        }
    }
    return found;
}

std::shared_ptr<ORVFacade> ORVScriptingRegistry::facade(const KQFile::ModelID& id)
{
    auto controller = m_controller.lock();
    auto object = controller ? KQFileScripting::resolveModelObject(*controller, id) : nullptr;
    if (!object) {
        m_facadeRegistry->forget(id);
        return nullptr;
    }
    return facade(object);
}

void ORVScriptingRegistry::observeEditorChanges()
{
    // The editor is made with the document and lives as long as it; only its own changes say
    // anything of this document's objects.
    if (const auto& editor = m_document ? m_document->editor() : nullptr) {
        for (auto* signal : {&editor->structureDidChange(), &editor->modelDidChange()})
            m_observers.push_back(signal->connect([this] {
                if (m_document)
                    pruneStaleFacades();
            }));
    }
}

void ORVScriptingRegistry::pruneStaleFacades()
{
    std::erase_if(m_valueFacades, [](const auto& entry) {
        const auto* object = entry.second.get();
        if (const auto* subpath = dynamic_cast<const ORVSubpath*>(object))
            return !subpath->resolves();
        if (const auto* point = dynamic_cast<const ORVPathPoint*>(object))
            return !point->resolves();
        if (const auto* guide = dynamic_cast<const ORVGuide*>(object))
            return !guide->resolves();
        return false;
    });
    auto controller = m_document ? m_controller.lock() : nullptr;
    std::erase_if(m_dashFacades, [&](const auto& entry) {
        const auto* segment = dynamic_cast<const ORVDashSegment*>(entry.second.get());
        if (!segment)
            return false;
        return !controller || !controller->shapes()->objectWithID(segment->shapeID());
    });
}

} // namespace OrvaneAppKit

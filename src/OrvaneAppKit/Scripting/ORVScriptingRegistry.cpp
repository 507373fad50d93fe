/*
 * Hands out the scripting objects of one document and answers where a model object sits in it. A
 * facade registry makes the objects on demand through a factory set up in the constructor; the
 * list methods sort models from front to back and pass each through facade(), leaving out those
 * that get no object. The controller is held weakly, so each use locks it and has to cope with
 * null. Closing the document stops the observers and empties the caches, after which lookups find
 * no controller.
 */
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVInterfaceRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingFacadeFactory.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;

// The factory captures this, so the registry must stay at one address for as long as the facade
// registry can call back; copying is deleted for the class, and of() creates it on the heap.
ORVScriptingRegistry::ORVScriptingRegistry(OrvaneDocument& document)
    : m_document(&document)
    , m_controller(document.modelController())
{
    m_facadeRegistry = std::make_unique<KQFileScripting::FacadeRegistry>(document.modelController(),
        [this](const auto& object, const auto& controller) -> std::shared_ptr<ModelFacade> {
            return makeScriptingFacade(object, controller, *this);
        });
    observeEditorChanges();
}

ORVScriptingRegistry::~ORVScriptingRegistry()
{
    // The warnings palette object must not outlive the document it names.
    if (m_document)
        ORVInterfaceRegistry::shared().documentDidClose(*m_document);
}

ORVScriptingRegistry& ORVScriptingRegistry::of(OrvaneDocument& document)
{
    if (auto* attached = dynamic_cast<ORVScriptingRegistry*>(document.scriptingAttachment()))
        return *attached;
    auto made = std::make_unique<ORVScriptingRegistry>(document);
    // The reference is taken before ownership moves to the document. It stays valid because moving
    // a unique_ptr does not move the object it points to.
    auto& registry = *made;
    document.attachScripting(std::move(made));
    return registry;
}

// The order matters: observers go first, so that no editor signal starts pruning during the
// teardown, and the interface registry is told while m_document still points to the document.
// Setting the pointer to null afterwards keeps the destructor from telling it a second time.
void ORVScriptingRegistry::documentDidClose()
{
    m_observers.clear();
    if (m_document)
        ORVInterfaceRegistry::shared().documentDidClose(*m_document);
    m_document = nullptr;
    m_controller.reset();
    // facade() uses this pointer without a null test, so an empty registry takes the place of the
    // old one instead of null.
    m_facadeRegistry = std::make_unique<KQFileScripting::FacadeRegistry>(nullptr, nullptr);
    m_valueFacades.clear();
    m_dashFacades.clear();
}

std::shared_ptr<OrvaneCore::OrvaneModelController> ORVScriptingRegistry::controller() const
{
    // The result is null after closing or once the controller itself is gone, so callers test it
    // before use.
    return m_controller.lock();
}

std::shared_ptr<ORVDocumentObject> ORVScriptingRegistry::documentObject()
{
    // Made once and then reused, so references resolved by different callers all start from the
    // same root object.
    if (!m_documentObject)
        m_documentObject = std::make_shared<ORVDocumentObject>(*this);
    return m_documentObject;
}

OrvaneCore::Weight ORVScriptingRegistry::currentScriptingWeight() const
{
    if (!m_document)
        return OrvaneCore::Weight::regular;
    if (const auto& editor = m_document->editor())
        return editor->presentation().weight;
    if (const auto& controller = m_document->modelController()) {
        if (auto document = controller->document()) {
            if (const auto stored = document->presentation())
                return stored->weight;
        }
    }
    return OrvaneCore::Weight::regular;
}

// Takes the list by value, so sorting leaves the caller's order alone. The sort is stable: z
// orders 1, 3, 3 come out as 3, 3, 1 with the two equal ones in their given order. A model without
// a facade is skipped, so the result can be shorter than the input and its positions need not
// match the model list.
template<class Model>
ORVScriptingRegistry::Objects ORVScriptingRegistry::facadesByZOrder(
    std::vector<std::shared_ptr<Model>> models)
{
    std::stable_sort(
        models.begin(), models.end(), [](const auto& a, const auto& b) { return a->zOrder() > b->zOrder(); });
    Objects objects;
    objects.reserve(models.size());
    for (const auto& model : models) {
        if (auto made = facade(model))
            objects.push_back(std::move(made));
    }
    return objects;
}

namespace {

// A common form for shapes, groups and clip masks, so that one sort can interleave the three
// kinds.
struct RegistryZOrdered {
    std::int64_t zOrder;
    std::shared_ptr<KQFile::CollectableModelObject> object;
};

// Equal z orders keep the order of collection: shapes, then groups, then clip masks. A shape at 2,
// a group at 5 and a clip mask at 2 come out as group, shape, clip mask.
template<class Container>
std::vector<std::shared_ptr<KQFile::CollectableModelObject>> registryCanvasChildrenByZOrder(
    const Container& container)
{
    std::vector<RegistryZOrdered> children;
    for (const auto& shape : container.childShapes())
        children.push_back({shape->zOrder(), shape});
    for (const auto& group : container.childGroups())
        children.push_back({group->zOrder(), group});
    for (const auto& clip : container.childClips())
        children.push_back({clip->zOrder(), clip});
    std::stable_sort(children.begin(), children.end(),
        [](const RegistryZOrdered& a, const RegistryZOrdered& b) { return a.zOrder > b.zOrder; });
    std::vector<std::shared_ptr<KQFile::CollectableModelObject>> objects;
    objects.reserve(children.size());
    for (auto& child : children)
        objects.push_back(std::move(child.object));
    return objects;
}

} // namespace

namespace {

// Asks the registry for each child, so a shape whose geometry changed kind is answered with an
// object of its present class. Children whose facade is not a canvas item are left out.
template<class Container>
ORVScriptingRegistry::Objects registryCanvasItems(ORVScriptingRegistry& registry, const Container& container)
{
    ORVScriptingRegistry::Objects objects;
    for (const auto& child : registryCanvasChildrenByZOrder(container)) {
        auto made = std::dynamic_pointer_cast<ORVCanvasItem>(registry.facade(child));
        if (made)
            objects.push_back(std::move(made));
    }
    return objects;
}

} // namespace

ORVScriptingRegistry::Objects ORVScriptingRegistry::canvasItemFacades(const OrvaneCore::LayerModel& layer)
{
    return registryCanvasItems(*this, layer);
}

ORVScriptingRegistry::Objects ORVScriptingRegistry::canvasItemFacades(const OrvaneCore::GroupModel& group)
{
    return registryCanvasItems(*this, group);
}

ORVScriptingRegistry::Objects ORVScriptingRegistry::canvasItemFacades(
    const OrvaneCore::ClipMaskModel& clipMask)
{
    return registryCanvasItems(*this, clipMask);
}

ORVScriptingRegistry::Objects ORVScriptingRegistry::proxyFacades(
    const std::vector<std::shared_ptr<OrvaneCore::ProxyModel>>& proxies)
{
    return facadesByZOrder(proxies);
}

ORVScriptingRegistry::Objects ORVScriptingRegistry::adornmentFacades(
    const std::vector<std::shared_ptr<OrvaneCore::AdornmentModel>>& adornments)
{
    return facadesByZOrder(adornments);
}

ORVScriptingRegistry::Objects ORVScriptingRegistry::slashFacades(
    const std::vector<std::shared_ptr<OrvaneCore::SlashModel>>& slashes)
{
    return facadesByZOrder(slashes);
}

// A given layer skips the walk altogether. For a group inside another group that lies in a layer,
// the first pass moves to the outer group, the second finds the layer, and the loop ends.
std::shared_ptr<OrvaneCore::VariantModel> ORVScriptingRegistry::containingVariant(
    const std::optional<KQFile::ModelID>& parentLayer,
    const std::optional<KQFile::ModelID>& parentGroup) const
{
    auto controller = m_controller.lock();
    if (!controller)
        return nullptr;
    std::optional<KQFile::ModelID> layerID = parentLayer;
    std::optional<KQFile::ModelID> next = parentGroup;
    for (int level = 0; !layerID && next && level < 64; ++level) {
        const KQFile::ModelID current = *next;
        // Cleared before the lookups, so an ID that matches no group, clip mask or adornment ends
        // the walk with no layer, and so with null.
        next.reset();
        if (auto group = controller->groups()->objectWithID(current)) {
            layerID = group->parentLayerID();
            // A group can hang in a group, a clip mask or an adornment, tried in that order. The
            // ID carried to the next pass does not say which kind it is, which is why each pass
            // tries all three collections.
            next = group->parentGroupID()
                ? group->parentGroupID()
                : (group->clipMaskID() ? group->clipMaskID() : group->parentAdornmentID());
        } else if (auto clip = controller->clipMasks()->objectWithID(current)) {
            layerID = clip->parentLayerID();
            next = clip->parentGroupID() ? clip->parentGroupID() : clip->clipMaskID();
        } else if (auto adornment = controller->adornments()->objectWithID(current)) {
            layerID = adornment->parentLayerID();
            next = adornment->parentGroupID();
        }
    }
    if (!layerID)
        return nullptr;
    auto layer = controller->layers()->objectWithID(*layerID);
    auto alternate = layer ? layer->alternate() : nullptr;
    // Any missing link on the way from layer to alternate to variant gives null, so callers must
    // treat the host as optional.
    return alternate ? alternate->parentVariant() : nullptr;
}

} // namespace OrvaneAppKit

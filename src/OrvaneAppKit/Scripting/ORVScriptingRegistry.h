#pragma once

// A document's registry of scripting objects: it makes and caches one facade per model object (of
// the class that fits the object, for shapes the class of their geometry), keeps the scripting
// objects of values inside model objects (guides, subpaths, path points, dash rows) by their
// identifiers, answers the element lists containers share, and knows the weight scripts edit at.
// It holds the document weakly: once told the document closed, nothing is made any more. When
// the document's editor reports a change of structure or model, the value objects whose value is
// gone are dropped; a shape whose geometry changed kind gets a facade of its new class.
// Main thread only.

#include "KQFile/ModelID.h"
#include "KQFileScripting/FacadeRegistry.h"
#include "OrvaneAppKit/Document/DocumentScripting.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/UUID.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace KQFileScripting {
class ScriptObject;
}
namespace OrvaneCore {
class OrvaneModelController;
class LayerModel;
class GroupModel;
class ClipMaskModel;
class VariantModel;
class ProxyModel;
class AdornmentModel;
class SlashModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class OrvaneDocument;
class ORVCanvasItem;
class ORVDocumentObject;
class ORVFacade;

class ORVScriptingRegistry final : public DocumentScripting {
public:
    using Objects = std::vector<std::shared_ptr<KQFileScripting::ScriptObject>>;

    explicit ORVScriptingRegistry(OrvaneDocument& document);
    ~ORVScriptingRegistry() override;
    ORVScriptingRegistry(const ORVScriptingRegistry&) = delete;
    ORVScriptingRegistry& operator=(const ORVScriptingRegistry&) = delete;

    // The document's own registry, made on first use and kept as long as the document lives.
    static ORVScriptingRegistry& of(OrvaneDocument& document);

    // None once the document has closed.
    OrvaneDocument* document() const { return m_document; }
    void documentDidClose() override;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller() const;
    KQFileScripting::FacadeRegistry* facadeRegistry() { return m_facadeRegistry.get(); }

    // The scripting object of the document: the root scripts talk to.
    std::shared_ptr<ORVDocumentObject> documentObject();

    std::shared_ptr<ORVFacade> facade(const std::shared_ptr<KQFile::CollectableModelObject>& object);
    std::shared_ptr<ORVFacade> facade(const KQFile::ModelID& id);
    template<class Facade> std::shared_ptr<Facade> facadeAs(const KQFile::ModelID& id)
    {
        return std::dynamic_pointer_cast<Facade>(facade(id));
    }

    // The weight geometric keys work at: the one the editor shows, else the one stored with the
    // document, else regular.
    OrvaneCore::Weight currentScriptingWeight() const;

    // Shapes, groups and clip masks directly in the container, frontmost (highest z order) first.
    Objects canvasItemFacades(const OrvaneCore::LayerModel& layer);
    Objects canvasItemFacades(const OrvaneCore::GroupModel& group);
    Objects canvasItemFacades(const OrvaneCore::ClipMaskModel& clipMask);
    Objects proxyFacades(const std::vector<std::shared_ptr<OrvaneCore::ProxyModel>>& proxies);
    Objects adornmentFacades(const std::vector<std::shared_ptr<OrvaneCore::AdornmentModel>>& adornments);
    Objects slashFacades(const std::vector<std::shared_ptr<OrvaneCore::SlashModel>>& slashes);

    // The variant an object with these parent links lies in: up through groups, clip masks and
    // adornments (at most 64 levels, so damaged links that loop end) to a layer, then its
    // alternate's variant.
    std::shared_ptr<OrvaneCore::VariantModel> containingVariant(
        const std::optional<KQFile::ModelID>& parentLayer,
        const std::optional<KQFile::ModelID>& parentGroup) const;

    // Scripting objects of values inside model objects, by the value's identifier.
    std::unordered_map<platform::UUID, std::shared_ptr<KQFileScripting::ScriptObject>>& valueFacades()
    {
        return m_valueFacades;
    }
    std::unordered_map<std::string, std::shared_ptr<KQFileScripting::ScriptObject>>& dashFacades()
    {
        return m_dashFacades;
    }
    // Drops the subpaths, path points and guides that no longer resolve, and the dash rows of
    // shapes that are gone.
    void pruneStaleFacades();

private:
    template<class Model> Objects facadesByZOrder(std::vector<std::shared_ptr<Model>> models);
    void observeEditorChanges();

    OrvaneDocument* m_document;
    std::weak_ptr<OrvaneCore::OrvaneModelController> m_controller;
    std::unique_ptr<KQFileScripting::FacadeRegistry> m_facadeRegistry;
    std::shared_ptr<ORVDocumentObject> m_documentObject;
    std::unordered_map<platform::UUID, std::shared_ptr<KQFileScripting::ScriptObject>> m_valueFacades;
    std::unordered_map<std::string, std::shared_ptr<KQFileScripting::ScriptObject>> m_dashFacades;
    std::vector<platform::Cancellable> m_observers;
};

} // namespace OrvaneAppKit

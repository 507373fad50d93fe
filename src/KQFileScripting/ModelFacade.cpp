#include "KQFileScripting/ModelFacade.h"

namespace KQFileScripting {

std::shared_ptr<KQFile::CollectableModelObject> resolveModelObject(
    const KQFile::ModelController& controller, const KQFile::ModelID& id)
{
    const auto& collections = controller.allCollections();
    const auto found = collections.find(id.type);
    return found == collections.end() ? nullptr : found->second->objectWithID(id);
}

ModelFacade::ModelFacade(KQFile::ModelID modelID, const std::shared_ptr<KQFile::ModelController>& controller)
    : m_modelID(std::move(modelID))
    , m_controller(controller)
{
}

std::shared_ptr<KQFile::CollectableModelObject> ModelFacade::resolvedModel() const
{
    auto owner = controller();
    return owner ? resolveModelObject(*owner, m_modelID) : nullptr;
}

std::string ModelFacade::uniqueID() const
{
    return m_modelID.uuid.uuidString();
}

std::shared_ptr<const ScriptObjectSpecifier> ModelFacade::uniqueIDSpecifier(
    const std::shared_ptr<const ScriptClassDescription>& containerClass,
    const std::shared_ptr<const ScriptObjectSpecifier>& containerSpecifier,
    const std::string& elementKey) const
{
    if (!containerClass)
        return nullptr;
    return std::make_shared<UniqueIDSpecifier>(containerClass, containerSpecifier, elementKey, uniqueID());
}

void ModelFacade::reportScriptError(int errorNumber, std::string message)
{
    ScriptCommand::report(errorNumber, std::move(message));
}

void ModelFacade::reportNoSuchObject(const std::optional<std::string>& description)
{
    if (description)
        reportScriptError(
            noSuchObjectErrorNumber, "Can't get " + *description + " \u2014 it no longer exists.");
    else
        reportScriptError(noSuchObjectErrorNumber, "That object no longer exists.");
}

} // namespace KQFileScripting

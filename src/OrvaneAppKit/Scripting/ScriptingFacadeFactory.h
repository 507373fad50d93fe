#pragma once

// Which scripting class stands for a model object: the facade a document's registry makes for
// it, for shapes the class of their geometry; none for objects scripts do not reach.

#include <memory>

namespace KQFile {
class CollectableModelObject;
class ModelController;
} // namespace KQFile

namespace OrvaneAppKit {

class ORVFacade;
class ORVScriptingRegistry;

std::shared_ptr<ORVFacade> makeScriptingFacade(const std::shared_ptr<KQFile::CollectableModelObject>& object,
    const std::shared_ptr<KQFile::ModelController>& controller, ORVScriptingRegistry& registry);

} // namespace OrvaneAppKit

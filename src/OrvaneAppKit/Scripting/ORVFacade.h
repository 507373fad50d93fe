#pragma once

// The base of the editor's model-backed scripting objects: a model facade that knows the
// document's scripting registry (which outlives it), and applies a record of several properties
// as one undo step named "Script Edit".

#include "KQFileScripting/ModelFacade.h"

namespace OrvaneAppKit {

class ORVScriptingRegistry;

class ORVFacade : public KQFileScripting::ModelFacade {
public:
    ORVFacade(KQFile::ModelID modelID, const std::shared_ptr<KQFile::ModelController>& controller,
        ORVScriptingRegistry& scripting);

    ORVScriptingRegistry& scripting() const { return m_scripting; }

    // None once the document has closed: a scripting object that outlives its document reads
    // nothing and changes nothing.
    std::shared_ptr<KQFile::ModelController> controller() const override;

    void setScriptingProperties(const KQFileScripting::ScriptRecord& record) override;

private:
    ORVScriptingRegistry& m_scripting;
};

} // namespace OrvaneAppKit

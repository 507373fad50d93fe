/*
 * Ties a scripting object to the life of its document: the registry is asked on each call whether
 * the document is still there, and only then is a controller handed out or an edit opened around a
 * record of properties.
 */
#include "OrvaneAppKit/Scripting/ORVFacade.h"

#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneAppKit {

ORVFacade::ORVFacade(KQFile::ModelID modelID, const std::shared_ptr<KQFile::ModelController>& controller,
    ORVScriptingRegistry& scripting)
    : ModelFacade(std::move(modelID), controller)
    , m_scripting(scripting)
{
}

std::shared_ptr<KQFile::ModelController> ORVFacade::controller() const
{
    return m_scripting.document() ? ModelFacade::controller() : nullptr;
}

void ORVFacade::setScriptingProperties(const KQFileScripting::ScriptRecord& record)
{
    auto owner = m_scripting.document() ? m_scripting.controller() : nullptr;
    // Without a controller there is nothing to open an edit on, so the record goes straight to the
    // base.
    if (!owner) {
        ModelFacade::setScriptingProperties(record);
        return;
    }
    // The whole record is one undo step: the single sets nest inside this edit.
    KQFileScripting::ScriptingEdit::perform(
        *owner, std::string("Script Edit"), [&] { ModelFacade::setScriptingProperties(record); });
}

} // namespace OrvaneAppKit

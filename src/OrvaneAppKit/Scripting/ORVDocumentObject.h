#pragma once

// The scripting object of a document: the root that scripts talk to, whose variants are its
// elements under "scriptingVariants". It has no specifier of its own.

#include "KQFileScripting/ScriptObject.h"

namespace OrvaneAppKit {

class ORVScriptingRegistry;

class ORVDocumentObject final : public KQFileScripting::ScriptObject {
public:
    explicit ORVDocumentObject(ORVScriptingRegistry& scripting)
        : m_scripting(scripting)
    {
    }

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    // The application and the document's warnings palette.
    std::shared_ptr<KQFileScripting::ScriptObject> propertyObject(std::string_view key) override;

    ORVScriptingRegistry& scripting() const { return m_scripting; }

private:
    ORVScriptingRegistry& m_scripting;
};

} // namespace OrvaneAppKit

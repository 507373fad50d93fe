#pragma once

// The scripting object of the application: the names of the badge and enclosure presets, the
// palettes, the symbol library and the animation palette, and the open inspector windows as its
// elements (found by unique ID, closed by removal). Scripts reach it as the document's
// "application"; it is one object for the process.

#include "KQFileScripting/ScriptObject.h"

namespace OrvaneAppKit {

class ORVApplicationObject final : public KQFileScripting::ScriptObject {
public:
    static const std::shared_ptr<ORVApplicationObject>& shared();

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;
    std::shared_ptr<KQFileScripting::ScriptObject> propertyObject(std::string_view key) override;
};

} // namespace OrvaneAppKit

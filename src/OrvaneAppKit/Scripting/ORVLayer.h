#pragma once

// The scripting object of one layer: its name, visibility, lock, animation grouping, accent
// colour, role and the paint it composites with as one unit, and its contents as elements (all
// canvas items, the items of each kind, proxies, adornments and slashes), frontmost first.

#include "OrvaneAppKit/Scripting/ORVFacade.h"

namespace OrvaneAppKit {

class ORVLayer final : public ORVFacade {
public:
    using ScriptValue = KQFileScripting::ScriptValue;
    using ORVFacade::ORVFacade;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> makeObjectSpecifier() const override;

    ScriptValue scriptingName() const;
    void setScriptingName(const ScriptValue& value);
    ScriptValue scriptingVisible() const;
    void setScriptingVisible(const ScriptValue& value);
    ScriptValue scriptingLocked() const;
    void setScriptingLocked(const ScriptValue& value);
    ScriptValue scriptingAnimatesTogether() const;
    void setScriptingAnimatesTogether(const ScriptValue& value);
    ScriptValue scriptingAccentColor() const;
    void setScriptingAccentColor(const ScriptValue& value);
    ScriptValue scriptingRole() const;
    void setScriptingRole(const ScriptValue& value);
    ScriptValue scriptingCompositesAsUnit() const;
    void setScriptingCompositesAsUnit(const ScriptValue& value);

    // The five composite-paint keys, 0 to 4: monochrome, hierarchical, multicolour kind, colour,
    // system colour.
    ScriptValue compositePaintValue(int slot) const;
    void setCompositePaintValue(int slot, const ScriptValue& value);

    std::vector<std::shared_ptr<KQFileScripting::ScriptObject>> canvasItems();
};

} // namespace OrvaneAppKit

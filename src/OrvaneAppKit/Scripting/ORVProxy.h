#pragma once

// The scripting object of a proxy: a placed object in a layer or group that shows another variant
// of the document. Scripts read and set its name, the variant it mirrors (never its own, nor one
// whose proxies lead back to it), its rotation in degrees at every weight and whether its placement
// is linked across the weights. Named by unique ID inside its layer or group.

#include "OrvaneAppKit/Scripting/ORVFacade.h"

namespace OrvaneCore {
class VariantModel;
}

namespace OrvaneAppKit {

class ORVProxy final : public ORVFacade {
public:
    using ScriptValue = KQFileScripting::ScriptValue;
    using ORVFacade::ORVFacade;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> makeObjectSpecifier() const override;

    ScriptValue scriptingName() const;
    void setScriptingName(const ScriptValue& value);
    ScriptValue scriptingTarget() const;
    void setScriptingTarget(const ScriptValue& value);
    ScriptValue scriptingRotation() const;
    void setScriptingRotation(const ScriptValue& value);
    ScriptValue scriptingLinkedAcrossWeights() const;
    void setScriptingLinkedAcrossWeights(const ScriptValue& value);

    // The variant a script's value names: a reference to a variant, or to a one-item list of one.
    std::shared_ptr<OrvaneCore::VariantModel> resolveVariant(const ScriptValue& value) const;
};

} // namespace OrvaneAppKit

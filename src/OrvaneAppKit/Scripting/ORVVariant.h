#pragma once

// The scripting object of one variant: its name (the symbol's name with the variant's suffix),
// suffix, role, and its alternates as elements; its canvas keys reach its primary alternate.
// Named by unique ID inside its document.

#include "OrvaneAppKit/Scripting/ORVAlternate.h"
#include "OrvaneAppKit/Scripting/ORVAlternateCanvas.h"

namespace OrvaneAppKit {

class ORVVariant final : public ORVAlternateCanvas {
public:
    using ORVAlternateCanvas::ORVAlternateCanvas;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> makeObjectSpecifier() const override;

    std::shared_ptr<OrvaneCore::AlternateModel> canvasAlternate() const override;
    std::string missingObjectNoun() const override { return "that variant"; }

    ScriptValue scriptingName() const;
    ScriptValue scriptingSuffix() const;
    void setScriptingSuffix(const ScriptValue& value);
    ScriptValue scriptingRole() const;
    ScriptValue scriptingDirectionSetting() const;
    void setScriptingDirectionSetting(const ScriptValue& value);
    ScriptValue scriptingLocaleSets() const;
    void setScriptingLocaleSets(const ScriptValue& value);
    ScriptValue scriptingVariantKind() const;
    ScriptValue scriptingPreset() const { return {}; }
    void setScriptingPreset(const ScriptValue& value);

    std::vector<std::shared_ptr<KQFileScripting::ScriptObject>> alternates();
};

} // namespace OrvaneAppKit

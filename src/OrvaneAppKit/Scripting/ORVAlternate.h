#pragma once

// The scripting object of one alternate of a variant: its canvas metrics and layers, and which
// alternate it is (direction, locales, whether primary, export suffix). Named by unique ID inside
// its variant.

#include "OrvaneAppKit/Scripting/ORVAlternateCanvas.h"

namespace OrvaneAppKit {

class ORVAlternate final : public ORVAlternateCanvas {
public:
    using ORVAlternateCanvas::ORVAlternateCanvas;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> makeObjectSpecifier() const override;

    std::shared_ptr<OrvaneCore::AlternateModel> canvasAlternate() const override;
    std::string missingObjectNoun() const override { return "that alternate"; }

    ScriptValue scriptingDirection() const;
    ScriptValue scriptingLocales() const;
    ScriptValue scriptingIsPrimary() const;
    ScriptValue scriptingExportSuffix() const;
};

} // namespace OrvaneAppKit

#pragma once

// The scripting objects of the two sealed instances a layer or group holds besides canvas items:
// adornments (name, kind, rotation at every weight, link across weights) and slashes (name, link,
// stroke and knockout widths per weight). Also the removal of either by its index in an element
// list, which layers and groups use.

#include "OrvaneAppKit/Scripting/ORVFacade.h"

#include <vector>

namespace OrvaneAppKit {

class ORVAdornment final : public ORVFacade {
public:
    using ScriptValue = KQFileScripting::ScriptValue;
    using ORVFacade::ORVFacade;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> makeObjectSpecifier() const override;

    ScriptValue scriptingName() const;
    void setScriptingName(const ScriptValue& value);
    ScriptValue scriptingAdornmentKind() const;
    ScriptValue scriptingRotation() const;
    void setScriptingRotation(const ScriptValue& value);
    ScriptValue scriptingLinkedAcrossWeights() const;
    void setScriptingLinkedAcrossWeights(const ScriptValue& value);
};

class ORVSlash final : public ORVFacade {
public:
    using ScriptValue = KQFileScripting::ScriptValue;
    using ORVFacade::ORVFacade;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> makeObjectSpecifier() const override;

    ScriptValue scriptingName() const;
    void setScriptingName(const ScriptValue& value);
    ScriptValue scriptingLinkedAcrossWeights() const;
    void setScriptingLinkedAcrossWeights(const ScriptValue& value);
    // Keys 0 to 2: the stroke width at regular, ultralight, black; 3 to 5 the knockout width.
    ScriptValue widthValue(int key) const;
    void setWidthValue(int key, const ScriptValue& value);
    // 0 for the stroke, 1 for the knockout.
    ScriptValue widthVaries(int which) const;
};

// Deletes the element at a zero-based index of the list in one edit named "Script Edit"; an
// index outside the list or an element whose model has gone reports -1728.
void removeAdornmentElement(std::int64_t index,
    const std::vector<std::shared_ptr<KQFileScripting::ScriptObject>>& list, ORVScriptingRegistry& registry);
void removeSlashElement(std::int64_t index,
    const std::vector<std::shared_ptr<KQFileScripting::ScriptObject>>& list, ORVScriptingRegistry& registry);

// The unique-ID specifier of a placed instance inside the scripting object of its layer, else of
// its group.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> placedInstanceSpecifier(const ORVFacade& facade,
    const std::optional<KQFile::ModelID>& parentLayer, const std::optional<KQFile::ModelID>& parentGroup,
    const std::string& elementKey);

} // namespace OrvaneAppKit

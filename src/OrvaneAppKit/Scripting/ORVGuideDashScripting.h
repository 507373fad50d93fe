#pragma once

// The scripting objects of values inside model objects: a variant's guide lines (found by their
// identifier wherever they move) and the rows of a shape's dash pattern (found by their index),
// and the element keys that list, make and remove them. They hold the owner's identifier and the
// registry, resolve the value on every use, and change it in one edit named "Script Edit".

#include "KQFile/ModelID.h"
#include "KQFileScripting/ScriptObject.h"
#include "platform/foundation/UUID.h"

#include <cstdint>

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit {

class ORVScriptingRegistry;

class ORVGuide final : public KQFileScripting::ScriptObject {
public:
    using ScriptValue = KQFileScripting::ScriptValue;

    ORVGuide(KQFile::ModelID variantID, platform::UUID guideID, ORVScriptingRegistry& scripting);

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;
    std::string uniqueID() const override { return m_guideID.uuidString(); }

    const KQFile::ModelID& variantID() const { return m_variantID; }
    // Whether the variant's primary alternate still has this guide.
    bool resolves() const;

    // 0 orientation, 1 position, 2 ultralight position, 3 black position, 4 weights linked.
    ScriptValue guideValue(int key) const;
    void setGuideValue(int key, const ScriptValue& value);

private:
    KQFile::ModelID m_variantID;
    platform::UUID m_guideID;
    ORVScriptingRegistry& m_scripting;
};

class ORVDashSegment final : public KQFileScripting::ScriptObject {
public:
    using ScriptValue = KQFileScripting::ScriptValue;

    ORVDashSegment(KQFile::ModelID shapeID, std::int64_t index, ORVScriptingRegistry& scripting);

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;

    const KQFile::ModelID& shapeID() const { return m_shapeID; }

    // 0 length, 1 ratio, 2 ultralight ratio, 3 black ratio, 4 ratio varies.
    ScriptValue dashValue(int key) const;
    void setDashValue(int key, const ScriptValue& value);

private:
    KQFile::ModelID m_shapeID;
    std::int64_t m_index;
    ORVScriptingRegistry& m_scripting;
};

// The guide element of variants and the dash-segment element and dash phase of shapes.
void addGuideElements(KQFileScripting::ScriptClass& variantClass);
void addDashElements(KQFileScripting::ScriptClass& shapeClass);

} // namespace OrvaneAppKit

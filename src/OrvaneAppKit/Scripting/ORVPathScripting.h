#pragma once

// The scripting objects of a path item's node structure: its subpaths and their points, found by
// identifier in the geometry of the weight the document presents. Every change is one edit named
// "Edit Path" that hands the changed path to the shape, which carries it to the other weights.

#include "KQFile/ModelID.h"
#include "KQFileScripting/ScriptObject.h"
#include "platform/foundation/UUID.h"

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit {

class ORVScriptingRegistry;

class ORVSubpath final : public KQFileScripting::ScriptObject {
public:
    using ScriptValue = KQFileScripting::ScriptValue;

    ORVSubpath(KQFile::ModelID shapeID, platform::UUID subpathID, ORVScriptingRegistry& scripting);

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;
    std::string uniqueID() const override { return m_subpathID.uuidString(); }

    const KQFile::ModelID& shapeID() const { return m_shapeID; }
    const platform::UUID& subpathID() const { return m_subpathID; }
    ORVScriptingRegistry& scripting() const { return m_scripting; }
    // Whether the shape still has a path with this subpath.
    bool resolves() const;

    ScriptValue scriptingClosed() const;
    void setScriptingClosed(const ScriptValue& value);

private:
    KQFile::ModelID m_shapeID;
    platform::UUID m_subpathID;
    ORVScriptingRegistry& m_scripting;
};

class ORVPathPoint final : public KQFileScripting::ScriptObject {
public:
    using ScriptValue = KQFileScripting::ScriptValue;

    ORVPathPoint(KQFile::ModelID shapeID, platform::UUID subpathID, platform::UUID nodeID,
        ORVScriptingRegistry& scripting);

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;
    std::string uniqueID() const override { return m_nodeID.uuidString(); }

    const KQFile::ModelID& shapeID() const { return m_shapeID; }
    const platform::UUID& subpathID() const { return m_subpathID; }
    const platform::UUID& nodeID() const { return m_nodeID; }
    ORVScriptingRegistry& scripting() const { return m_scripting; }
    // Whether the subpath still holds this node.
    bool resolves() const;

    // 0 x, 1 y, 2 in handle, 3 out handle, 4 handle kind, 5 corner radius.
    ScriptValue pointValue(int key) const;
    void setPointValue(int key, const ScriptValue& value);

private:
    KQFile::ModelID m_shapeID;
    platform::UUID m_subpathID;
    platform::UUID m_nodeID;
    ORVScriptingRegistry& m_scripting;
};

// The registry's one object for a subpath and for a path point, made on first use.
std::shared_ptr<ORVSubpath> scriptingSubpath(
    ORVScriptingRegistry& registry, const KQFile::ModelID& shapeID, const platform::UUID& subpathID);
std::shared_ptr<ORVPathPoint> scriptingPathPoint(ORVScriptingRegistry& registry,
    const KQFile::ModelID& shapeID, const platform::UUID& subpathID, const platform::UUID& nodeID);

// The subpath element of path items.
void addSubpathElements(KQFileScripting::ScriptClass& pathItemClass);

} // namespace OrvaneAppKit

#pragma once

// The scripting classes of groups and clip masks: canvas items that answer the keys their own
// model has (name, lock, visibility, offset as position, rotation, shear; a group's scale), give
// the base their colour override and unit fields for the paint, knockout, animation and tag keys,
// and list their contents as canvas-item elements, frontmost first.

#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"

namespace OrvaneAppKit {

class ORVGroup final : public ORVCanvasItem {
public:
    using ORVCanvasItem::ORVCanvasItem;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }

    std::shared_ptr<ORVFacade> scriptingContainer() const override;
    ScriptValue itemValue(ItemKey key) const override;
    void setItemValue(ItemKey key, const ScriptValue& value) override;
    std::optional<OrvaneCore::ColorOverride> colourOverride() const override;
    bool updateColourOverride(const std::function<void(OrvaneCore::ColorOverride&)>& change) override;
    std::optional<ScriptableUnit> scriptableUnit() const override;
    void performUnitEdit(const std::function<void(ScriptableUnit&)>& edit) override;

    // 0 for the horizontal factor, 1 for the vertical one.
    ScriptValue scaleValue(int axis) const;
    void setScaleValue(int axis, const ScriptValue& value);
    ScriptValue scriptingOverridesChildColors() const;
    void setScriptingOverridesChildColors(const ScriptValue& value);
};

class ORVClipMask final : public ORVCanvasItem {
public:
    using ORVCanvasItem::ORVCanvasItem;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }

    std::shared_ptr<ORVFacade> scriptingContainer() const override;
    ScriptValue itemValue(ItemKey key) const override;
    void setItemValue(ItemKey key, const ScriptValue& value) override;
    std::optional<OrvaneCore::ColorOverride> colourOverride() const override;
    bool updateColourOverride(const std::function<void(OrvaneCore::ColorOverride&)>& change) override;
    std::optional<ScriptableUnit> scriptableUnit() const override;
    void performUnitEdit(const std::function<void(ScriptableUnit&)>& edit) override;

    ScriptValue scriptingOverridesChildColors() const;
    void setScriptingOverridesChildColors(const ScriptValue& value);
};

} // namespace OrvaneAppKit

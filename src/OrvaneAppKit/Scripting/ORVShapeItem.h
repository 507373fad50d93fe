#pragma once

// The scripting class of a shape: every item key read from and written to the shape model itself
// (its own fill, stroke, knockout, flags and tags), with a settable size and bounds, the link of
// its geometry across the master weights, its per-weight bounds and its corner rounding style.
// Geometric keys work at the weight the document is edited in. The base of the shape kinds and
// of the text item.

#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneCore/Values/Weight.h"

namespace OrvaneCore {
class ShapeModel;
}
namespace platform {
struct Rect;
}

namespace OrvaneAppKit {

class ORVShapeItem : public ORVCanvasItem {
public:
    using ORVCanvasItem::ORVCanvasItem;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }

    std::shared_ptr<ORVFacade> scriptingContainer() const override;
    virtual OrvaneCore::Weight currentScriptingWeight() const;

    ScriptValue itemValue(ItemKey key) const override;
    void setItemValue(ItemKey key, const ScriptValue& value) override;

    ScriptValue scriptingGeometryLinked() const;
    void setScriptingGeometryLinked(const ScriptValue& value);
    ScriptValue scriptingHasPerWeightGeometry() const;
    ScriptValue scriptingUltralightBounds() const;
    ScriptValue scriptingBlackBounds() const;
    ScriptValue scriptingRoundingStyle() const;
    void setScriptingRoundingStyle(const ScriptValue& value);

protected:
    // The bounds of the untransformed geometry at the weight.
    platform::Rect boundsAt(const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight) const;
    // Maps the current bounds onto the target, reporting 1016 when they are empty in one direction.
    void resizeGeometry(OrvaneCore::ShapeModel& shape, const platform::Rect& target);
    // Runs the change on the shape as one scripting edit; reports -1728 when it is gone.
    void editShape(const std::function<void(OrvaneCore::ShapeModel&)>& change);

private:
    // The steps of setItemValue by the kind of value a key takes; those that answer whether they
    // took the key leave the others to the next step.
    void setPaintValue(ItemKey key, const ScriptValue& value);
    bool setDescriptionValue(ItemKey key, const ScriptValue& value);
    bool setGeometryValue(ItemKey key, const ScriptValue& value);
    bool setStrokeShapeValue(ItemKey key, const ScriptValue& value);
    bool setStrokeOrKnockoutWidth(ItemKey key, double number);
    void setFlagOrNumberValue(ItemKey key, double number);
};

} // namespace OrvaneAppKit

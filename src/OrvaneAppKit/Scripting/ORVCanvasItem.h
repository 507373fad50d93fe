#pragma once

// The scripting base of every item on an alternate's canvas (shapes of every kind, text, groups,
// clip masks). It declares every item key, so that every item class answers every key: a kind
// without a property answers missing value and refuses a set with -10006. It gives items their
// specifier (by unique ID among the canvas items of their container) and implements the paint
// keys over a colour override and the knockout, animation, shading-step and tag keys over a unit
// model, for the kinds that are not shapes.

#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KQFileScripting {
class ScriptClass;
}

namespace OrvaneAppKit {

// The unit fields groups and clip masks share with shapes, as scripts see them.
struct ScriptableUnit {
    OrvaneCore::Knockout knockout = OrvaneCore::Knockout::none();
    bool canPulse = false;
    bool canRotate = false;
    std::vector<std::string> tags;
    bool isValueDrivenShadingStep = false;
};

class ORVCanvasItem : public ORVFacade {
public:
    using ScriptValue = KQFileScripting::ScriptValue;

    // The item keys in declaration order.
    enum class ItemKey {
        name,
        locked,
        visible,
        xPosition,
        yPosition,
        width,
        height,
        bounds,
        rotation,
        xShear,
        yShear,
        monochromeFill,
        hierarchicalFill,
        multicolorFillKind,
        multicolorFillColor,
        multicolorFillSystemColor,
        monochromeStroke,
        hierarchicalStroke,
        multicolorStrokeKind,
        multicolorStrokeColor,
        multicolorStrokeSystemColor,
        strokeWidth,
        strokeWidthUltralight,
        strokeWidthBlack,
        strokeWidthVaries,
        lineCap,
        lineJoin,
        strokeAlignment,
        miterLimit,
        dashed,
        knockoutEnabled,
        knockoutWidth,
        knockoutWidthUltralight,
        knockoutWidthBlack,
        knockoutWidthVaries,
        pulseAnimation,
        rotateAnimation,
        variableShadingStep,
        tags,
        clipRole,
    };
    static const std::vector<std::pair<ItemKey, std::string>>& itemKeys();

    static constexpr const char* noSuchPropertyMessage
        = "This kind of canvas item doesn't have that property.";

    using ORVFacade::ORVFacade;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }

    // The scripting object of the item's direct container; none in the base.
    virtual std::shared_ptr<ORVFacade> scriptingContainer() const { return nullptr; }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> makeObjectSpecifier() const override;

    virtual ScriptValue itemValue(ItemKey key) const;
    virtual void setItemValue(ItemKey key, const ScriptValue& value);

    // Hooks of the kinds that are not shapes.
    virtual std::optional<OrvaneCore::ColorOverride> colourOverride() const { return std::nullopt; }
    // Applies the change to the model's colour override; false when the kind has none.
    virtual bool updateColourOverride(const std::function<void(OrvaneCore::ColorOverride&)>&)
    {
        return false;
    }
    virtual std::optional<ScriptableUnit> scriptableUnit() const { return std::nullopt; }
    // Applies the change to the unit model as one scripting edit; the base reports -10006.
    virtual void performUnitEdit(const std::function<void(ScriptableUnit&)>& edit);

    static void reportNoSuchProperty();

    // Shared with the shape class, which applies them to its own paints.
    static bool isFillPaintKey(ItemKey key);
    static bool isPaintKey(ItemKey key);
    static ScriptValue paintValue(ItemKey key, const OrvaneCore::Paint& paint);
    // Converts the value into the paint; the message when the value is refused.
    static std::optional<std::string> applyPaintValue(
        ItemKey key, const ScriptValue& value, OrvaneCore::Paint& paint);

protected:
    void setOverridePaint(ItemKey key, const ScriptValue& value);
    void setUnitValue(ItemKey key, const ScriptValue& value);
};

} // namespace OrvaneAppKit

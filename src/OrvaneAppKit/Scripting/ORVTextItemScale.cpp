// A text item's horizontal and vertical text scale, kept in its stored text geometry.

#include "KQFileScripting/ModelFacade.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVTextItem.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cmath>

namespace OrvaneAppKit {

namespace {

constexpr int textScaleMalformedValue = 1016;

} // namespace

KQFileScripting::ScriptValue ORVTextItem::scriptingScale(int axis) const
{
    return mainActorSync([&]() -> ScriptValue {
        const auto shape = model<OrvaneCore::ShapeModel>();
        if (!shape)
            return {};
        const auto geometry = shape->geometry();
        const auto* text = geometry.as<OrvaneCore::TextGeometry>();
        if (!text)
            return {};
        return axis == 0 ? text->scaleX : text->scaleY;
    });
}

void ORVTextItem::setScriptingScale(int axis, const ScriptValue& value)
{
    mainActorSync([&] {
        // Infinity passes "greater than 0" but would lay the text out without bounds.
        const auto number = value.number();
        if (!number || !std::isfinite(*number) || !(*number > 0)) {
            reportScriptError(textScaleMalformedValue, "Scale must be a positive number.");
            return;
        }
        editTextGeometry(
            [&](OrvaneCore::TextGeometry& text) { (axis == 0 ? text.scaleX : text.scaleY) = *number; });
    });
}

} // namespace OrvaneAppKit

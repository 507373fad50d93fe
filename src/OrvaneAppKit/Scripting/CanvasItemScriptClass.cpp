// The scripting class of canvas items, in a unit of its own because it gathers what answers for
// them: the item keys the item implements and the commands, which act on items and answer them.

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/CanvasItemCommands.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using ItemKey = ORVCanvasItem::ItemKey;

const ScriptClass& ORVCanvasItem::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVCanvasItem", &ScriptClass::root());
        for (const auto& [key, name] : itemKeys()) {
            const bool readOnly = key == ItemKey::width || key == ItemKey::height || key == ItemKey::bounds
                || key == ItemKey::clipRole;
            made.add(ScriptingBinding::keyed<ORVCanvasItem, ItemKey>(
                name, key, &ORVCanvasItem::itemValue, readOnly ? nullptr : &ORVCanvasItem::setItemValue));
        }
        addCanvasItemCommands(made);
        return made;
    }();
    return table;
}

} // namespace OrvaneAppKit

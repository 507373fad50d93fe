#include "OrvaneAppKit/Scripting/ORVShapeKinds.h"

#include "KQFileScripting/ScriptClass.h"

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;

#define ORVANE_SCRIPTING_SHAPE_KIND_TABLE(Kind)                                                              \
    const ScriptClass& Kind::classTable()                                                                    \
    {                                                                                                        \
        static const ScriptClass table(#Kind, &ORVShapeItem::classTable());                                  \
        return table;                                                                                        \
    }

ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVRectangle)
ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVOval)
ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVLine)
ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVPolygon)
ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVStar)
ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVWave)
ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVPathItem)
ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVInkItem)
ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVTextItem)

#undef ORVANE_SCRIPTING_SHAPE_KIND_TABLE

} // namespace OrvaneAppKit

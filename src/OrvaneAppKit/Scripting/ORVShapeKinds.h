#pragma once

// The scripting classes of the shape kinds, one per kind of stored geometry: rectangles (and
// rounded rectangles), ovals, lines, polygons, stars, waves, path items, ink items and text items.
// Each is a shape item whose class table adds what only its kind has.

#include "OrvaneAppKit/Scripting/ORVShapeItem.h"

namespace OrvaneAppKit {

#define ORVANE_SCRIPTING_SHAPE_KIND(Kind)                                                                    \
    class Kind final : public ORVShapeItem {                                                                 \
    public:                                                                                                  \
        using ORVShapeItem::ORVShapeItem;                                                                    \
        static const KQFileScripting::ScriptClass& classTable();                                             \
        const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }            \
    };

ORVANE_SCRIPTING_SHAPE_KIND(ORVRectangle)
ORVANE_SCRIPTING_SHAPE_KIND(ORVOval)
ORVANE_SCRIPTING_SHAPE_KIND(ORVLine)
ORVANE_SCRIPTING_SHAPE_KIND(ORVPolygon)
ORVANE_SCRIPTING_SHAPE_KIND(ORVStar)
ORVANE_SCRIPTING_SHAPE_KIND(ORVWave)
ORVANE_SCRIPTING_SHAPE_KIND(ORVPathItem)
ORVANE_SCRIPTING_SHAPE_KIND(ORVInkItem)
ORVANE_SCRIPTING_SHAPE_KIND(ORVTextItem)

#undef ORVANE_SCRIPTING_SHAPE_KIND

} // namespace OrvaneAppKit

#pragma once

// The scripting classes of the shape kinds, one per kind of stored geometry: rectangles (and
// rounded rectangles), ovals, lines, polygons, stars, waves, path items, ink items, and the
// text items of their own header. Each is a shape item whose class table adds what only its kind has.

#include "OrvaneAppKit/Scripting/ORVShapeItem.h"
#include "OrvaneAppKit/Scripting/ORVTextItem.h"

namespace OrvaneAppKit {

#define ORVANE_SCRIPTING_SHAPE_KIND(Kind)                                                                    \
    class Kind final : public ORVShapeItem {                                                                 \
    public:                                                                                                  \
        using ORVShapeItem::ORVShapeItem;                                                                    \
        static const KQFileScripting::ScriptClass& classTable();                                             \
        const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }            \
    };

// A kind with geometric keys of its own answers them through one accessor pair indexed by the
// kind's key.
#define ORVANE_SCRIPTING_SHAPE_KIND_WITH_KEYS(Kind)                                                          \
    class Kind final : public ORVShapeItem {                                                                 \
    public:                                                                                                  \
        using ORVShapeItem::ORVShapeItem;                                                                    \
        static const KQFileScripting::ScriptClass& classTable();                                             \
        const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }            \
        ScriptValue kindValue(int key) const;                                                                \
        void setKindValue(int key, const ScriptValue& value);                                                \
    };

ORVANE_SCRIPTING_SHAPE_KIND_WITH_KEYS(ORVRectangle)
ORVANE_SCRIPTING_SHAPE_KIND(ORVOval)
ORVANE_SCRIPTING_SHAPE_KIND_WITH_KEYS(ORVLine)
ORVANE_SCRIPTING_SHAPE_KIND_WITH_KEYS(ORVPolygon)
ORVANE_SCRIPTING_SHAPE_KIND_WITH_KEYS(ORVStar)
ORVANE_SCRIPTING_SHAPE_KIND_WITH_KEYS(ORVWave)
ORVANE_SCRIPTING_SHAPE_KIND(ORVPathItem)
ORVANE_SCRIPTING_SHAPE_KIND_WITH_KEYS(ORVInkItem)

#undef ORVANE_SCRIPTING_SHAPE_KIND_WITH_KEYS

#undef ORVANE_SCRIPTING_SHAPE_KIND

} // namespace OrvaneAppKit

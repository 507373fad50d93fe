// The style of one shape held as a value: its fill, its stroke and its knockout. The style copy
// command captures one and puts its JSON on the pasteboard; the paste command reads it back and
// applies it to every selected shape. Switches, geometry and the other unit settings are not part
// of a style.
#pragma once

#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "OrvaneCore/Values/ValueHashing.h"
#include "platform/foundation/Codable.h"

namespace OrvaneCore {

class ShapeModel;

struct ShapeStyleSnapshot {
    Paint fill;
    StrokeStyle stroke;
    Knockout knockout;

    // The shape's fill and stroke as it reads them, and its knockout (none when its text is empty
    // or unreadable).
    static ShapeStyleSnapshot of(const ShapeModel& shape);

    // Sets the shape's fill, stroke (with no paint on a text shape) and knockout, each through its
    // own change-tracked setter. A snapshot holding a non-finite number is refused whole.
    void apply(ShapeModel& shape) const;

    friend bool operator==(const ShapeStyleSnapshot&, const ShapeStyleSnapshot&) = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::ShapeStyleSnapshot> {
    std::size_t operator()(const OrvaneCore::ShapeStyleSnapshot& snapshot) const
    {
        return OrvaneCore::hashMembers(snapshot.fill, snapshot.stroke, snapshot.knockout);
    }
};

// {"fill": paint, "stroke": stroke, "knockout": knockout}; all three are required on reading and
// none falls back to a default.
template<> struct platform::Coding<OrvaneCore::ShapeStyleSnapshot> {
    static void encode(Encoder& encoder, const OrvaneCore::ShapeStyleSnapshot& value);
    static OrvaneCore::ShapeStyleSnapshot decode(const Decoder& decoder);
};

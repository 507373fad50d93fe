/*
 * Answers and changes the script properties that belong to one kind of shape, such as the corners
 * of a rectangle or the phase of a wave. The class tables, built on first use, bind property names
 * to small integer keys, and reads and writes arrive at kindValue and setKindValue with that key.
 * A read yields a missing value when the shape or the expected geometry is not there, apart from
 * the linked-corners flag, which falls back to true. Writes check the value before opening the
 * edit, so a refused value leaves the model untouched.
 */
#include "OrvaneAppKit/Scripting/ORVShapeKinds.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/ORVPathScripting.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"
#include "OrvaneCore/Geometry/WavePhase.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <cmath>
#include <initializer_list>

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptList;
using KQFileScripting::ScriptValue;
using KQFileScripting::scriptValueErrorNumber;
using OrvaneCore::CornerRadii;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

namespace {

// Reported where a number falls outside what the kind accepts. The tests that use it fold the
// no-number case into the range check, so a corner radius that is not a number gets this number
// too, not scriptValueErrorNumber.
constexpr int shapeKindRangeErrorNumber = 1016;

#define ORVANE_SCRIPTING_SHAPE_KIND_TABLE(Kind)                                                              \
    const ScriptClass& Kind::classTable()                                                                    \
    {                                                                                                        \
        static const ScriptClass table(#Kind, &ORVShapeItem::classTable());                                  \
        return table;                                                                                        \
    }

// Hands out keys by position: for ORVLine the first name gets 0 and the second 1, and the
// accessors of the kind test for those numbers. Inserting or reordering a name shifts the keys
// after it, so both accessors would have to be renumbered with it.
template<class Kind> ScriptClass shapeKindTable(const char* name, std::initializer_list<const char*> keys)
{
    ScriptClass made(name, &ORVShapeItem::classTable());
    int index = 0;
    for (const char* key : keys)
        made.add(ScriptingBinding::keyed<Kind, int>(key, index++, &Kind::kindValue, &Kind::setKindValue));
    return made;
}

// A list of exactly that many finite numbers; none for anything else (a value that is not finite
// would reach the model and break compiling and saving).
std::optional<std::vector<double>> shapeKindNumbers(const ScriptValue& value, std::size_t count)
{
    // The size is settled first, so callers can index the result up to count - 1 without a further
    // test. With count 2 a list of three is refused, and one bad element rejects the whole list
    // instead of being skipped.
    const auto* list = value.list();
    if (!list || list->size() != count)
        return std::nullopt;
    std::vector<double> numbers;
    for (const auto& each : *list) {
        const auto number = ScriptingValues::finiteNumber(each);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

// A whole number from the script, fractions cut toward zero; none for non-numbers.
std::optional<std::int64_t> shapeKindInteger(const ScriptValue& value)
{
    // The bound comes before the cast because converting a double outside the range of int64_t is
    // undefined. Truncation happens before the callers' range tests: 100.9 becomes 100 and passes
    // as a side count, while 2.9 becomes 2 and is refused.
    const auto number = ScriptingValues::finiteNumber(value);
    if (!number || std::fabs(*number) > 1e15)
        return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(*number));
}

// The one route by which the setters in this namespace reach the model; without a model no edit is
// opened. The change functions capture the setter's locals by reference, so withScriptingEdit has
// to run them before it returns.
void shapeKindEdit(ORVShapeItem& item, const std::function<void(ShapeModel&)>& change)
{
    auto shape = item.requireModel<ShapeModel>();
    if (shape)
        item.withScriptingEdit([&] { change(*shape); });
}

// Clockwise from the top left. ORVRectangle::setKindValue fills CornerRadii by position from such
// a list, so the two orders must agree for a list that was read to go back to the same corners.
ScriptValue shapeKindRadii(const CornerRadii& corners)
{
    return ScriptList {corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft};
}

} // namespace

ORVANE_SCRIPTING_SHAPE_KIND_TABLE(ORVOval)

const ScriptClass& ORVPathItem::classTable()
{
    // The subpath elements have to be added before the table becomes const, so it is filled inside
    // a lambda instead of by the macro. The static is initialised once, on the first call.
    static const ScriptClass table = [] {
        ScriptClass made("ORVPathItem", &ORVShapeItem::classTable());
        addSubpathElements(made);
        return made;
    }();
    return table;
}

#undef ORVANE_SCRIPTING_SHAPE_KIND_TABLE

// Rectangles: 0 corner radius, 1 corner radii, 2 corners linked.

const ScriptClass& ORVRectangle::classTable()
{
    static const ScriptClass table = shapeKindTable<ORVRectangle>(
        "ORVRectangle", {"scriptingCornerRadius", "scriptingCornerRadii", "scriptingCornersLinked"});
    return table;
}

// A plain rectangle answers as if it had zero radii, so a script need not tell the two stored
// forms apart. Key 2 is answered before the null check because it has a default for a shape that
// is gone.
ScriptValue ORVRectangle::kindValue(int key) const
{
    auto shape = model<ShapeModel>();
    if (key == 2)
        return shape ? shape->cornersLinked() : true;
    if (!shape)
        return {};
    const auto geometry = shape->geometry();
    if (geometry.as<ShapeGeometry::Rectangle>())
        return key == 0 ? ScriptValue(0.0) : ScriptValue(ScriptList {0.0, 0.0, 0.0, 0.0});
    const auto* rounded = geometry.as<ShapeGeometry::RoundedRectangle>();
    if (!rounded)
        return {};
    const auto& c = rounded->corners;
    if (key == 1)
        return shapeKindRadii(c);
    // One radius can stand for the shape only if the four agree: 4, 4, 4, 4 reads as 4, while 4,
    // 4, 4, 6 reads as a missing value and has to be read through key 1.
    const bool equal
        = c.topLeft == c.topRight && c.topRight == c.bottomRight && c.bottomRight == c.bottomLeft;
    return equal ? ScriptValue(c.topLeft) : ScriptValue {};
}

void ORVRectangle::setKindValue(int key, const ScriptValue& value)
{
    if (key == 2) {
        const bool flag = value.flag().value_or(false);
        shapeKindEdit(*this, [&](ShapeModel& shape) { shape.setCornersLinked(flag); });
        return;
    }
    // Keys 0 and 1 both end in a full set of four radii, so a single edit below serves both.
    CornerRadii corners;
    if (key == 0) {
        const auto radius = ScriptingValues::finiteNumber(value);
        if (!radius || *radius < 0) {
            reportScriptError(shapeKindRangeErrorNumber, "Corner radius must be zero or more.");
            return;
        }
        corners = CornerRadii::uniform(*radius);
    } else {
        const auto radii = shapeKindNumbers(value, 4);
        if (!radii) {
            reportScriptError(scriptValueErrorNumber, "Corner radii must be a list of four numbers.");
            return;
        }
        corners = CornerRadii {(*radii)[0], (*radii)[1], (*radii)[2], (*radii)[3], std::nullopt};
    }
    // Square corners are stored as a plain rectangle, not as a rounded one with zero radii. Radius
    // 0 turns a rounded rectangle into a plain one with the same frame, radius 8 does the reverse,
    // and radius 0 on a plain rectangle returns the geometry as it was.
    const bool allZero = corners.topLeft == 0 && corners.topRight == 0 && corners.bottomRight == 0
        && corners.bottomLeft == 0;
    shapeKindEdit(*this, [&](ShapeModel& shape) {
        // The callback receives one geometry and returns its replacement. The frame comes from the
        // geometry received, so the edit changes corners and not position or size; a geometry of
        // neither form is handed back as it is.
        shape.editGeometryPerWeight(currentScriptingWeight(), [&](const ShapeGeometry& geometry) {
            if (const auto* rounded = geometry.as<ShapeGeometry::RoundedRectangle>())
                return allZero ? ShapeGeometry::rectangle(rounded->frame)
                               : ShapeGeometry::roundedRectangle(rounded->frame, corners);
            if (const auto* plain = geometry.as<ShapeGeometry::Rectangle>())
                return allZero ? geometry : ShapeGeometry::roundedRectangle(plain->frame, corners);
            return geometry;
        });
    });
}

// Lines: 0 start point, 1 end point.

const ScriptClass& ORVLine::classTable()
{
    static const ScriptClass table
        = shapeKindTable<ORVLine>("ORVLine", {"scriptingStartPoint", "scriptingEndPoint"});
    return table;
}

ScriptValue ORVLine::kindValue(int key) const
{
    auto shape = model<ShapeModel>();
    if (!shape)
        return {};
    // A local copy that line points into, so it must stay in scope until the coordinates have been
    // put in the list.
    const auto geometry = shape->geometry(currentScriptingWeight());
    const auto* line = geometry.as<ShapeGeometry::Line>();
    if (!line)
        return {};
    const auto& point = key == 0 ? line->start : line->end;
    return ScriptList {point.x, point.y};
}

void ORVLine::setKindValue(int key, const ScriptValue& value)
{
    const auto point = shapeKindNumbers(value, 2);
    if (!point) {
        reportScriptError(scriptValueErrorNumber, "A point must be an {x, y} pair.");
        return;
    }
    shapeKindEdit(*this, [&](ShapeModel& shape) {
        shape.editGeometryPerWeight(currentScriptingWeight(), [&](const ShapeGeometry& geometry) {
            // A script supplies one end, so the other is taken from the geometry being replaced.
            // For a line from (0, 0) to (10, 5), key 1 with {20, 5} gives a line from (0, 0) to
            // (20, 5).
            const auto* line = geometry.as<ShapeGeometry::Line>();
            if (!line)
                return geometry;
            const platform::Point given {(*point)[0], (*point)[1]};
            return key == 0 ? ShapeGeometry::line(given, line->end) : ShapeGeometry::line(line->start, given);
        });
    });
}

// Polygons: 0 side count, 1 corner radius, 2 corners linked, 3 angle.

const ScriptClass& ORVPolygon::classTable()
{
    static const ScriptClass table = shapeKindTable<ORVPolygon>("ORVPolygon",
        {"scriptingSideCount", "scriptingCornerRadius", "scriptingCornersLinked", "scriptingPolygonAngle"});
    return table;
}

ScriptValue ORVPolygon::kindValue(int key) const
{
    auto shape = model<ShapeModel>();
    if (key == 2)
        return shape ? shape->cornersLinked() : true;
    if (!shape)
        return {};
    if (key == 1) {
        // This helper can come back empty, which reads as a missing value. Side count and angle
        // are read from the stored polygon directly.
        const auto radius = OrvaneCore::uniformCornerRadius(*shape, currentScriptingWeight());
        return radius ? ScriptValue(*radius) : ScriptValue {};
    }
    const auto geometry = shape->geometry();
    const auto* polygon = geometry.as<ShapeGeometry::RegularPolygon>();
    if (!polygon)
        return {};
    return key == 0 ? ScriptValue(polygon->sides) : ScriptValue(polygon->rotation);
}

// Side count and the link flag are set without naming a weight, whereas corner radius and angle
// are passed the current scripting weight.
void ORVPolygon::setKindValue(int key, const ScriptValue& value)
{
    switch (key) {
    case 0: {
        const auto sides = shapeKindInteger(value);
        if (!sides || *sides < 3 || *sides > 100) {
            reportScriptError(shapeKindRangeErrorNumber, "A polygon needs between 3 and 100 sides.");
            return;
        }
        shapeKindEdit(
            *this, [&](ShapeModel& shape) { OrvaneCore::setPolygonSidesAcrossWeights(shape, *sides); });
        return;
    }
    case 1: {
        const auto radius = ScriptingValues::finiteNumber(value);
        if (!radius || *radius < 0) {
            reportScriptError(shapeKindRangeErrorNumber, "Corner radius must be zero or more.");
            return;
        }
        shapeKindEdit(*this, [&](ShapeModel& shape) {
            OrvaneCore::setCornerRadiusGoverned(shape, *radius, currentScriptingWeight());
        });
        return;
    }
    case 2: {
        const bool flag = value.flag().value_or(false);
        shapeKindEdit(*this, [&](ShapeModel& shape) { shape.setCornersLinked(flag); });
        return;
    }
    // Key 3 lands here. No range is imposed and nothing is wrapped, so 370 or -30 is stored as
    // given.
    default: {
        const auto angle = ScriptingValues::finiteNumber(value);
        if (!angle) {
            reportScriptError(scriptValueErrorNumber, "The angle must be a number.");
            return;
        }
        shapeKindEdit(*this, [&](ShapeModel& shape) {
            shape.editGeometryPerWeight(currentScriptingWeight(), [&](const ShapeGeometry& geometry) {
                // The geometry passed in is const, so a copy is changed and returned. If it is not
                // a regular polygon, the copy goes back unaltered.
                auto changed = geometry;
                if (auto* polygon = changed.as<ShapeGeometry::RegularPolygon>())
                    polygon->rotation = *angle;
                return changed;
            });
        });
        return;
    }
    }
}

// Stars: 0 point count, 1 inner radius, 2 curvature, 3 point rounding, 4 notch rounding, 5 angle.

const ScriptClass& ORVStar::classTable()
{
    static const ScriptClass table = shapeKindTable<ORVStar>("ORVStar",
        {"scriptingPointCount", "scriptingInnerRadius", "scriptingCurvature", "scriptingPointRounding",
            "scriptingNotchRounding", "scriptingStarAngle"});
    return table;
}

ScriptValue ORVStar::kindValue(int key) const
{
    auto shape = model<ShapeModel>();
    // A missing shape and an empty result from the star lookup are folded into one empty optional,
    // so a single test covers both.
    const auto star = shape ? OrvaneCore::star(*shape, currentScriptingWeight()) : std::nullopt;
    if (!star)
        return {};
    switch (key) {
    case 0:
        // The braces make a narrowing conversion a compile error, so the count reaches the script
        // as a whole number without loss.
        return std::int64_t {star->points};
    case 1:
        return star->innerRatio;
    case 2:
        return star->curvature;
    case 3:
        return star->pointRadius;
    case 4:
        return star->notchRadius;
    default:
        return star->rotation;
    }
}

// Point count is dealt with first because it needs a whole number and its own model call. Keys 1
// to 5 share one number check and one edit, and the switch inside the edit picks the field.
void ORVStar::setKindValue(int key, const ScriptValue& value)
{
    if (key == 0) {
        const auto points = shapeKindInteger(value);
        if (!points || *points < 3 || *points > 100) {
            reportScriptError(shapeKindRangeErrorNumber, "A star needs between 3 and 100 points.");
            return;
        }
        shapeKindEdit(
            *this, [&](ShapeModel& shape) { OrvaneCore::setStarPointsAcrossWeights(shape, *points); });
        return;
    }
    const auto number = ScriptingValues::finiteNumber(value);
    struct Limits {
        double low;
        double high;
        const char* message;
    };
    // Rows are indexed by key, so row 0 is a filler: key 0 has returned by now. There is no row
    // for key 5, which is why the angle is tested before the table is consulted. Limits are
    // inclusive: an inner radius of 0.95 passes and 0.96 is refused. INFINITY stands for no upper
    // limit.
    static const Limits limits[] = {
        {0, 0, ""},
        {0.05, 0.95, "Inner radius must be between 0.05 and 0.95."},
        {0, 0.6, "Curvature must be between 0 and 0.6."},
        {0, INFINITY, "Point rounding must be zero or more."},
        {0, INFINITY, "Notch rounding must be zero or more."},
    };
    if (key == 5) {
        if (!number) {
            reportScriptError(scriptValueErrorNumber, "The angle must be a number.");
            return;
        }
    } else if (!number || *number < limits[key].low || *number > limits[key].high) {
        reportScriptError(shapeKindRangeErrorNumber, limits[key].message);
        return;
    }
    // Both branches above return when there is no number, so it can be dereferenced here whichever
    // key was given.
    shapeKindEdit(*this, [&](ShapeModel& shape) {
        OrvaneCore::editStarGoverned(shape, currentScriptingWeight(), [&](OrvaneCore::StarGeometry& star) {
            switch (key) {
            case 1:
                star.innerRatio = *number;
                break;
            case 2:
                star.curvature = *number;
                break;
            case 3:
                star.pointRadius = *number;
                break;
            case 4:
                star.notchRadius = *number;
                break;
            default:
                star.rotation = *number;
                break;
            }
        });
    });
}

// Waves: 0 cycles, 1 phase, 2 flatness.

const ScriptClass& ORVWave::classTable()
{
    static const ScriptClass table
        = shapeKindTable<ORVWave>("ORVWave", {"scriptingCycles", "scriptingWavePhase", "scriptingFlatness"});
    return table;
}

ScriptValue ORVWave::kindValue(int key) const
{
    auto shape = model<ShapeModel>();
    const auto wave = shape ? OrvaneCore::wave(*shape, currentScriptingWeight()) : std::nullopt;
    if (!wave)
        return {};
    if (key == 0)
        return wave->cycles();
    // The phase leaves as an enumeration code, through the same mapping that setKindValue uses in
    // the other direction.
    if (key == 1)
        return ScriptValue::code(ScriptingEnums::wavePhase().code(wave->phase));
    return wave->flatness;
}

void ORVWave::setKindValue(int key, const ScriptValue& value)
{
    if (key == 1) {
        // Two steps can fail: the value may hold no code, or the code may match no phase. Both
        // leave phase empty and end in the same error.
        const auto code = value.code32();
        const auto phase = code ? ScriptingEnums::wavePhase().value(*code) : std::nullopt;
        if (!phase) {
            reportScriptError(
                scriptValueErrorNumber, "Wave phase must be crest, falling, trough, or rising.");
            return;
        }
        shapeKindEdit(
            *this, [&](ShapeModel& shape) { OrvaneCore::setWavePhaseAcrossWeights(shape, *phase); });
        return;
    }
    const auto number = value.number();
    if (key == 0) {
        // Written as a negation so that a not-a-number value, for which > 0 is false, is refused
        // along with zero and negative numbers.
        if (!number || !(*number > 0)) {
            reportScriptError(shapeKindRangeErrorNumber, "A wave needs more than zero cycles.");
            return;
        }
        // The model is given quarter cycles, not cycles, so the number is converted here before
        // the edit opens.
        const auto quarterCycles = OrvaneCore::WaveGeometry::quarterCyclesForCycles(*number);
        shapeKindEdit(*this,
            [&](ShapeModel& shape) { OrvaneCore::setWaveQuarterCyclesAcrossWeights(shape, quarterCycles); });
        return;
    }
    // The negated form again keeps out not-a-number values. Both bounds are accepted: 0.505 and
    // 0.782 pass, 0.5 and 0.8 do not.
    if (!number || !(*number >= 0.505 && *number <= 0.782)) {
        reportScriptError(shapeKindRangeErrorNumber, "Flatness must be between 0.505 and 0.782.");
        return;
    }
    shapeKindEdit(*this, [&](ShapeModel& shape) {
        OrvaneCore::setWaveFlatnessGoverned(shape, *number, currentScriptingWeight());
    });
}

// Ink: 0 smoothing.

const ScriptClass& ORVInkItem::classTable()
{
    static const ScriptClass table = shapeKindTable<ORVInkItem>("ORVInkItem", {"scriptingSmoothing"});
    return table;
}

// The key goes unnamed because the table has a single entry, so there is nothing to choose
// between.
ScriptValue ORVInkItem::kindValue(int) const
{
    auto shape = model<ShapeModel>();
    if (!shape)
        return {};
    const auto geometry = shape->geometry();
    const auto* ink = geometry.as<OrvaneCore::RetainedInkGeometry>();
    return ink ? ScriptValue(ink->smoothing) : ScriptValue {};
}

void ORVInkItem::setKindValue(int, const ScriptValue& value)
{
    const auto number = value.number();
    // Not-a-number is refused by name because it would fail both comparisons below and be stored
    // as it is.
    if (!number || std::isnan(*number)) {
        reportScriptError(scriptValueErrorNumber, "Smoothing must be a number.");
        return;
    }
    // Input out of range is clamped, not refused as it is for flatness or corner radius: -3
    // becomes 0, 0.4 stays and 7 becomes 1. Infinities land on the nearer end.
    const double smoothing = *number <= 0 ? 0.0 : (*number > 1 ? 1.0 : *number);
    shapeKindEdit(*this, [&](ShapeModel& shape) {
        // The change is made to a local copy and takes effect through setGeometry, so nothing is
        // written back when the shape does not hold ink.
        auto geometry = shape.geometry();
        if (auto* ink = geometry.as<OrvaneCore::RetainedInkGeometry>()) {
            ink->smoothing = smoothing;
            shape.setGeometry(geometry);
        }
    });
}

} // namespace OrvaneAppKit

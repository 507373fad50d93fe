// Provisional shape items made by the drawing tools and the pen before any model exists.
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"

#include <algorithm>

namespace OrvaneAppKit {

using OrvaneCore::ShapeGeometry;

namespace {

// Provisional shapes are built inside this 0 to 1 square. unitCentre and unitRadii describe the
// ellipse that just fills it, so the three constants have to change together.
constexpr platform::Rect unitBox = platform::Rect::make(0, 0, 1, 1);
constexpr platform::Point unitCentre {0.5, 0.5};
constexpr platform::Size unitRadii {0.5, 0.5};
constexpr double newRoundedRectangleRadius = 8;

// defaultFill and defaultStroke both branch on this test, in opposite directions, so a tool starts
// with either a fill or a stroke and not with both.
bool isDrawingTool(ToolKind tool)
{
    return isShapeTool(tool) || tool == ToolKind::pen || tool == ToolKind::pencil;
}

// The count is brought into range before the geometry is made: 2 sides become 3, and anything
// above maxPolygonSides becomes that maximum.
ShapeGeometry unitPolygon(std::int64_t sides)
{
    return ShapeGeometry::regularPolygon(
        unitCentre, unitRadii, std::clamp<std::int64_t>(sides, 3, ShapeGeometry::maxPolygonSides), 0);
}

ShapeGeometry unitStar(std::int64_t points, double innerRatio, double curvature)
{
    // Clamping happens on the 64-bit value, before the cast to int, so a very large count ends at
    // maxPoints instead of being cut down to an unrelated number. The ratio and curvature are
    // passed on as given.
    const auto clamped
        = static_cast<int>(std::clamp<std::int64_t>(points, 3, OrvaneCore::StarGeometry::maxPoints));
    return ShapeGeometry::star(
        OrvaneCore::StarGeometry::make(unitCentre, unitRadii, clamped, innerRatio, curvature));
}

ShapeGeometry unitWave(std::int64_t quarterCycles, OrvaneCore::WavePhase phase)
{
    // At least one quarter cycle is kept, so 0 or a negative count gives 1.
    const std::int64_t clamped
        = std::clamp<std::int64_t>(quarterCycles, 1, OrvaneCore::WaveGeometry::maxQuarterCycles);
    return ShapeGeometry::wave(
        OrvaneCore::WaveGeometry::make(unitBox, clamped, phase, OrvaneCore::WaveGeometry::sineFlatness));
}

// Only the arguments that belong to the chosen tool are read; the rest are ignored. A tool without
// a case of its own gets the plain rectangle.
ShapeGeometry unitGeometry(ToolKind tool, std::int64_t polygonSides, std::int64_t waveQuarterCycles,
    OrvaneCore::WavePhase wavePhase, std::int64_t starPoints, double starInnerRatio, double starCurvature)
{
    switch (tool) {
    case ToolKind::roundedRectangle:
        return ShapeGeometry::roundedRectangle(unitBox, OrvaneCore::CornerRadii::uniform(0.2));
    case ToolKind::ellipse:
        return ShapeGeometry::ellipse(unitBox);
    case ToolKind::line:
        return ShapeGeometry::line({0, 0}, {1, 1});
    case ToolKind::polygon:
        return unitPolygon(polygonSides);
    case ToolKind::star:
        return unitStar(starPoints, starInnerRatio, starCurvature);
    case ToolKind::wave:
        return unitWave(waveQuarterCycles, wavePhase);
    default:
        return ShapeGeometry::rectangle(unitBox);
    }
}

} // namespace

// The frame starts with no size at the given point while the geometry already fills the unit
// square, so the shape is fully described before it has any extent.
ShapeItem::ShapeItem(ToolKind creating, platform::Point at, platform::UUID parentContainerID,
    std::int64_t polygonSides, std::int64_t waveQuarterCycles, OrvaneCore::WavePhase wavePhase,
    std::int64_t starPoints, double starInnerRatio, double starCurvature)
    : LayoutItem(platform::UUID::random(), platform::Rect::make(at.x, at.y, 0, 0), parentContainerID)
    , m_creationKind(creating)
    , m_baseGeometry(unitGeometry(
          creating, polygonSides, waveQuarterCycles, wavePhase, starPoints, starInnerRatio, starCurvature))
{
    // The bounds are a stored copy of what the geometry reports, so they must be taken again
    // whenever m_baseGeometry is replaced.
    m_baseBounds = m_baseGeometry.bounds();
    m_cornersLinked = creating != ToolKind::line && creating != ToolKind::pen;
    m_provisionalFill = defaultFill(creating);
    m_provisionalStroke = defaultStroke(creating);
    // This radius is held apart from the geometry, whose own corners were built with 0.2 in the
    // unit square.
    if (creating == ToolKind::roundedRectangle)
        m_cornerRadii = OrvaneCore::CornerRadii::uniform(newRoundedRectangleRadius);
    // Both ends begin at the same point, so a new line has zero length.
    if (creating == ToolKind::line) {
        m_lineStart = at;
        m_lineEnd = at;
    }
    setProvisional(true);
}

// Unlike the other constructor, this one keeps its node at the actual start point, not in the unit
// square. The path begins as one open subpath holding a single node.
ShapeItem::ShapeItem(PenPathStart penPathStartingAt, platform::UUID parentContainerID)
    : LayoutItem(platform::UUID::random(),
        platform::Rect::make(penPathStartingAt.point.x, penPathStartingAt.point.y, 0, 0), parentContainerID)
    , m_creationKind(ToolKind::pen)
{
    KQCanvasPaths::PathNode node;
    node.id = platform::UUID::random();
    node.point = penPathStartingAt.point;
    KQCanvasPaths::PathGeometry path;
    // The node and the subpath get separate random ids, because selection and editing look up both
    // kinds by id.
    path.subpaths.push_back({platform::UUID::random(), {node}, false});
    m_baseGeometry = ShapeGeometry::path(std::move(path));
    m_baseBounds = m_baseGeometry.bounds();
    m_provisionalFill = std::nullopt;
    m_provisionalStroke = defaultStroke(ToolKind::pen);
    setProvisional(true);
}

std::optional<OrvaneCore::Paint> ShapeItem::defaultFill(ToolKind tool)
{
    if (isDrawingTool(tool))
        return std::nullopt;
    return OrvaneCore::Paint::defaultPaint();
}

std::optional<OrvaneCore::StrokeStyle> ShapeItem::defaultStroke(ToolKind tool)
{
    if (!isDrawingTool(tool))
        return std::nullopt;
    return OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(),
        OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round,
        10, std::nullopt, KQCanvasCore::StrokeAlignment::center, std::nullopt, true);
}

// Shared last step of the three provisional setters. The bounds are refreshed before
// reviseGeometry runs, so that call finds geometry and bounds in agreement.
void ShapeItem::setUnitGeometry(const ShapeGeometry& geometry)
{
    m_baseGeometry = geometry;
    m_baseBounds = m_baseGeometry.bounds();
    reviseGeometry();
}

void ShapeItem::setProvisionalPolygonSides(std::optional<std::int64_t> sides)
{
    // An expired model pointer also covers an item that never had a model. Once a live model is
    // attached, or if the geometry is not a regular polygon, the request is ignored.
    if (!sides || !m_model.expired() || !m_baseGeometry.as<ShapeGeometry::RegularPolygon>())
        return;
    setUnitGeometry(unitPolygon(*sides));
}

void ShapeItem::setProvisionalStarPoints(std::optional<std::int64_t> points)
{
    const auto* star = m_baseGeometry.as<OrvaneCore::StarGeometry>();
    if (!points || !m_model.expired() || !star)
        return;
    // The star pointer looks into m_baseGeometry. unitStar reads the ratio and curvature and
    // builds a new value first, and only then is the old geometry overwritten.
    setUnitGeometry(unitStar(*points, star->innerRatio, star->curvature));
}

void ShapeItem::setProvisionalWaveQuarterCycles(std::optional<std::int64_t> quarterCycles)
{
    const auto* wave = m_baseGeometry.as<OrvaneCore::WaveGeometry>();
    if (!quarterCycles || !m_model.expired() || !wave)
        return;
    // Only the number of quarter cycles changes; the phase is carried over from the current wave.
    setUnitGeometry(unitWave(*quarterCycles, wave->phase));
}

} // namespace OrvaneAppKit

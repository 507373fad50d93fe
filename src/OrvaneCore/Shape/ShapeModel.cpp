#include "OrvaneCore/Shape/ShapeModel.h"

#include "OrvaneCore/Document/ContainerObjectFields.h"

#include <array>

namespace OrvaneCore {

namespace {

// The sorted-key JSON of a text geometry begins so.
constexpr std::string_view textGeometryPrefix = "{\"text\"";

bool isRectangular(const ShapeGeometry& geometry)
{
    return geometry.kind() == ShapeGeometry::Kind::rectangle
        || geometry.kind() == ShapeGeometry::Kind::roundedRectangle;
}

bool hasNoFill(const ShapeGeometry& geometry)
{
    return geometry.kind() == ShapeGeometry::Kind::line || geometry.kind() == ShapeGeometry::Kind::wave;
}

} // namespace

const FieldTable<ShapeFields>& ShapeModel::fieldTable()
{
    using F = ShapeFields;
    static const FieldTable<F> table {canvasObjectFieldTable(),
        {
            field("name", &F::name),
            field("canPulse", &F::canPulse),
            field("canRotate", &F::canRotate),
            field("isValueDrivenShadingStep", &F::isValueDrivenShadingStep),
            field("anchorPoint", &F::anchorPoint),
            field("linkGeometryAcrossWeights", &F::linkGeometryAcrossWeights),
            field("linkDashRatiosAcrossWeights", &F::linkDashRatiosAcrossWeights),
            field("hasFill", &F::hasFill),
            field("hasStroke", &F::hasStroke),
            field("cornersLinked", &F::cornersLinked),
            field("cornerStyle", &F::cornerStyle),
            field("tags", &F::tags),
            jsonField("geometryJSON", &F::geometryJSON),
            jsonField("fillJSON", &F::fillJSON),
            jsonField("strokeJSON", &F::strokeJSON),
            jsonField("knockoutJSON", &F::knockoutJSON),
            jsonField("weightValuesJSON", &F::weightValuesJSON),
        }};
    return table;
}

StrokeStyle ShapeModel::defaultStroke()
{
    return StrokeStyle(Paint::noneEverywhere(), StrokeStyle::defaultWidths(), StrokeCap::round,
        StrokeJoin::round, 10, std::nullopt, StrokeAlignment::center, std::nullopt, true);
}

platform::Point ShapeModel::anchorFractions() const
{
    return OrvaneCore::anchorFractions(m_fields.anchorPoint);
}

bool ShapeModel::isTextShape() const
{
    return m_fields.geometryJSON.text().starts_with(textGeometryPrefix);
}

std::string_view ShapeModel::caseName(const ShapeGeometry& geometry)
{
    static constexpr std::array<std::string_view, 10> names {"rectangle", "roundedRectangle", "ellipse",
        "line", "regularPolygon", "path", "text", "retainedInk", "wave", "star"};
    return names[geometry.payload.index()];
}

ShapeGeometry ShapeModel::geometry() const
{
    return readJSON<ShapeGeometry>(&ShapeFields::geometryJSON).value_or(defaultGeometry());
}

void ShapeModel::setGeometry(const ShapeGeometry& value)
{
    storeGeometry(value);
}

bool ShapeModel::storeGeometry(const ShapeGeometry& value)
{
    const auto previous = readJSON<ShapeGeometry>(&ShapeFields::geometryJSON);
    const bool wasRectangular = previous && isRectangular(*previous);
    if (!setJSON(&ShapeFields::geometryJSON, value))
        return false;
    if (isRectangular(value) && !wasRectangular)
        setCornersLinked(true);
    if (!value.supportsStrokeAlignment())
        centreStrokeAlignment();
    if (hasNoFill(value)) {
        const auto fill = readJSON<Paint>(&ShapeFields::fillJSON);
        if (fill && !fill->isNoneEverywhere())
            setJSON(&ShapeFields::fillJSON, Paint::noneEverywhere());
    }
    if (value.kind() == ShapeGeometry::Kind::text) {
        auto stroke = readJSON<StrokeStyle>(&ShapeFields::strokeJSON);
        if (stroke && !stroke->paint.isNoneEverywhere()) {
            stroke->paint = Paint::noneEverywhere();
            setJSON(&ShapeFields::strokeJSON, *stroke);
        }
    }
    return true;
}

void ShapeModel::centreStrokeAlignment()
{
    StrokeStyle current = stroke();
    if (current.alignment == StrokeAlignment::center)
        return;
    current.alignment = StrokeAlignment::center;
    setJSON(&ShapeFields::strokeJSON, current);
}

Paint ShapeModel::fill() const
{
    const Paint stored = readJSON<Paint>(&ShapeFields::fillJSON).value_or(Paint::noneEverywhere());
    if (stored.isNoneEverywhere())
        return stored;
    const auto shape = readJSON<ShapeGeometry>(&ShapeFields::geometryJSON);
    if (shape && hasNoFill(*shape))
        return Paint::noneEverywhere();
    return stored;
}

void ShapeModel::setFill(const Paint& value)
{
    const auto shape = readJSON<ShapeGeometry>(&ShapeFields::geometryJSON);
    setJSON(&ShapeFields::fillJSON, shape && hasNoFill(*shape) ? Paint::noneEverywhere() : value);
}

StrokeStyle ShapeModel::stroke() const
{
    // The default is built only when nothing is stored: a getter read for every selected shape.
    std::optional<StrokeStyle> read = readJSON<StrokeStyle>(&ShapeFields::strokeJSON);
    StrokeStyle stored = read ? std::move(*read) : defaultStroke();
    if (isTextShape())
        stored.paint = Paint::noneEverywhere();
    return stored;
}

void ShapeModel::setStroke(const StrokeStyle& value)
{
    if (!isTextShape()) {
        setJSON(&ShapeFields::strokeJSON, value);
        return;
    }
    StrokeStyle unpainted = value;
    unpainted.paint = Paint::noneEverywhere();
    setJSON(&ShapeFields::strokeJSON, unpainted);
}

Knockout ShapeModel::knockout() const
{
    return readJSON<Knockout>(&ShapeFields::knockoutJSON).value_or(Knockout::none());
}

void ShapeModel::setKnockout(const Knockout& value)
{
    setJSON(&ShapeFields::knockoutJSON, value);
}

} // namespace OrvaneCore

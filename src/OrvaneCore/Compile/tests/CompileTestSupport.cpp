#include "OrvaneCore/Compile/tests/CompileTestSupport.h"

#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneCore::CompileTestSupport {

KQFile::ModelID shapeID()
{
    return KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
}

KQFile::ModelID groupID()
{
    return KQFile::ModelID::random(KQFile::ModelType("GroupModel"));
}

SnapshotShape snapshotShape(const std::string& name, const ShapeGeometry& geometry)
{
    std::map<Weight, ShapeGeometry> geometryByWeight;
    for (Weight weight : allWeights)
        geometryByWeight.emplace(weight, geometry);
    return SnapshotShape {shapeID(), name, geometry, std::move(geometryByWeight), CornerStyle::circular,
        Paint::defaultPaint(), ShapeModel::defaultStroke(), true, true, Knockout::none(), false, false, {},
        false, PerWeight<platform::AffineTransform>::repeating({}), {}, false};
}

CompiledLayer layerWith(const platform::GraphicsPath& outline, const Paint& paint)
{
    CompiledLayer layer;
    for (Weight weight : allWeights)
        layer.pathsByWeight.emplace(weight, outline);
    layer.paint = paint;
    return layer;
}

} // namespace OrvaneCore::CompileTestSupport

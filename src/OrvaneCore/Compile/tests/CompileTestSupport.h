// Hand-made compile inputs for the tests of the layer assembly stages: snapshot shapes and
// compiled layers with just the fields a test cares about.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "platform/graphics/GraphicsPath.h"

#include <string>

namespace OrvaneCore::CompileTestSupport {

KQFile::ModelID shapeID();
KQFile::ModelID groupID();

// A visible shape with the default stroke, its geometry the same at every weight.
SnapshotShape snapshotShape(
    const std::string& name, const ShapeGeometry& geometry = ShapeGeometry::rectangle({{0, 0}, {10, 10}}));

// A layer with the same outline at every weight.
CompiledLayer layerWith(const platform::GraphicsPath& outline, const Paint& paint = Paint::defaultPaint());

} // namespace OrvaneCore::CompileTestSupport

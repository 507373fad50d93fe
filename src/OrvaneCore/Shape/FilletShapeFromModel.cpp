// FilletShape::from reads the shape model; it is defined beside the model so that the fillet
// kernels stay below the models.
#include "OrvaneCore/Fillet/FilletShape.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneCore::InnerCornerFillets {

FilletShape FilletShape::from(const ShapeModel& shape)
{
    FilletShape result {shape.name(), shape.cornerStyle(), {}};
    for (Weight weight : allWeights)
        result.geometryByWeight.emplace(weight, shape.geometry(weight));
    return result;
}

} // namespace OrvaneCore::InnerCornerFillets

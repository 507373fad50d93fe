#include "OrvaneCore/Fillet/FilletShape.h"

namespace OrvaneCore::InnerCornerFillets {

ShapeGeometry FilletShape::geometry(Weight weight) const
{
    if (auto entry = geometryByWeight.find(weight); entry != geometryByWeight.end())
        return entry->second;
    if (auto entry = geometryByWeight.find(Weight::regular); entry != geometryByWeight.end())
        return entry->second;
    return ShapeGeometry::rectangle(platform::Rect {});
}

} // namespace OrvaneCore::InnerCornerFillets

/*
 * Checks, serializes and hashes the size a thumbnail is asked for. A spec read from JSON has the
 * right shape but may still hold negative or huge numbers, because reading does not call isUsable;
 * code that needs a workable size has to ask for it separately.
 */
#include "icon-source-contract/ThumbnailSpec.h"

#include "icon-source-contract/ContractHash.h"

#include <cmath>

namespace KQIconSourceContract {

bool ThumbnailSpec::isUsable() const
{
    ThumbnailSize pixels = pixelSize();
    // The products are tested as well as the inputs, since two finite numbers can multiply to
    // infinity. Zero passes, and so does a side of exactly 16384 pixels, such as 8192 points at
    // scale 2.
    for (double value : {pointSize.width, pointSize.height, scale, pixels.width, pixels.height}) {
        if (!std::isfinite(value) || value < 0)
            return false;
    }
    return pixels.width <= maximumPixelSide && pixels.height <= maximumPixelSide;
}

OrderedJSON toJSON(const ThumbnailSpec& spec)
{
    OrderedJSON object = OrderedJSON::object();
    object["pointSize"] = OrderedJSON::array({spec.pointSize.width, spec.pointSize.height});
    object["scale"] = spec.scale;
    return object;
}

template<> ThumbnailSpec fromJSON<ThumbnailSpec>(const platform::JSONValue& json)
{
    const auto& size = json::array(json::required(json, "pointSize"), "pointSize");
    if (size.size() != 2)
        throw ContractDecodingError("pointSize: expected an array of two numbers.");
    return ThumbnailSpec {{json::number(size[0], "pointSize"), json::number(size[1], "pointSize")},
        json::number(json::required(json, "scale"), "scale")};
}

} // namespace KQIconSourceContract

// A spec holding NaN is not equal to itself, so a hashed container could not find it again.
std::size_t std::hash<KQIconSourceContract::ThumbnailSpec>::operator()(
    const KQIconSourceContract::ThumbnailSpec& spec) const noexcept
{
    // Adding 0.0 turns -0 into +0, which compares equal to it.
    return KQIconSourceContract::hashValues(
        spec.pointSize.width + 0.0, spec.pointSize.height + 0.0, spec.scale + 0.0);
}

// The size in which the host wants a thumbnail: points on screen and device pixels per point.
#pragma once

#include "icon-source-contract/ContractJSON.h"

#include <functional>

namespace KQIconSourceContract {

struct ThumbnailSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const ThumbnailSize&, const ThumbnailSize&) = default;
};

struct ThumbnailSpec {
    ThumbnailSize pointSize;
    double scale = 1;

    // The size in device pixels the thumbnail covers.
    ThumbnailSize pixelSize() const { return {pointSize.width * scale, pointSize.height * scale}; }

    // Every number finite and not negative, and the pixel size at most `maximumPixelSide` a
    // side: what a thumbnail can be made, cached and sent for.
    static constexpr double maximumPixelSide = 16384;
    bool isUsable() const;

    friend bool operator==(const ThumbnailSpec&, const ThumbnailSpec&) = default;
};

// A number that is not finite makes serializeJSON fail.
OrderedJSON toJSON(const ThumbnailSpec& spec);
template<> ThumbnailSpec fromJSON<ThumbnailSpec>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::ThumbnailSpec> {
    std::size_t operator()(const KQIconSourceContract::ThumbnailSpec& spec) const noexcept;
};

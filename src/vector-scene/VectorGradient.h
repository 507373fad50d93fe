// A linear or radial gradient as the vector scene keeps it: stops and optional geometry in the
// units of the gradient, its spread method and transform. The values describe, they compute nothing;
// consumers substitute SVG's defaults for absent geometry.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "vector-scene/VectorColor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KQVectorScene {

enum class VectorGradientKind { linear, radial };
enum class VectorGradientUnits { userSpaceOnUse, objectBoundingBox };
enum class VectorSpreadMethod { pad, reflect, repeat };

// The raw values are the SVG keywords ("linear", "userSpaceOnUse", "reflect", ...); reading accepts
// exactly those texts, case-sensitively.
std::string_view rawValue(VectorGradientKind kind);
std::string_view rawValue(VectorGradientUnits units);
std::string_view rawValue(VectorSpreadMethod spread);
std::optional<VectorGradientKind> vectorGradientKind(std::string_view rawValue);
std::optional<VectorGradientUnits> vectorGradientUnits(std::string_view rawValue);
std::optional<VectorSpreadMethod> vectorSpreadMethod(std::string_view rawValue);

struct VectorGradientStop {
    // Held as given, not clamped to 0…1.
    double offset = 0;
    VectorColor color;
    std::optional<double> opacity;

    friend bool operator==(const VectorGradientStop&, const VectorGradientStop&) = default;
};

struct VectorGradient {
    std::string id;
    VectorGradientKind kind = VectorGradientKind::linear;
    std::vector<VectorGradientStop> stops;
    // Linear gradients use x1…y2, radial ones cx…fr; a percentage is held as a fraction.
    std::optional<double> x1;
    std::optional<double> y1;
    std::optional<double> x2;
    std::optional<double> y2;
    std::optional<double> cx;
    std::optional<double> cy;
    std::optional<double> r;
    std::optional<double> fx;
    std::optional<double> fy;
    // The radius of the focal circle, where the first stop begins; absent is 0.
    std::optional<double> fr;
    VectorGradientUnits units = VectorGradientUnits::objectBoundingBox;
    VectorSpreadMethod spread = VectorSpreadMethod::pad;
    std::optional<platform::AffineTransform> transform;

    friend bool operator==(const VectorGradient&, const VectorGradient&) = default;
};

} // namespace KQVectorScene

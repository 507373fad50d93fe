// A colour gradient: sRGB colours at locations, interpolated in sRGB between
// neighbouring stops.
#pragma once

#include "platform/graphics/Color.h"

#include <optional>
#include <span>
#include <vector>

namespace platform {

struct GradientStop {
    double location = 0;
    // sRGB components and alpha, not premultiplied.
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// Which sides of a gradient are drawn beyond its ends; the values are the platform's options.
enum class GradientExtension : unsigned { none = 0, beforeStart = 1, afterEnd = 2, both = 3 };

class Gradient {
public:
    // Colours are matched to sRGB. With no locations they are spread evenly over 0…1. Fails
    // without colours, or when locations are given but their count differs from the colours'.
    // Stops are kept sorted by location (stable).
    static std::optional<Gradient> create(
        std::span<const Color> colors, std::span<const double> locations = {});

    const std::vector<GradientStop>& stops() const { return m_stops; }

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    explicit Gradient(std::vector<GradientStop> stops)
        : m_stops(std::move(stops))
    {
    }

    std::vector<GradientStop> m_stops;
};

} // namespace platform

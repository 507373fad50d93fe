#include "KQCanvasCore/Render/GradientRamp.h"

#include "KQCanvasCore/Render/PerceptualColor.h"
#include "KQCanvasCore/Render/RenderCache.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KQCanvasCore {

namespace {

constexpr int sampleCount = 129;

// Stops in ascending offset order, equal offsets in their given order. An offset that is not a
// number sorts after all others so that the order stays a strict weak one.
std::vector<const GradientStop*> sortedStops(const std::vector<GradientStop>& stops)
{
    std::vector<const GradientStop*> sorted;
    sorted.reserve(stops.size());
    for (const GradientStop& stop : stops)
        sorted.push_back(&stop);
    std::stable_sort(sorted.begin(), sorted.end(), [](const GradientStop* a, const GradientStop* b) {
        if (std::isnan(a->offset) || std::isnan(b->offset))
            return !std::isnan(a->offset) && std::isnan(b->offset);
        return a->offset < b->offset;
    });
    return sorted;
}

// An OKLCH ramp costs 129 colour conversions with gamut mapping per fill; canvases redraw the
// same few ramps on every frame.
RenderCache<GradientRamp, platform::Gradient>& gradientCache()
{
    // Never destroyed: background jobs may still draw while the process exits.
    static auto* cache = new RenderCache<GradientRamp, platform::Gradient>(256);
    return *cache;
}

std::optional<platform::Gradient> makeGradient(const GradientRamp& ramp)
{
    std::vector<platform::Color> colours;
    std::vector<double> locations;
    colours.reserve(sampleCount);
    locations.reserve(sampleCount);
    for (int i = 0; i < sampleCount; ++i) {
        const double location = i * 0.0078125;
        locations.push_back(location);
        colours.push_back(ramp.colour(location));
    }
    return platform::Gradient::create(colours, locations);
}

} // namespace

platform::Color GradientRamp::colour(double at) const
{
    if (stops.empty())
        return platform::Color::genericGray(0, 0);
    const std::vector<const GradientStop*> sorted = sortedStops(stops);
    if (sorted.front()->offset >= at)
        return sorted.front()->colour;
    if (sorted.back()->offset <= at)
        return sorted.back()->colour;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const GradientStop& b = *sorted[i];
        if (!(b.offset >= at))
            continue;
        const GradientStop& a = *sorted[i - 1];
        const double span = b.offset - a.offset;
        const double local = span > 0 ? (at - a.offset) / span : 0;
        return interpolate(a.colour, b.colour, local, interpolation, hue);
    }
    // Only a position that is not a number gets here.
    return sorted.back()->colour;
}

std::optional<platform::Gradient> GradientRamp::cgGradient() const
{
    if (stops.empty())
        return std::nullopt;
    if (auto cached = gradientCache().find(*this))
        return cached;
    auto gradient = makeGradient(*this);
    if (gradient)
        gradientCache().insert(*this, *gradient);
    return gradient;
}

} // namespace KQCanvasCore

std::size_t std::hash<KQCanvasCore::GradientStop>::operator()(
    const KQCanvasCore::GradientStop& stop) const noexcept
{
    std::size_t seed = platform::hashDouble(stop.offset);
    platform::hashCombine(seed, std::hash<platform::Color> {}(stop.colour));
    return seed;
}

std::size_t std::hash<KQCanvasCore::GradientRamp>::operator()(
    const KQCanvasCore::GradientRamp& ramp) const noexcept
{
    std::size_t seed = ramp.stops.size();
    for (const KQCanvasCore::GradientStop& stop : ramp.stops)
        platform::hashCombine(seed, std::hash<KQCanvasCore::GradientStop> {}(stop));
    platform::hashCombine(seed, static_cast<std::size_t>(ramp.interpolation));
    platform::hashCombine(seed, static_cast<std::size_t>(ramp.hue));
    platform::hashCombine(seed, static_cast<std::size_t>(ramp.spread));
    return seed;
}

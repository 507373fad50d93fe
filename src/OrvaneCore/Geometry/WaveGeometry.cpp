#include "OrvaneCore/Geometry/WaveGeometry.h"

#include "OrvaneCore/Values/ValueHashing.h"
#include "platform/foundation/Coding.h"
#include "platform/graphics/GeometryCoding.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace OrvaneCore {

using platform::Point;

namespace {

int boundedQuarterCycles(std::int64_t quarterCycles)
{
    return static_cast<int>(std::clamp<std::int64_t>(quarterCycles, 1, WaveGeometry::maxQuarterCycles));
}

double boundedFlatness(double flatness)
{
    if (std::isnan(flatness)) {
        return WaveGeometry::sineFlatness;
    }
    return std::clamp(flatness, WaveGeometry::minFlatness, WaveGeometry::maxFlatness);
}

// Flatness measured for shape parameters 0, 1/16, … 1.
constexpr std::array<double, 17> flatnessTable {0.505, 0.52259, 0.53985, 0.55678, 0.57339, 0.58967, 0.60564,
    0.62128, 0.63662, 0.66335, 0.68729, 0.70863, 0.72753, 0.74418, 0.75875, 0.77142, 0.78236};

struct HandleParameters {
    double extremum; // handle at a crest or trough, as a fraction of a quarter cycle's width
    double midline; // handle at a midline crossing
    double slope; // slope at a midline crossing, in amplitudes per quarter-cycle width
};

HandleParameters handleParameters(double t)
{
    if (t <= 0.5) {
        const double u = 2 * t;
        return {
            0.02 + u * (0.362 - 0.02), 1.0 / 3 + u * (0.326 - 1.0 / 3), 1 + u * (std::numbers::pi / 2 - 1)};
    }
    const double u = 2 * (t - 0.5);
    return {0.362 + u * (0.7 - 0.362), 0.326 + u * (0.18 - 0.326),
        std::numbers::pi / 2 + u * (3.6 - std::numbers::pi / 2)};
}

} // namespace

WaveGeometry WaveGeometry::make(
    const platform::Rect& box, std::int64_t quarterCycles, WavePhase phase, double flatness)
{
    return {box, boundedQuarterCycles(quarterCycles), phase, boundedFlatness(flatness)};
}

int WaveGeometry::quarterCyclesForCycles(double cycles)
{
    if (std::isnan(cycles)) {
        return 1;
    }
    if (std::isinf(cycles)) {
        return cycles > 0 ? maxQuarterCycles : 1;
    }
    const double rounded = std::round(cycles * 4);
    return static_cast<int>(std::clamp(rounded, 1.0, static_cast<double>(maxQuarterCycles)));
}

double waveShapeParameter(double flatness)
{
    if (!(flatness > flatnessTable.front())) {
        return 0;
    }
    if (flatness >= flatnessTable.back()) {
        return 1;
    }
    for (std::size_t i = 1; i < flatnessTable.size(); ++i) {
        if (flatness < flatnessTable[i]) {
            const double lower = static_cast<double>(i - 1) / 16;
            return lower + (flatness - flatnessTable[i - 1]) / (flatnessTable[i] - flatnessTable[i - 1]) / 16;
        }
    }
    return 1;
}

platform::GraphicsPath WaveGeometry::graphicsPath() const
{
    const int n = std::max(quarterCycles, 1);
    const double amplitude = box.height() / 2;
    const double dx = box.width() / n;
    const double minX = box.minX();
    const double midY = box.midY();
    const std::array<double, 4> level {midY - amplitude, midY, midY + amplitude, midY};
    const HandleParameters handles = handleParameters(waveShapeParameter(flatness));
    const int p = rawValue(phase);

    platform::GraphicsPathBuilder builder;
    builder.moveTo({minX, level[static_cast<std::size_t>(p)]});
    for (int i = 0; i < n; ++i) {
        const int k0 = (p + i) % 4;
        const int k1 = (p + i + 1) % 4;
        const double x0 = minX + i * dx;
        const double x1 = x0 + dx;
        const double y0 = level[static_cast<std::size_t>(k0)];
        const double y1 = level[static_cast<std::size_t>(k1)];
        const double rise = handles.midline * handles.slope * amplitude;
        if (k0 % 2 == 1) {
            const double sign = y1 > midY ? 1 : -1;
            builder.curveTo(
                {x0 + handles.midline * dx, midY + sign * rise}, {x1 - handles.extremum * dx, y1}, {x1, y1});
        } else {
            const double sign = y0 > midY ? 1 : -1;
            builder.curveTo(
                {x0 + handles.extremum * dx, y0}, {x1 - handles.midline * dx, midY + sign * rise}, {x1, y1});
        }
    }
    return builder.build();
}

} // namespace OrvaneCore

using OrvaneCore::WaveGeometry;
using OrvaneCore::WavePhase;

std::size_t std::hash<WaveGeometry>::operator()(const WaveGeometry& wave) const noexcept
{
    const platform::Rect box = wave.box.standardized();
    return OrvaneCore::hashMembers(box.origin.x, box.origin.y, box.size.width, box.size.height,
        wave.quarterCycles, OrvaneCore::rawValue(wave.phase), wave.flatness);
}

void platform::Coding<WaveGeometry>::encode(Encoder& encoder, const WaveGeometry& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("box", value.box);
    container.encode("quarterCycles", static_cast<std::int64_t>(value.quarterCycles));
    container.encode("phase", value.phase);
    container.encode("flatness", value.flatness);
}

WaveGeometry platform::Coding<WaveGeometry>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    const Rect box = container.decode<Rect>("box");
    return WaveGeometry::make(box,
        container.decodeIfPresent<std::int64_t>("quarterCycles").value_or(WaveGeometry::defaultQuarterCycles),
        container.decodeIfPresent<WavePhase>("phase").value_or(WavePhase::crest),
        container.decodeIfPresent<double>("flatness").value_or(WaveGeometry::sineFlatness));
}

// An open wavy line across a box, made of quarter cycles of a periodic wave whose shape runs from
// nearly pointed (low flatness) through a sine to nearly boxy (high flatness). Only stroked.
#pragma once

#include "OrvaneCore/Geometry/WavePhase.h"
#include "platform/foundation/Codable.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Rect.h"

#include <cstddef>

namespace OrvaneCore {

struct WaveGeometry {
    static constexpr double sineFlatness = 0.63662;
    static constexpr double minFlatness = 0.505;
    static constexpr double maxFlatness = 0.782;
    static constexpr int defaultQuarterCycles = 8;
    static constexpr int maxQuarterCycles = 400;

    // Its width holds all quarter cycles, its height runs from crest to trough.
    platform::Rect box;
    int quarterCycles = defaultQuarterCycles;
    WavePhase phase = WavePhase::crest;
    double flatness = sineFlatness;

    // Quarter cycles bounded to 1 … 400 and flatness to 0.505 … 0.782; a NaN flatness is the sine's.
    static WaveGeometry make(const platform::Rect& box, std::int64_t quarterCycles = defaultQuarterCycles,
        WavePhase phase = WavePhase::crest, double flatness = sineFlatness);

    // The number of quarter cycles for a number of cycles: c × 4 rounded half away from zero and
    // bounded to 1 … 400; +inf gives 400, -inf and NaN give 1.
    static int quarterCyclesForCycles(double cycles);

    double cycles() const { return quarterCycles * 0.25; }
    void setCycles(double cycles) { quarterCycles = quarterCyclesForCycles(cycles); }

    // Starts at the standardised box's left edge; a quarter-cycle count below 1 draws one.
    platform::GraphicsPath graphicsPath() const;

    // Boxes compare standardised; the flatness with ==.
    friend bool operator==(const WaveGeometry&, const WaveGeometry&) = default;
};

// The shape parameter, 0 (pointed) … 0.5 (sine) … 1 (boxy), of a flatness.
double waveShapeParameter(double flatness);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::WaveGeometry> {
    std::size_t operator()(const OrvaneCore::WaveGeometry& wave) const noexcept;
};

// {"box", "quarterCycles", "phase", "flatness"}, all written; only "box" is required, the others
// default to 8, crest and the sine flatness and are bounded as by WaveGeometry::make.
template<> struct platform::Coding<OrvaneCore::WaveGeometry> {
    static void encode(Encoder& encoder, const OrvaneCore::WaveGeometry& value);
    static OrvaneCore::WaveGeometry decode(const Decoder& decoder);
};

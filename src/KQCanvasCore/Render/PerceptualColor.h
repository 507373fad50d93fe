// Colour maths for gradients and colour blending: the sRGB transfer curve, the OKLab space and
// its polar form OKLCH, mapping OKLCH into the sRGB gamut, and mixing two colours in sRGB, OKLab
// or OKLCH. Components are in 0…1, hue angles in radians.
#pragma once

#include "KQCanvasCore/Render/InterpolationSpace.h"
#include "platform/graphics/Color.h"

#include <array>
#include <optional>

namespace KQCanvasCore {

struct OKLCH;

// Encoded or linear sRGB channels: red, green, blue.
using RGBComponents = std::array<double, 3>;

// The sRGB transfer curve (IEC 61966-2-1). Values at or below the threshold, negatives included,
// take the linear branch.
double srgbDecode(double x);
double srgbEncode(double x);

struct OKLab {
    double l = 0;
    double a = 0;
    double b = 0;

    // The published forward transform of linear sRGB (cube roots keep their sign).
    static OKLab fromLinearSRGB(double red, double green, double blue);
    static OKLab fromOKLCH(const OKLCH& value);
    // The published inverse transform, not clamped.
    RGBComponents linearSRGB() const;

    bool operator==(const OKLab&) const = default;
};

struct OKLCH {
    double l = 0;
    double c = 0;
    // Radians; atan2's range −π…π when converted from OKLab.
    double h = 0;

    static OKLCH fromOKLab(const OKLab& value);
    // Encoded sRGB channels in 0…1: the colour itself when it is in gamut, else the colour of the
    // same lightness and hue with the chroma bisected down until it is.
    RGBComponents gamutMappedToSRGB() const;

    bool operator==(const OKLCH&) const = default;
};

struct OKLCHComponents {
    OKLCH value;
    double alpha = 1;

    bool operator==(const OKLCHComponents&) const = default;
};

// The colour matched to sRGB, as OKLCH with its alpha; none when it has no sRGB components.
std::optional<OKLCHComponents> oklchComponents(const platform::Color& colour);

// The sRGB colour of the gamut-mapped value.
platform::Color fromOKLCH(const OKLCH& value, double alpha);

// The colour at t between from (t = 0) and to (t = 1). t is not clamped, so values outside 0…1
// extrapolate. Alpha mixes linearly in every space; OKLab and OKLCH mixes are mapped into the
// sRGB gamut. When either colour has no sRGB form, from is returned unchanged.
platform::Color interpolate(const platform::Color& from, const platform::Color& to, double t,
    InterpolationSpace in, HueDirection hue);

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::OKLab> {
    std::size_t operator()(const KQCanvasCore::OKLab& value) const noexcept;
};

template<> struct std::hash<KQCanvasCore::OKLCH> {
    std::size_t operator()(const KQCanvasCore::OKLCH& value) const noexcept;
};

#include "KQCanvasCore/Render/PerceptualColor.h"

#include "platform/graphics/HashCombine.h"

#include <cmath>
#include <numbers>

namespace KQCanvasCore {

namespace {

struct SRGBComponents {
    RGBComponents rgb;
    double alpha = 1;
};

// The colour matched to sRGB. Our colour matching always succeeds, but a colour with fewer than
// three components still has no sRGB form.
std::optional<SRGBComponents> srgbComponents(const platform::Color& colour)
{
    const platform::Color matched = colour.convertedToSRGB();
    const std::vector<double>& components = matched.components();
    if (components.size() < 3)
        return std::nullopt;
    return SRGBComponents {
        {components[0], components[1], components[2]}, components.size() > 3 ? components[3] : 1.0};
}

OKLCHComponents toOKLCH(const SRGBComponents& colour)
{
    const OKLab lab = OKLab::fromLinearSRGB(
        srgbDecode(colour.rgb[0]), srgbDecode(colour.rgb[1]), srgbDecode(colour.rgb[2]));
    return {OKLCH::fromOKLab(lab), colour.alpha};
}

RGBComponents encodedSRGB(double l, double c, double h)
{
    const RGBComponents linear = OKLab {l, c * std::cos(h), c * std::sin(h)}.linearSRGB();
    return {srgbEncode(linear[0]), srgbEncode(linear[1]), srgbEncode(linear[2])};
}

bool isInGamut(const RGBComponents& rgb)
{
    for (double channel : rgb) {
        if (!(channel >= -0.0001 && channel <= 1.0001))
            return false;
    }
    return true;
}

RGBComponents clampedToUnit(RGBComponents rgb)
{
    for (double& channel : rgb)
        channel = channel > 1 ? 1 : (channel >= 0 ? channel : 0);
    return rgb;
}

double mix(double from, double to, double t)
{
    return from + (to - from) * t;
}

} // namespace

double srgbDecode(double x)
{
    if (x <= 0.04045)
        return x / 12.92;
    return std::pow((x + 0.055) / 1.055, 2.4);
}

double srgbEncode(double x)
{
    if (x <= 0.0031308)
        return 12.92 * x;
    return 1.055 * std::pow(x, 1 / 2.4) - 0.055;
}

OKLab OKLab::fromLinearSRGB(double red, double green, double blue)
{
    const double l = std::cbrt(0.4122214708 * red + 0.5363325363 * green + 0.0514459929 * blue);
    const double m = std::cbrt(0.2119034982 * red + 0.6806995451 * green + 0.1073969566 * blue);
    const double s = std::cbrt(0.0883024619 * red + 0.2817188376 * green + 0.6299787005 * blue);
    return {
        0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
        1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
        0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s,
    };
}

OKLab OKLab::fromOKLCH(const OKLCH& value)
{
    return {value.l, value.c * std::cos(value.h), value.c * std::sin(value.h)};
}

RGBComponents OKLab::linearSRGB() const
{
    const double lRoot = l + 0.3963377774 * a + 0.2158037573 * b;
    const double mRoot = l - 0.1055613458 * a - 0.0638541728 * b;
    const double sRoot = l - 0.0894841775 * a - 1.2914855480 * b;
    const double lms[] = {lRoot * lRoot * lRoot, mRoot * mRoot * mRoot, sRoot * sRoot * sRoot};
    return {
        4.0767416621 * lms[0] - 3.3077115913 * lms[1] + 0.2309699292 * lms[2],
        -1.2684380046 * lms[0] + 2.6097574011 * lms[1] - 0.3413193965 * lms[2],
        -0.0041960863 * lms[0] - 0.7034186147 * lms[1] + 1.7076147010 * lms[2],
    };
}

OKLCH OKLCH::fromOKLab(const OKLab& value)
{
    return {value.l, std::hypot(value.a, value.b), std::atan2(value.b, value.a)};
}

RGBComponents OKLCH::gamutMappedToSRGB() const
{
    const RGBComponents direct = encodedSRGB(l, c, h);
    if (isInGamut(direct))
        return clampedToUnit(direct);
    // Lightness and hue stay; the largest chroma that is still displayable is searched by
    // halving a fixed number of times, so the cost is the same for every colour.
    double low = 0;
    double high = c;
    for (int step = 0; step < 24; ++step) {
        const double middle = (low + high) * 0.5;
        if (isInGamut(encodedSRGB(l, middle, h)))
            low = middle;
        else
            high = middle;
    }
    return clampedToUnit(encodedSRGB(l, low, h));
}

std::optional<OKLCHComponents> oklchComponents(const platform::Color& colour)
{
    const auto srgb = srgbComponents(colour);
    if (!srgb)
        return std::nullopt;
    return toOKLCH(*srgb);
}

platform::Color fromOKLCH(const OKLCH& value, double alpha)
{
    const RGBComponents rgb = value.gamutMappedToSRGB();
    // Creating an sRGB colour cannot fail with our colour type; the grey of the lightness is
    // the answer for a colour that could not be made.
    if (auto colour = platform::Color::create(platform::ColorSpace::sRGB(), {rgb[0], rgb[1], rgb[2], alpha}))
        return *colour;
    return platform::Color::genericGray(value.l, alpha);
}

platform::Color interpolate(
    const platform::Color& from, const platform::Color& to, double t, InterpolationSpace in, HueDirection hue)
{
    const auto fromSRGB = srgbComponents(from);
    if (!fromSRGB)
        return from;
    const OKLCHComponents a = toOKLCH(*fromSRGB);
    const auto toSRGB = srgbComponents(to);
    if (!toSRGB)
        return from;
    const OKLCHComponents b = toOKLCH(*toSRGB);
    const double alpha = mix(a.alpha, b.alpha, t);

    switch (in) {
    case InterpolationSpace::srgb: {
        // Mixed on the encoded components, without gamut mapping or clamping.
        const RGBComponents& x = fromSRGB->rgb;
        const RGBComponents& y = toSRGB->rgb;
        if (auto colour = platform::Color::create(platform::ColorSpace::sRGB(),
                {mix(x[0], y[0], t), mix(x[1], y[1], t), mix(x[2], y[2], t), alpha}))
            return *colour;
        return from;
    }
    case InterpolationSpace::oklab: {
        const OKLab x = OKLab::fromOKLCH(a.value);
        const OKLab y = OKLab::fromOKLCH(b.value);
        const OKLab mixed {mix(x.l, y.l, t), mix(x.a, y.a, t), mix(x.b, y.b, t)};
        return fromOKLCH(OKLCH::fromOKLab(mixed), alpha);
    }
    case InterpolationSpace::oklch: {
        // An achromatic end has no hue of its own and takes the other end's.
        const double startHue = a.value.c < 1e-6 ? b.value.h : a.value.h;
        const double endHue = b.value.c < 1e-6 ? a.value.h : b.value.h;
        constexpr double turn = 2 * std::numbers::pi;
        double delta = std::fmod(endHue - startHue, turn);
        if (delta < 0)
            delta += turn;
        if (hue == HueDirection::shorter ? delta > std::numbers::pi : delta < std::numbers::pi)
            delta -= turn;
        const OKLCH mixed {mix(a.value.l, b.value.l, t), mix(a.value.c, b.value.c, t), startHue + delta * t};
        return fromOKLCH(mixed, alpha);
    }
    }
    return from;
}

} // namespace KQCanvasCore

std::size_t std::hash<KQCanvasCore::OKLab>::operator()(const KQCanvasCore::OKLab& value) const noexcept
{
    std::size_t seed = 0;
    for (double component : {value.l, value.a, value.b})
        platform::hashCombineDouble(seed, component);
    return seed;
}

std::size_t std::hash<KQCanvasCore::OKLCH>::operator()(const KQCanvasCore::OKLCH& value) const noexcept
{
    std::size_t seed = 0;
    for (double component : {value.l, value.c, value.h})
        platform::hashCombineDouble(seed, component);
    return seed;
}

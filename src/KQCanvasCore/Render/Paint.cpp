#include "KQCanvasCore/Render/Paint.h"

#include "platform/graphics/HashCombine.h"

namespace KQCanvasCore {

namespace {

template<class... Functions> struct Overloaded : Functions... {
    using Functions::operator()...;
};
template<class... Functions> Overloaded(Functions...) -> Overloaded<Functions...>;

} // namespace

Paint Paint::linear(GradientRamp ramp, platform::Point start, platform::Point end)
{
    return LinearGradient {std::move(ramp), start, end, platform::AffineTransform::identity()};
}

Paint Paint::radial(
    GradientRamp ramp, platform::Point centre, double radius, std::optional<platform::Point> focal)
{
    return RadialGradient {std::move(ramp), centre, radius, focal, platform::AffineTransform::identity()};
}

std::optional<platform::Color> Paint::solidColour() const
{
    if (const auto* colour = std::get_if<Colour>(&value))
        return colour->colour;
    return std::nullopt;
}

Paint Paint::applying(const platform::AffineTransform& transform) const
{
    return std::visit(Overloaded {
                          [](const Colour& colour) -> Paint { return colour; },
                          [&](LinearGradient gradient) -> Paint {
                              gradient.transform = gradient.transform.concatenating(transform);
                              return gradient;
                          },
                          [&](RadialGradient gradient) -> Paint {
                              gradient.transform = gradient.transform.concatenating(transform);
                              return gradient;
                          },
                      },
        value);
}

void Paint::fill(const platform::GraphicsPath& path, FillRule rule, platform::GraphicsContext& in) const
{
    const platform::FillRule platformRule = graphicsPathFillRule(rule);
    std::visit(Overloaded {
                   [&](const Colour& colour) {
                       in.saveState();
                       in.setFillColor(colour.colour);
                       in.beginPath();
                       in.addPath(path);
                       in.fillPath(platformRule);
                       in.restoreState();
                   },
                   [&](const LinearGradient& gradient) {
                       const auto sampled = gradient.ramp.cgGradient();
                       if (!sampled)
                           return;
                       in.saveState();
                       in.clip(path, platformRule);
                       in.concatenate(gradient.transform);
                       in.drawLinearGradient(
                           *sampled, gradient.start, gradient.end, platform::GradientExtension::both);
                       in.restoreState();
                   },
                   [&](const RadialGradient& gradient) {
                       const auto sampled = gradient.ramp.cgGradient();
                       if (!sampled)
                           return;
                       in.saveState();
                       in.clip(path, platformRule);
                       in.concatenate(gradient.transform);
                       in.drawRadialGradient(*sampled, gradient.focal.value_or(gradient.centre), 0,
                           gradient.centre, gradient.radius, platform::GradientExtension::both);
                       in.restoreState();
                   },
               },
        value);
}

} // namespace KQCanvasCore

std::size_t std::hash<KQCanvasCore::Paint>::operator()(const KQCanvasCore::Paint& paint) const noexcept
{
    using KQCanvasCore::Paint;
    std::size_t seed = paint.value.index();
    if (const auto* colour = std::get_if<Paint::Colour>(&paint.value)) {
        platform::hashCombine(seed, std::hash<platform::Color> {}(colour->colour));
    } else if (const auto* linear = std::get_if<Paint::LinearGradient>(&paint.value)) {
        platform::hashCombine(seed, std::hash<KQCanvasCore::GradientRamp> {}(linear->ramp));
        platform::hashCombine(seed, std::hash<platform::Point> {}(linear->start));
        platform::hashCombine(seed, std::hash<platform::Point> {}(linear->end));
        platform::hashCombine(seed, std::hash<platform::AffineTransform> {}(linear->transform));
    } else if (const auto* radial = std::get_if<Paint::RadialGradient>(&paint.value)) {
        platform::hashCombine(seed, std::hash<KQCanvasCore::GradientRamp> {}(radial->ramp));
        platform::hashCombine(seed, std::hash<platform::Point> {}(radial->centre));
        platform::hashCombineDouble(seed, radial->radius);
        platform::hashCombine(seed, radial->focal.has_value());
        if (radial->focal)
            platform::hashCombine(seed, std::hash<platform::Point> {}(*radial->focal));
        platform::hashCombine(seed, std::hash<platform::AffineTransform> {}(radial->transform));
    }
    return seed;
}

// A colour: a colour space and double components with alpha last. Equality is
// the same space and exactly equal components.
#pragma once

#include "platform/graphics/ColorSpace.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class Color {
public:
    // Components in the space, then alpha; nothing is clamped. Fails when the count is not the
    // space's component count plus one.
    static std::optional<Color> create(ColorSpace space, std::span<const double> components);
    static std::optional<Color> create(ColorSpace space, std::initializer_list<double> components);

    static Color sRGB(double red, double green, double blue, double alpha = 1);
    static Color genericRGB(double red, double green, double blue, double alpha = 1);
    static Color genericGray(double white, double alpha = 1);
    static Color deviceRGB(double red, double green, double blue, double alpha = 1);
    static Color deviceGray(double white, double alpha = 1);
    static Color clear() { return genericGray(0, 0); }
    static Color black() { return genericGray(0, 1); }
    static Color white() { return genericGray(1, 1); }

    const ColorSpace& space() const { return m_space; }
    // The components in the colour's own space, alpha last.
    const std::vector<double>& components() const { return m_components; }
    std::size_t numberOfComponents() const { return m_components.size(); }
    double alpha() const { return m_components.back(); }
    Color withAlpha(double alpha) const;

    // Matched into another space. Grey and RGB spaces convert through linear light; Display P3
    // goes through XYZ (D65); generic and device RGB are taken as sRGB, a documented
    // approximation. Components are clamped to 0…1 unless the target space is extended; alpha
    // is carried unchanged.
    Color convertedTo(ColorSpace target) const;
    Color convertedToSRGB() const { return convertedTo(ColorSpace::sRGB()); }

    friend bool operator==(const Color&, const Color&) = default;

private:
    Color(ColorSpace space, std::vector<double> components)
        : m_space(space)
        , m_components(std::move(components))
    {
    }

    ColorSpace m_space;
    std::vector<double> m_components;
};

} // namespace platform

template<> struct std::hash<platform::Color> {
    std::size_t operator()(const platform::Color& color) const noexcept;
};

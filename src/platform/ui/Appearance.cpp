#include "platform/ui/Appearance.h"

namespace platform {

AppearanceName AppearanceProvider::fromBackground(double red, double green, double blue)
{
    // Relative luminance weights of sRGB primaries, on the gamma-encoded values: close enough to
    // tell a light theme from a dark one.
    const double luminance = 0.2126 * red + 0.7152 * green + 0.0722 * blue;
    return luminance < 0.5 ? AppearanceName::dark : AppearanceName::light;
}

} // namespace platform

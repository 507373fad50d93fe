/*
 * Turns a font's metrics into underline and strikethrough rectangles, both scaled from the same
 * minimum thickness.
 */
#include "KQText/TextDecoration.h"

namespace KQText {

double decorationThickness(const platform::Font& font)
{
    const double thickness = font.metrics().underlineThickness;
    // A 20-point font whose own underline is 0.6 thick gets 1.
    const double least = font.pointSize() / 20;
    return thickness > least ? thickness : least;
}

platform::Rect underlineRect(const platform::Font& font, double x, double width)
{
    const double thickness = decorationThickness(font);
    return platform::Rect::make(x, font.metrics().underlinePosition - thickness * 0.5, width, thickness);
}

// With an x-height of 10 and an underline 1 thick, the bar is 0.9 thick and starts at 4.55.
platform::Rect strikethroughRect(const platform::Font& font, double x, double width)
{
    const double thickness = decorationThickness(font) * 0.9;
    return platform::Rect::make(x, font.metrics().xHeight * 0.5 - thickness * 0.5, width, thickness);
}

} // namespace KQText

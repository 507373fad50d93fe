/*
 * Converts between script values and the colours, rectangles, text lists and per-weight numbers of
 * the model. The reading functions return no value when the input has the wrong form, so a caller
 * can refuse it before changing anything. The weight functions replace the whole Weighted value in
 * place, deciding each time whether it varies or is linked to a single number.
 */
#include "OrvaneAppKit/Scripting/ScriptingValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace OrvaneAppKit::ScriptingValues {

using KQFileScripting::ScriptList;

namespace {

std::int64_t scriptingValuesChannel(double component)
{
    if (!std::isfinite(component))
        return 0;
    // Truncation makes 0.5 give 32767, from 32767.5. The clamp only keeps the conversion to a
    // 64-bit integer defined; it does not limit the channel to 65535, so 1.5 gives 98302.
    const double scaled = std::trunc(component * 65535.0);
    return static_cast<std::int64_t>(std::clamp(scaled, -9.0e18, 9.0e18));
}

} // namespace

ScriptValue scriptingRGBColor(double red, double green, double blue)
{
    return ScriptList {
        scriptingValuesChannel(red), scriptingValuesChannel(green), scriptingValuesChannel(blue)};
}

std::optional<OrvaneCore::RGBAColor> rgbaColour(const ScriptValue& value)
{
    const auto* list = value.list();
    if (!list || list->size() != 3)
        return std::nullopt;
    double channels[3];
    for (std::size_t index = 0; index < 3; ++index) {
        const auto number = (*list)[index].number();
        // NaN has to be refused here because clamp would let it through, all its comparisons being
        // false. Infinities do pass and end up at 0 or 1.
        if (!number || std::isnan(*number))
            return std::nullopt;
        // For example 13107 becomes 0.2, while 70000 is first lowered to 65535 and becomes 1.
        channels[index] = std::clamp(*number, 0.0, 65535.0) / 65535.0;
    }
    return OrvaneCore::RGBAColor {channels[0], channels[1], channels[2], 1};
}

ScriptValue scriptingBoundsList(const platform::Rect& rect)
{
    return ScriptList {rect.minX(), rect.minY(), rect.maxX(), rect.maxY()};
}

std::optional<platform::Rect> rect(const ScriptValue& value)
{
    const auto* list = value.list();
    if (!list || list->size() != 4)
        return std::nullopt;
    double numbers[4];
    for (std::size_t index = 0; index < 4; ++index) {
        const auto number = (*list)[index].number();
        if (!number)
            return std::nullopt;
        numbers[index] = *number;
    }
    // Edges become origin and size: {10, 20, 110, 70} gives the origin (10, 20), width 100 and
    // height 50. A right edge smaller than the left passes a negative width on to make.
    return platform::Rect::make(numbers[0], numbers[1], numbers[2] - numbers[0], numbers[3] - numbers[1]);
}

std::optional<double> finiteNumber(const ScriptValue& value)
{
    const auto number = value.number();
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

ScriptValue textList(const std::vector<std::string>& texts)
{
    ScriptList list;
    list.reserve(texts.size());
    for (const auto& text : texts)
        list.emplace_back(text);
    return list;
}

std::optional<std::vector<std::string>> texts(const ScriptValue& value)
{
    if (value.isMissing())
        return std::vector<std::string> {};
    const auto* list = value.list();
    if (!list)
        return std::nullopt;
    std::vector<std::string> result;
    result.reserve(list->size());
    for (const auto& each : *list) {
        // One element that is not text refuses the whole list, so a caller does not receive part
        // of it.
        const auto* text = each.text();
        if (!text)
            return std::nullopt;
        result.push_back(*text);
    }
    return result;
}

void applyWeightedValue(OrvaneCore::Weighted<double>& value, WeightKey key, double newValue)
{
    switch (key) {
    case WeightKey::plain:
        // A varying value of 1, 2, 3 set to 5 becomes 1, 5, 3; a linked value of 2 becomes 5 at
        // every weight.
        if (value.isVariable())
            value = OrvaneCore::Weighted<double>(true, value.ultralight, newValue, value.black);
        else
            value = OrvaneCore::Weighted<double>(newValue);
        return;
    case WeightKey::ultralight:
        // Setting a linked value of 2 to an ultralight of 2 leaves it linked, whereas 1 makes it
        // vary as 1, 2, 2. A value that already varies stays varying even if the number is the
        // same.
        if (newValue != value.ultralight || value.isVariable())
            value = OrvaneCore::Weighted<double>(true, newValue, value.regular, value.black);
        return;
    case WeightKey::black:
        if (newValue != value.black || value.isVariable())
            value = OrvaneCore::Weighted<double>(true, value.ultralight, value.regular, newValue);
        return;
    }
}

void applyWeightedVaries(OrvaneCore::Weighted<double>& value, bool varies)
{
    // Linking discards the outer weights: 1, 2, 3 becomes 2, and making it vary again then gives
    // 2, 2, 2 and not the earlier numbers.
    if (varies)
        value = OrvaneCore::Weighted<double>(true, value.ultralight, value.regular, value.black);
    else
        value = OrvaneCore::Weighted<double>(value.regular);
}

double weightedValue(const OrvaneCore::Weighted<double>& value, WeightKey key)
{
    switch (key) {
    case WeightKey::plain:
        return value.regular;
    case WeightKey::ultralight:
        return value.ultralight;
    case WeightKey::black:
        break;
    }
    return value.black;
}

} // namespace OrvaneAppKit::ScriptingValues

/*
 * Writes a colour as JSON text and reads it back, refusing bad input on both sides with empty data
 * or nothing instead of an exception. The sRGB reader goes through the general one, so both accept
 * exactly the same data. The two key names are the stored format and must stay alike in writer and
 * reader.
 */
#include "OrvaneAppKit/Settings/ColourData.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace OrvaneAppKit {

platform::Data archivedColourData(const platform::Color& colour)
{
    const auto name = colour.space().name();
    if (!name)
        return {};
    // The JSON library writes a NaN or an infinity as null, which the reader would refuse as not a
    // number.
    for (double component : colour.components()) {
        if (!std::isfinite(component))
            return {};
    }
    nlohmann::json json;
    json["colourSpace"] = std::string(*name);
    json["components"] = colour.components();
    return platform::dataFromString(json.dump());
}

std::optional<platform::Color> unarchivedColour(const platform::Data& data)
{
    // With exceptions off, text that does not parse gives a discarded value, which fails the
    // object test below.
    const auto json = nlohmann::json::parse(platform::stringView(data), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    const auto space = json.find("colourSpace");
    const auto components = json.find("components");
    if (space == json.end() || !space->is_string() || components == json.end() || !components->is_array())
        return std::nullopt;
    const auto colourSpace = platform::ColorSpace::withName(space->get<std::string>());
    if (!colourSpace)
        return std::nullopt;
    std::vector<double> values;
    for (const auto& component : *components) {
        if (!component.is_number() || !std::isfinite(component.get<double>()))
            return std::nullopt;
        values.push_back(component.get<double>());
    }
    return platform::Color::create(*colourSpace, values);
}

std::optional<OrvaneCore::RGBAColour> unarchivedSRGBColour(const platform::Data& data)
{
    const auto colour = unarchivedColour(data);
    if (!colour)
        return std::nullopt;
    const auto srgb = colour->convertedToSRGB();
    const auto& c = srgb.components();
    // A conversion without exactly four components answers black, so the caller still receives a
    // colour.
    if (c.size() != 4)
        return OrvaneCore::RGBAColour::black;
    return OrvaneCore::RGBAColour {c[0], c[1], c[2], c[3]};
}

} // namespace OrvaneAppKit

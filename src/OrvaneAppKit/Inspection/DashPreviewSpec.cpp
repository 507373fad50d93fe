/*
 * Writes a dash pattern as one line of text, reads such a line back, and hashes the result. parse
 * undoes what make writes with one splitter used twice, first at ";" for the components and then
 * at "," for the lengths. Both directions share the member defaults: a value that does not read
 * ends up as 0, 1 or 2, just as in a fresh spec.
 */
#include "OrvaneAppKit/Inspection/DashPreviewSpec.h"

#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <functional>

namespace OrvaneAppKit {

namespace {

std::string dashPreviewShortest(double value)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return "0.0";
    std::string text(buffer, end);
    // 6 comes out of to_chars as "6" and becomes "6.0"; 2.5 and 1e+30 already hold a point or an
    // exponent. Infinity holds neither, so without the finite test it would read "inf.0".
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// The pieces are views into the caller's text, which must outlive them. Empty ones are dropped:
// "6,,3," gives "6" and "3".
std::vector<std::string_view> dashPreviewPieces(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const auto at = text.find(separator);
        const auto piece = text.substr(0, at);
        if (!piece.empty())
            pieces.push_back(piece);
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return pieces;
}

// The whole piece as a number (no leading blank); infinities and NaN count as unreadable, since
// the preview would draw nothing sensible with them.
std::optional<double> dashPreviewNumber(std::string_view piece)
{
    return finiteNumber(InspectorValue(std::string(piece)));
}

} // namespace

std::string DashPreviewSpec::make(
    const std::vector<double>& lengths, double phase, std::int64_t cap, double width)
{
    std::string text = "lengths=";
    for (std::size_t index = 0; index < lengths.size(); ++index) {
        if (index > 0)
            text += ',';
        // Rounding to three decimals means that lengths of 6 and 6.0004 give the same text.
        text += fmt::format("{:.3f}", lengths[index]);
    }
    text += ";phase=" + dashPreviewShortest(phase);
    text += ";cap=" + std::to_string(cap);
    text += ";width=" + dashPreviewShortest(width);
    return text;
}

DashPreviewSpec DashPreviewSpec::parse(std::string_view text)
{
    DashPreviewSpec spec;
    for (auto component : dashPreviewPieces(text, ';')) {
        // The key ends at the first "="; empty pieces around it are dropped, and whatever follows
        // the key (a further "=" included) is the value.
        while (!component.empty() && component.front() == '=')
            component.remove_prefix(1);
        const auto equals = component.find('=');
        if (equals == std::string_view::npos)
            continue;
        const auto key = component.substr(0, equals);
        auto value = component.substr(equals + 1);
        while (!value.empty() && value.front() == '=')
            value.remove_prefix(1);
        // "width=" is skipped and leaves an earlier width standing, whereas "width=x" goes on and
        // resets it to 2.
        if (value.empty())
            continue;
        if (key == "lengths") {
            // Clearing first makes a later list replace an earlier one instead of adding to it.
            spec.lengths.clear();
            for (auto piece : dashPreviewPieces(value, ',')) {
                if (auto length = dashPreviewNumber(piece))
                    spec.lengths.push_back(*length);
            }
        } else if (key == "phase") {
            spec.phase = dashPreviewNumber(value).value_or(0);
        } else if (key == "cap") {
            spec.cap = readableInteger(InspectorValue(std::string(value))).value_or(1);
        } else if (key == "width") {
            spec.width = dashPreviewNumber(value).value_or(2);
        }
    }
    return spec;
}

} // namespace OrvaneAppKit

std::size_t std::hash<OrvaneAppKit::DashPreviewSpec>::operator()(
    const OrvaneAppKit::DashPreviewSpec& spec) const noexcept
{
    // The shifts keep equal values from cancelling out: with phase 2 and width 2 a plain exclusive
    // or would give 0. The factor 31 below makes the order of the lengths count.
    std::size_t seed = std::hash<double> {}(spec.phase) ^ (std::hash<double> {}(spec.width) << 1)
        ^ (std::hash<std::int64_t> {}(spec.cap) << 2);
    for (double length : spec.lengths)
        seed = seed * 31 + std::hash<double> {}(length);
    return seed;
}

/*
 * Converts between window frames and the number lists scripts use. Reading rounds the frame's
 * edges into a list; setting validates the list first and then builds a new frame from it and the
 * window's current size or size limits. Nothing here moves a window: the caller gets the frame, or
 * none after the error has been reported.
 */
#include "OrvaneAppKit/Scripting/InterfaceWindowGeometry.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptCommand.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace OrvaneAppKit::InterfaceWindowGeometry {

namespace {

using KQFileScripting::ScriptValue;

ScriptValue windowGeometryPoint(double value)
{
    return static_cast<std::int64_t>(std::round(value));
}

// The list's numbers; none, reported, when it does not hold exactly `count` finite numbers. A
// frame of NaN would reach the window system and leave the window nowhere.
std::optional<std::vector<double>> windowGeometryNumbers(
    const ScriptValue& value, std::size_t count, const char* key)
{
    const auto* list = value.list();
    std::vector<double> numbers;
    if (list && list->size() == count) {
        // Stopping at the first bad item leaves the result short, so the one count test below
        // catches both faults: {10, 20, NaN, 40} leaves two numbers where four are needed.
        for (const auto& item : *list) {
            const auto number = item.number();
            if (!number || !std::isfinite(*number))
                break;
            numbers.push_back(*number);
        }
    }
    if (numbers.size() != count) {
        KQFileScripting::ModelFacade::reportScriptError(KQFileScripting::scriptValueErrorNumber,
            std::string("The ") + key + " must be a list of " + std::to_string(count) + " numbers.");
        return std::nullopt;
    }
    return numbers;
}

// The maximum is applied last, so it wins if the limits conflict; a maximum of 0 or less means no
// upper limit.
double windowGeometryClamp(double length, double minimum, double maximum)
{
    length = std::max(length, minimum);
    return maximum > 0 ? std::min(length, maximum) : length;
}

} // namespace

ScriptValue positionList(const platform::Rect& frame)
{
    return KQFileScripting::ScriptList {windowGeometryPoint(frame.minX()), windowGeometryPoint(frame.minY())};
}

// Each edge is rounded by itself, so edges at 0.4 and 100.6 read as 0 and 101 although the width
// is 100.2.
ScriptValue boundsList(const platform::Rect& frame)
{
    return KQFileScripting::ScriptList {windowGeometryPoint(frame.minX()), windowGeometryPoint(frame.minY()),
        windowGeometryPoint(frame.maxX()), windowGeometryPoint(frame.maxY())};
}

std::optional<platform::Rect> framePlacedAt(const ScriptValue& position, const InterfaceWindowFrame& window)
{
    const auto numbers = windowGeometryNumbers(position, 2, "position");
    if (!numbers)
        return std::nullopt;
    return platform::Rect::make((*numbers)[0], (*numbers)[1], window.frame.width(), window.frame.height());
}

std::optional<platform::Rect> frameWithBounds(const ScriptValue& bounds, const InterfaceWindowFrame& window)
{
    const auto numbers = windowGeometryNumbers(bounds, 4, "bounds");
    if (!numbers)
        return std::nullopt;
    const double left = (*numbers)[0], top = (*numbers)[1], right = (*numbers)[2], bottom = (*numbers)[3];
    // Crossed edges give a negative length, which the minimum lifts: left 100 and right 80 with a
    // minimum of 200 make a width of 200.
    return platform::Rect::make(left, top,
        windowGeometryClamp(right - left, window.minimum.width, window.maximum.width),
        windowGeometryClamp(bottom - top, window.minimum.height, window.maximum.height));
}

} // namespace OrvaneAppKit::InterfaceWindowGeometry

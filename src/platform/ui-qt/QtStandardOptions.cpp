/*
 * Classifies one argument by its name alone, without seeing the arguments around it, so a 2 does
 * not promise that a value follows.
 */
#include "platform/ui-qt/QtStandardOptions.h"

#include <algorithm>
#include <array>

namespace platform::QtStandardOptions {

namespace {

// Those of QGuiApplication, QApplication and the X11 platform plugin that take a value.
constexpr std::array<std::string_view, 15> optionsWithValues {"platform", "platformpluginpath",
    "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display",
    "geometry", "title", "name", "icon", "style", "stylesheet"};
constexpr std::array<std::string_view, 6> switches {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

bool among(std::string_view name, const auto& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

int length(std::string_view argument)
{
    if (argument.size() < 2 || argument[0] != '-')
        return 0;
    // Strips one or two dashes; a bare "--" leaves an empty name, which matches nothing and gives
    // 0.
    std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
    if (const auto equals = name.find('='); equals != std::string_view::npos) {
        name = name.substr(0, equals);
        // Decided before the tables are consulted: "-style=fusion" gives 1, but "-platform=xcb"
        // gives 0 although "platform" is listed, while "-platform" alone gives 2.
        return name == "style" || name == "stylesheet" || name == "qmljsdebugger" ? 1 : 0;
    }
    if (among(name, optionsWithValues))
        return 2;
    return among(name, switches) ? 1 : 0;
}

} // namespace platform::QtStandardOptions

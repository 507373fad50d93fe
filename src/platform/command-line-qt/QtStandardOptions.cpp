#include "platform/command-line-qt/QtStandardOptions.h"

#include <array>

namespace platform::QtStandardOptions {

namespace {

constexpr std::array<Option, 22> options {{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"name", true},
    {"icon", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true, true},
    {"reverse"},
    {"widgetcount"},
    {"nograb"},
    {"dograb"},
    {"sync"},
    {"testability"},
}};

} // namespace

std::span<const Option> all()
{
    return options;
}

} // namespace platform::QtStandardOptions

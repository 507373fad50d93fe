// The few system-symbol images the sidebar shows, drawn in code in a tint: the bar's plus and
// trash, the direction arrows of its pills and the compatibility warning triangle. An unknown name
// gives a null icon.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <QIcon>
#include <string_view>

namespace OrvaneAppKitWidgets::SidebarIcons {

QIcon named(std::string_view name, const QColor& tint);

} // namespace OrvaneAppKitWidgets::SidebarIcons

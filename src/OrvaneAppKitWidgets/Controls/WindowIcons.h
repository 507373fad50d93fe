// The small images of the document window, drawn in code: one glyph per master weight and per
// rendering mode, the size badges, the palette toggles, the onion skin, the warning triangle and
// the scope bar's crumbs. They are drawn in the application palette's text colour each time they
// are shown, so they follow a light or dark palette and a change of it. An unknown name gives a
// null icon.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QIcon>
#include <string_view>

namespace OrvaneAppKitWidgets::WindowIcons {

QIcon named(std::string_view name);
// The image's coverage in the same ink, drawn afresh each time it is shown: for images made in one
// colour (a theme's symbolic icons, images drawn in black) wherever they must follow the palette,
// as the inspector's pane tabs do. A null image gives a null icon.
QIcon paletteTinted(const QIcon& image);

} // namespace OrvaneAppKitWidgets::WindowIcons

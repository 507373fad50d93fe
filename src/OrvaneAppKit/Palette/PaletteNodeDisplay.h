// How a row of the layers palette is shown: the system symbol of its icon, the text of its row and
// the kind word that titles its rename command ("Rename Group"). The scope bar and the rename menu
// item use the same words.
#pragma once

#include "OrvaneAppKit/Palette/PaletteNode.h"

#include <string>

namespace OrvaneAppKit {

std::string paletteNodeSymbolName(const PaletteNode& node);
std::string paletteNodeDisplayName(const PaletteNode& node);
std::string paletteNodeKindName(const PaletteNode& node);

// Layers, groups, shapes, proxies, adornments and slashes are renamed in place.
bool isPaletteNodeNameable(const PaletteNode& node);

} // namespace OrvaneAppKit

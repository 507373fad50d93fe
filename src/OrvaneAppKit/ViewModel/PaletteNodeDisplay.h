// How a row of the layers palette is shown: the system symbol of its icon, the text of its row and
// the kind word that titles its rename command ("Rename Group"). The scope bar and the rename menu
// item use the same words.
#pragma once

#include "OrvaneAppKit/ViewModel/PaletteNode.h"

#include <string>

namespace OrvaneAppKit {

// The symbol and the text of a model object's row; the scope bar's crumbs show the same.
std::string paletteObjectSymbolName(const KQFile::CollectableModelObject& object);
std::string paletteObjectDisplayName(const KQFile::CollectableModelObject& object);

std::string paletteNodeSymbolName(const PaletteNode& node);
std::string paletteNodeDisplayName(const PaletteNode& node);
std::string paletteNodeKindName(const PaletteNode& node);

// Layers, groups, shapes, proxies, adornments and slashes are renamed in place.
bool isPaletteNodeNameable(const PaletteNode& node);

} // namespace OrvaneAppKit

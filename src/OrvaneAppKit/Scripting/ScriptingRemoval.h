#pragma once

// What a script's delete command removes through a container's element key: canvas items of
// layers, groups and clip masks, and layers of alternate canvases. Each removal takes the element
// with everything it holds, as one undo step named "Script Edit".

#include "KQFileScripting/ScriptClass.h"

namespace OrvaneAppKit {

// The removal handler of a canvas-item key whose elements the list answers: the index counts in
// that list; -1728 "that canvas item" outside it.
KQFileScripting::ScriptElement::Remove canvasItemRemover(KQFileScripting::ScriptElement::List list);
// The removal handler of an alternate canvas's layers, which the list answers: the index counts in
// that list; -1728 "that layer" outside it, "That object no longer exists." once the document is
// gone.
KQFileScripting::ScriptElement::Remove layerRemover(KQFileScripting::ScriptElement::List list);

} // namespace OrvaneAppKit

// The model normalisers of the editor, installed once per process before anything reads a
// document, so that the editor and the Quick Look preview see every file in the same form.
#pragma once

namespace OrvaneAppKit {

void installEditorNormalisers();

} // namespace OrvaneAppKit

/*
 * Passes the document class a one-entry list holding the sealed-group normaliser, to run after
 * each read.
 */
#include "OrvaneAppKit/Application/EditorNormalisers.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/EditorEngine/SealedGroupNormalisation.h"

namespace OrvaneAppKit {

void installEditorNormalisers()
{
    OrvaneDocument::installPostReadNormalisers({&SealedGroupNormalisation::normaliseSealedGroups});
}

} // namespace OrvaneAppKit

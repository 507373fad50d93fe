/*
 * A list installed earlier in the process stays in force, because the install behind this call
 * takes effect once; repeated calls change nothing.
 */
#include "OrvaneAppKit/Document/EditorPostReadNormalisers.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/EditorEngine/SealedGroupNormalisation.h"
#include "OrvaneAppKit/TextStyling/TextStylingMigration.h"

namespace OrvaneAppKit {

void installEditorPostReadNormalisers()
{
    OrvaneDocument::installPostReadNormalisers(
        {migrateTextStyling, SealedGroupNormalisation::normaliseSealedGroups});
}

} // namespace OrvaneAppKit
